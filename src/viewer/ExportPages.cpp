#include "viewer/ExportPages.h"

#include "platform/Text.h"
#include "store/DocNode.h"

#include <cassert>
#include <unordered_set>

namespace {

constexpr std::string_view kPageSuffix = ".html";
// The longest file name most file systems take, in bytes.
constexpr size_t kMaxNameBytes = 255;

// The names taken in one folder of the export, compared without the case of ASCII letters.
class FolderNames {
public:
    // The first of name, «name (2)», «name (3)», ... (each followed by suffix, and cut to fit a
    // file name) that is still free; it is then taken.
    std::string claim(std::string_view name, std::string_view suffix) {
        for (size_t n = 1;; ++n) {
            std::string number = n == 1 ? std::string() : " (" + std::to_string(n) + ")";
            std::string candidate = cut(name, kMaxNameBytes - number.size() - suffix.size());
            candidate += number;
            candidate += suffix;
            if (taken_.insert(folded(candidate)).second)
                return candidate;
        }
    }

private:
    static std::string folded(std::string name) {
        for (char& c : name) {
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
        }
        return name;
    }

    // At most `bytes` bytes of name, never ending inside a UTF-8 sequence.
    static std::string cut(std::string_view name, size_t bytes) {
        if (name.size() <= bytes)
            return std::string(name);
        size_t end = bytes;
        while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
            --end;
        return std::string(name.substr(0, end));
    }

    std::unordered_set<std::string> taken_;
};

// A node's name as one path component that stays where it is put: no "/" or zero byte, and
// never empty, "." or "..". A listed name is all of that already.
std::string safeComponent(std::u16string_view name) {
    std::string bytes = platform::toUtf8(name);
    for (char& c : bytes) {
        if (c == '/' || c == '\0')
            c = '_';
    }
    if (bytes.empty() || bytes == "." || bytes == "..")
        bytes.insert(0, "_");
    return bytes;
}

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

void appendPercentEncoded(std::string& out, std::string_view component) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (unsigned char c : component) {
        if (isUnreserved(c)) {
            out += char(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
}

std::string joined(const std::vector<std::string>& components) {
    std::string path;
    for (const std::string& c : components) {
        if (!path.empty())
            path += '/';
        path += c;
    }
    return path;
}

} // namespace

ExportPages::ExportPages(const DocNode& root) : indexComponents_{std::string(kIndexPage)} {
    struct Planner {
        ExportPages& pages;

        void plan(const DocNode& folder, std::vector<std::string>& folders, FolderNames& names) {
            for (const DocNode* child = folder.firstChild; child; child = child->next) {
                if (child->isDocument()) {
                    Page page{folders, {}};
                    page.components.push_back(
                        names.claim(safeComponent(child->name()), kPageSuffix));
                    page.path = joined(page.components);
                    pages.pages_.emplace(child, std::move(page));
                    pages.notes_.push_back(child);
                } else {
                    folders.push_back(names.claim(safeComponent(child->name()), {}));
                    FolderNames inside;
                    plan(*child, folders, inside);
                    folders.pop_back();
                }
            }
        }
    };
    std::vector<std::string> folders;
    FolderNames top;
    top.claim(kIndexPage, {});
    Planner{*this}.plan(root, folders, top);
}

const std::string* ExportPages::pagePath(const DocNode& note) const {
    auto found = pages_.find(&note);
    return found == pages_.end() ? nullptr : &found->second.path;
}

const std::vector<std::string>& ExportPages::componentsOf(const DocNode* note) const {
    if (!note)
        return indexComponents_;
    auto found = pages_.find(note);
    assert(found != pages_.end());
    return found->second.components;
}

std::string ExportPages::href(const DocNode* from, const DocNode* to) const {
    const std::vector<std::string>& source = componentsOf(from);
    const std::vector<std::string>& target = componentsOf(to);
    // Folders both pages lie in; the pages' own names are never among them.
    size_t common = 0;
    while (common + 1 < source.size() && common + 1 < target.size() &&
           source[common] == target[common])
        ++common;
    std::string href;
    for (size_t i = common; i + 1 < source.size(); ++i)
        href += "../";
    for (size_t i = common; i < target.size(); ++i) {
        if (i > common)
            href += '/';
        appendPercentEncoded(href, target[i]);
    }
    return href;
}
