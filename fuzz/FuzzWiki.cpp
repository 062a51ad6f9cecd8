// Parses any note and lays it out twice (wide, then narrow, so that split elements are split
// again) with lines breaking between words, then twice more breaking anywhere, checking the
// chain's invariants after each step.
//
// The first byte chooses the viewer's width and how the rest is read: its low bit set means
// UTF-16LE code units (so that every unit, lone surrogates included, can occur), clear means
// UTF-8 as plain notes are stored. The text is cut to a slot's 131071 units.
#include "HandMadeTree.h"

#include "platform/Text.h"
#include "settings/Config.h"
#include "store/DocNode.h"
#include "viewer/ElementDump.h"
#include "viewer/FixedAdvanceMeasure.h"
#include "viewer/FontSet.h"
#include "viewer/LinkScope.h"
#include "viewer/QtLineBreaks.h"
#include "viewer/ViewPass.h"
#include "viewer/WikiDoc.h"
#include "viewer/WikiLayout.h"
#include "viewer/WikiLink.h"
#include "viewer/WikiParser.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>

namespace {

constexpr size_t kMaxUnits = 131071;

void check(bool condition) {
    if (!condition)
        __builtin_trap();
}

// Config defaults, the fonts, and a memo tree /Folder/Note.txt, /Top.txt with Note.txt as the
// note being parsed, so that links of every kind get bound.
struct Setting {
    Setting() {
        settings.load();
        fonts.build(settings, 96);
        tree.add(tree.root(), u"Top.txt", DocNode::Document);
        DocNode* folder = tree.add(tree.root(), u"Folder", DocNode::Folder);
        DocNode* note = tree.add(folder, u"Note.txt", DocNode::Document);
        notePath = note->fullPath();
        scope = LinkScope{tree.root(), note, notePath};
    }

    Config settings;
    FontSet fonts;
    HandMadeTree tree;
    std::u16string notePath; // the scope refers to it for as long as inputs are parsed
    LinkScope scope;
};

void checkChain(const WikiDoc& doc) {
    const int len = int(doc.text().size());
    std::unordered_set<const WikiNode*> inChain;
    const WikiNode* before = nullptr;
    int shownUpTo = -1; // every character is shown at most once, in text order
    for (const WikiNode* n = doc.root(); n; n = n->next) {
        check(n->prev == before);
        check(n->kind >= WikiNode::Paragraph && n->kind <= WikiNode::Rule);
        check(n->style != nullptr);
        check(n->blockHead && n->blockHead->isBlockHead());
        check(n->kind == n->blockHead->kind && n->level == n->blockHead->level);
        check(n->start >= 0 && n->start <= len);
        check(n->contentStart >= 0);
        check(n->contentEnd < n->contentStart || n->contentEnd <= len);
        if (!shownText(*n, doc.text()).empty()) {
            check(n->contentStart > shownUpTo);
            shownUpTo = n->contentEnd;
        }
        inChain.insert(n);
        before = n;
    }
    check(doc.last() == before);
    const WikiLink* previous = nullptr;
    for (const WikiLink* l = doc.firstLink(); l; l = l->nextLink) {
        check(inChain.count(l) == 1);
        check(l->runType() == WikiNode::kLinkRun);
        check(l->prevLink == previous);
        check(l->target.data() >= doc.text().data() &&
              l->target.data() + l->target.size() <= doc.text().data() + len);
        previous = l;
    }
    check(doc.lastLink() == previous);
}

void checkLayout(const WikiDoc& doc) {
    const WikiNode* before = nullptr;
    for (const WikiNode* n = doc.root(); n; n = n->next) {
        check(n->bottom >= n->top && n->right >= n->left);
        if (before)
            check(n->top >= before->top);
        before = n;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setting setting;
    static FixedAdvanceMeasure measure(6, 12);
    static QtLineBreaks breaks;
    if (size == 0)
        return 0;
    const int width = 20 + data[0] * 4;
    std::u16string text;
    if (data[0] & 1) {
        for (size_t i = 1; i + 1 < size; i += 2)
            text += char16_t(data[i] | data[i + 1] << 8);
    } else {
        text =
            platform::fromUtf8(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    }
    if (text.size() > kMaxUnits)
        text.resize(kMaxUnits);

    static WikiDoc doc; // reused, as a slot's document is
    parseDocument(doc, text, setting.fonts, setting.scope);
    checkChain(doc);
    LayoutMetrics metrics = LayoutMetrics::fromSettings(setting.settings, 96);
    for (bool wrapAnywhere : {false, true}) {
        metrics.wrapAnywhere = wrapAnywhere;
        for (int viewerWidth : {width, width / 3}) {
            WikiLayout layout(measure, breaks, metrics, viewerWidth);
            layout.layoutDocument(doc);
            checkChain(doc);
            checkLayout(doc);
            forEachVisible(doc, 100, 200, [](const WikiNode& n) { check(n.bottom > 100); });
        }
    }
    dumpElements(doc);
    parseDocument(doc, text, setting.fonts, LinkScope{});
    checkChain(doc);
    return 0;
}
