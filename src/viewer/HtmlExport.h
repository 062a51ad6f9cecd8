#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class FontSet;
class WikiDoc;
struct DocNode;

// Notes as standalone HTML pages, made from the parser's elements so that a page shows what the
// viewer shows: the same blocks, the viewer's own list marks, the same four inline styles, and
// links as the parser bound them. Every character of the note goes out as text, never as
// markup; see HtmlExport.cpp for the elements used.
class HtmlExport {
public:
    // The href of a note's page as seen from the page being made, or nullopt when the note has
    // no page there; a link to it is then shown as a link that leads nowhere. Hrefs are
    // written as given, so they must be percent-encoded already (ExportPages makes them so).
    using PageHref = std::function<std::optional<std::string>(const DocNode& note)>;

    // The fonts must be built: their settings give the pages their text sizes and the heading
    // colours.
    explicit HtmlExport(const FontSet& fonts);

    // A whole page: the title, the note's blocks, and before them a link to indexHref when it
    // is not empty.
    std::string notePage(std::u16string_view title, const WikiDoc& doc, const PageHref& pageHref,
                         std::string_view indexHref = {}) const;
    // The note's blocks alone, one a line.
    std::string noteBody(const WikiDoc& doc, const PageHref& pageHref) const;

    // A page of the tree below root as the tree orders it: folders with their contents
    // nested, notes linked to their pages, those without one listed unlinked.
    std::string indexPage(std::u16string_view title, const DocNode& root,
                          const PageHref& pageHref) const;

private:
    std::string page(std::u16string_view title, std::string_view body) const;

    std::string styleSheet_;
};
