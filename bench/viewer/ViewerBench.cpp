// The viewer's engine: parsing a whole slot (side by side with md4c and cmark parsing the same
// content as Markdown), a full layout at 480 pixels, a paint of one 480 x 640 screen at two note
// lengths, and the pathological notes at two lengths (their times must grow linearly).
#include "HandMadeTree.h"
#include "SampleNote.h"

#include "settings/Config.h"
#include "store/DocNode.h"
#include "viewer/FixedAdvanceMeasure.h"
#include "viewer/FontSet.h"
#include "viewer/LinkScope.h"
#include "viewer/QtTextMeasure.h"
#include "viewer/StyleFonts.h"
#include "viewer/ViewPass.h"
#include "viewer/WikiDoc.h"
#include "viewer/WikiLayout.h"
#include "viewer/WikiPainter.h"
#include "viewer/WikiParser.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cmark.h>
#include <md4c.h>

#include <string>

namespace {

constexpr int kViewerWidth = 480;
constexpr int kScreenHeight = 640;
constexpr int kDpi = 96;

// Default settings, their fonts, and a memo tree of /Folder/Note0.txt .. Note99.txt with the
// first note selected, so that the sample's links are bound as in the viewer.
struct Setting {
    Setting() {
        settings.load();
        fonts.build(settings, kDpi);
        DocNode* folder = tree.add(tree.root(), u"Folder", DocNode::Folder);
        for (int i = 99; i >= 0; --i) {
            std::string name = "Note" + std::to_string(i) + ".txt";
            tree.add(folder, std::u16string(name.begin(), name.end()), DocNode::Document);
        }
        scope = LinkScope{tree.root(), folder->firstChild, folder->firstChild->fullPath()};
    }

    static const Setting& instance() {
        static Setting s;
        return s;
    }

    Config settings;
    FontSet fonts;
    HandMadeTree tree;
    LinkScope scope;
};

const SampleNote& sample() {
    static SampleNote note = SampleNote::make();
    return note;
}

void BM_ParseWiki(benchmark::State& state) {
    const Setting& s = Setting::instance();
    WikiDoc doc;
    for (auto _ : state) {
        parseDocument(doc, sample().wiki, s.fonts, s.scope);
        benchmark::DoNotOptimize(doc.root());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(sample().wiki.size() * 2));
    state.counters["units"] = double(sample().wiki.size());
}
BENCHMARK(BM_ParseWiki)->Unit(benchmark::kMillisecond);

int mdBlock(MD_BLOCKTYPE, void*, void* count) {
    ++*static_cast<long*>(count);
    return 0;
}
int mdSpan(MD_SPANTYPE, void*, void* count) {
    ++*static_cast<long*>(count);
    return 0;
}
int mdText(MD_TEXTTYPE, const MD_CHAR*, MD_SIZE, void* count) {
    ++*static_cast<long*>(count);
    return 0;
}

void BM_ParseMarkdownMd4c(benchmark::State& state) {
    const std::string& md = sample().markdown;
    MD_PARSER parser{};
    parser.flags = MD_FLAG_STRIKETHROUGH | MD_FLAG_UNDERLINE;
    parser.enter_block = mdBlock;
    parser.leave_block = mdBlock;
    parser.enter_span = mdSpan;
    parser.leave_span = mdSpan;
    parser.text = mdText;
    for (auto _ : state) {
        long events = 0;
        md_parse(md.data(), MD_SIZE(md.size()), &parser, &events);
        benchmark::DoNotOptimize(events);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(md.size()));
}
BENCHMARK(BM_ParseMarkdownMd4c)->Unit(benchmark::kMillisecond);

void BM_ParseMarkdownCmark(benchmark::State& state) {
    const std::string& md = sample().markdown;
    for (auto _ : state) {
        cmark_node* root = cmark_parse_document(md.data(), md.size(), CMARK_OPT_DEFAULT);
        benchmark::DoNotOptimize(root);
        cmark_node_free(root);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(md.size()));
}
BENCHMARK(BM_ParseMarkdownCmark)->Unit(benchmark::kMillisecond);

// A full layout pass as after a refresh: the note is parsed afresh (not timed) each round.
void layoutBench(benchmark::State& state, const TextMeasure& measure) {
    const Setting& s = Setting::instance();
    WikiDoc doc;
    LayoutMetrics metrics = LayoutMetrics::fromSettings(s.settings, kDpi);
    int bottom = 0;
    for (auto _ : state) {
        state.PauseTiming();
        parseDocument(doc, sample().wiki, s.fonts, s.scope);
        state.ResumeTiming();
        WikiLayout layout(measure, metrics, kViewerWidth);
        bottom = layout.layoutDocument(doc);
    }
    state.counters["height_px"] = bottom;
}

void BM_LayoutFixedAdvance(benchmark::State& state) {
    FixedAdvanceMeasure measure(6, 14);
    layoutBench(state, measure);
}
BENCHMARK(BM_LayoutFixedAdvance)->Unit(benchmark::kMillisecond);

// The fonts live as long as the program's QGuiApplication (made by the benchmark main) and are
// never destroyed: destroying them at exit would run after the application is gone.
struct QtFonts {
    QtFonts() : fonts(Setting::instance().fonts), measure(fonts) {}
    StyleFonts fonts;
    QtTextMeasure measure;
};

QtFonts& qtFonts() {
    static QtFonts* f = new QtFonts;
    return *f;
}

void BM_LayoutQtFonts(benchmark::State& state) {
    layoutBench(state, qtFonts().measure);
}
BENCHMARK(BM_LayoutQtFonts)->Unit(benchmark::kMillisecond);

// One screen of a laid-out note scrolled to its end, where a walk from the top would be longest.
void BM_PaintScreen(benchmark::State& state) {
    const Setting& s = Setting::instance();
    QtFonts& qt = qtFonts();
    SampleNote note = SampleNote::make(size_t(state.range(0)));
    WikiDoc doc;
    parseDocument(doc, note.wiki, s.fonts, s.scope);
    WikiPainter painter(s.settings, qt.fonts, qt.measure, kDpi);
    QImage image(kViewerWidth, kScreenHeight, QImage::Format_RGB32);
    bool valid = false;
    ScrollState scroll;
    PassView view{kViewerWidth, kScreenHeight, 0, true};
    {
        QPainter p(&image);
        painter.renderSlot(p, doc, valid, scroll, view, kViewerWidth);
    }
    scroll.position = scroll.maximum;
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter p(&image);
        painter.renderSlot(p, doc, valid, scroll, view, kViewerWidth);
    }
    state.counters["note_px"] = documentBottom(doc);
}
BENCHMARK(BM_PaintScreen)->Arg(16384)->Arg(131071)->Unit(benchmark::kMillisecond);

