#pragma once

#include <string_view>

class FontSet;
class WikiDoc;
struct LinkScope;

// Replaces the document's elements by those of text: one block per line, links bound against
// the scope and put on the document's link list. The fonts must be built. Never fails: what is
// not markup is shown as text. An empty text leaves the document without elements.
void parseDocument(WikiDoc& doc, std::u16string_view text, const FontSet& fonts,
                   const LinkScope& scope);
