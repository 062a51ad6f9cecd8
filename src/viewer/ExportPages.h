#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct DocNode;

// Where an exported memo tree's pages go below the export folder: "index.html" at the top, and
// each note's page in folders as the tree has them, named after the note with ".html" added
// («Diary/2009-01-01.txt.html»), so that a page is found where its note is.
//
// Page paths are file-system bytes, components joined by "/". No component is empty, "." or
// "..", or holds a "/" or a zero byte, so no path leaves the export folder. No two notes share
// a page: a name already taken in its folder (also when only the case of letters differs, for
// file systems that ignore case; "index.html" is taken at the top) is numbered, «Note.txt
// (2).html», and a name too long for a file name is cut first.
class ExportPages {
public:
    static constexpr std::string_view kIndexPage = "index.html";

    // Plans every note below root, in tree order.
    explicit ExportPages(const DocNode& root);

    // Every note of the tree, in tree order.
    const std::vector<const DocNode*>& notes() const { return notes_; }
    // The note's page path, or nullptr for a node that is not a note of the tree.
    const std::string* pagePath(const DocNode& note) const;

    // The relative href from one page to another, each component percent-encoded; a null
    // `from` or `to` is the index page. Both notes must be notes of the tree.
    std::string href(const DocNode* from, const DocNode* to) const;

private:
    struct Page {
        std::vector<std::string> components; // folders, then the page's own name
        std::string path;
    };

    const std::vector<std::string>& componentsOf(const DocNode* note) const;

    std::vector<const DocNode*> notes_;
    std::unordered_map<const DocNode*, Page> pages_;
    std::vector<std::string> indexComponents_;
};
