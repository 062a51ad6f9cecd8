#pragma once

#include <string_view>

class DocBuffer;
class FontSet;
class WikiDoc;
struct LinkScope;

// Replaces the document's elements by those of text: one block per line, links bound against
// the scope and put on the document's link list. The fonts must be built. Never fails: what is
// not markup is shown as text. An empty text leaves the document without elements.
void parseDocument(WikiDoc& doc, std::u16string_view text, const FontSet& fonts,
                   const LinkScope& scope);

// Parses the current slot's text of the buffer into that slot's document, binding links against
// the buffer's memo tree (its selected note and the buffer's path decide relative links).
void parseDocument(DocBuffer& buffer, const FontSet& fonts);
// Destroys the current slot's document; the other slot's is kept.
void freeDocument(DocBuffer& buffer);