std::u16string repeated(std::u16string_view piece, size_t units) {
    std::u16string text;
    while (text.size() < units)
        text += piece;
    text.resize(units);
    return text;
}

// Parse and layout of a note built to be slow; each at two lengths.
void pathological(benchmark::State& state, std::u16string_view piece, std::u16string prefix) {
    const Setting& s = Setting::instance();
    FixedAdvanceMeasure measure(6, 14);
    LayoutMetrics metrics = LayoutMetrics::fromSettings(s.settings, kDpi);
    std::u16string text = prefix + repeated(piece, size_t(state.range(0)) - prefix.size());
    WikiDoc doc;
    for (auto _ : state) {
        parseDocument(doc, text, s.fonts, s.scope);
        WikiLayout layout(measure, metrics, kViewerWidth);
        layout.layoutDocument(doc);
    }
    state.counters["units"] = double(text.size());
}

// Each kind of slow note at three lengths: the piece repeated, after an optional prefix.
#define QV_PATHOLOGICAL(name, piece, prefix)                                                       \
    BENCHMARK_CAPTURE(pathological, name, piece, prefix)                                           \
        ->Arg(32768)                                                                               \
        ->Arg(65536)                                                                               \
        ->Arg(131071)                                                                              \
        ->Unit(benchmark::kMillisecond)
QV_PATHOLOGICAL(Stars, u"*", u"");
QV_PATHOLOGICAL(Brackets, u"[", u"");
QV_PATHOLOGICAL(Dashes, u"-", u"");
QV_PATHOLOGICAL(Equals, u"=", u"");
QV_PATHOLOGICAL(UnclosedLinks, u"[[x", u"");
QV_PATHOLOGICAL(NestedTags, u"**//__--", u"");
QV_PATHOLOGICAL(TagsWithText, u"**a//b__c--d", u"x ");
QV_PATHOLOGICAL(Nul, std::u16string_view(u"ab **c\0d** [[e\0]]\r\n", 20), u"");
QV_PATHOLOGICAL(OneCharacterPerLine, u"x", std::u16string(200, u'#') + u" ");

} // namespace
