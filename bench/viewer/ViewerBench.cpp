// The viewer's engine:
// - parsing the sample note from its file's UTF-8 bytes (decoded into a slot's text, then
//   parsed) beside md4c and cmark parsing the same blocks written in Markdown from their UTF-8
//   bytes, in this process (Pair.h); the two markups take different bytes, so the sides compare
//   per byte. Alone: the parse of a slot's text already decoded, as when the viewer parses a
//   note again;
// - a full layout at 480 pixels: the first layout in a new process (fonts, measure and layout
//   met for the first time, FirstLayout.cpp) beside the same layout warm in this process, the
//   figure users meet beside the one a later refresh costs, for the sample note and for the
//   English note with its lines breaking between words and anywhere; alone, with a
//   fixed-advance measure and with a fresh measure in this process;
// - a 10-pixel scroll step of a 480 x 640 screen at two note lengths, and the pathological notes
//   at three lengths (their times must grow linearly), alone.
#include "EnglishNote.h"
#include "Pair.h"
#include "SampleNote.h"
#include "ViewerSetting.h"

#include "notefile/NoteFile.h"
#include "viewer/FixedAdvanceMeasure.h"
#include "viewer/QtLineBreaks.h"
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

#include <cstdio>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kViewerWidth = ViewerSetting::kViewerWidth;
constexpr int kScreenHeight = ViewerSetting::kScreenHeight;
constexpr int kDpi = ViewerSetting::kDpi;
constexpr int kScrollStep = 10;

const ViewerSetting& setting() {
    static ViewerSetting s;
    return s;
}

const SampleNote& sample() {
    static SampleNote note = SampleNote::make();
    return note;
}

const std::u16string& english() {
    static std::u16string note = englishNote();
    return note;
}

QtLineBreaks& lineBreaks() {
    static QtLineBreaks breaks;
    return breaks;
}

// The layout's metrics from the default settings, with the rule the benchmark's argument names
// (1: WrapAnywhere).
LayoutMetrics metricsFor(int64_t wrapAnywhere) {
    LayoutMetrics metrics = LayoutMetrics::fromSettings(setting().settings, kDpi);
    metrics.wrapAnywhere = wrapAnywhere != 0;
    return metrics;
}

// The sample as its note file stores it: UTF-8 with LF line ends.
const std::string& wikiFile() {
    static std::string bytes = plainNoteBytes(sample().wiki);
    return bytes;
}

void countFileBytes(benchmark::State& state, size_t bytes) {
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
    state.counters["file_bytes"] = double(bytes);
}

// The slot's text is already decoded, as when the viewer parses a note again.
void BM_ParseWiki(benchmark::State& state) {
    const ViewerSetting& s = setting();
    WikiDoc doc;
    for (auto _ : state) {
        parseDocument(doc, sample().wiki, s.fonts, s.scope);
        benchmark::DoNotOptimize(doc.root());
    }
    countFileBytes(state, wikiFile().size());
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

// Each from its note file's bytes: ours decodes them into a slot's text and parses it into the
// elements the viewer lays out; md4c calls back for every block, span and text; cmark builds
// its tree (freed again).
void BM_ParseFromFileBytes_VsMd4cAndCmark(benchmark::State& state) {
    const ViewerSetting& s = setting();
    const std::string& wiki = wikiFile();
    const std::string& md = sample().markdown;
    WikiDoc doc;
    std::optional<std::u16string> text;
    MD_PARSER parser{};
    parser.flags = MD_FLAG_STRIKETHROUGH | MD_FLAG_UNDERLINE;
    parser.enter_block = mdBlock;
    parser.leave_block = mdBlock;
    parser.enter_span = mdSpan;
    parser.leave_span = mdSpan;
    parser.text = mdText;
    comparePair(state,
                inProcess(
                    "ours",
                    [&] {
                        doc.clear();
                        text = plainNoteText(wiki);
                        parseDocument(doc, *text, s.fonts, s.scope);
                        benchmark::DoNotOptimize(doc.root());
                    },
                    wiki.size()),
                {inProcess(
                     "md4c",
                     [&] {
                         long events = 0;
                         md_parse(md.data(), MD_SIZE(md.size()), &parser, &events);
                         benchmark::DoNotOptimize(events);
                     },
                     md.size()),
                 inProcess(
                     "cmark",
                     [&] {
                         cmark_node* root =
                             cmark_parse_document(md.data(), md.size(), CMARK_OPT_DEFAULT);
                         benchmark::DoNotOptimize(root);
                         cmark_node_free(root);
                     },
                     md.size())});
    if (text != sample().wiki)
        state.SkipWithError("the note file does not read back as the sample");
    state.counters["wiki_bytes"] = double(wiki.size());
    state.counters["markdown_bytes"] = double(md.size());
}
BENCHMARK(BM_ParseFromFileBytes_VsMd4cAndCmark)->Apply(pairedRuns<100, 5>);

// A full layout pass as after a refresh: the note is parsed afresh (not timed) each round.
void layoutBench(benchmark::State& state, const TextMeasure& measure, std::u16string_view note,
                 const LayoutMetrics& metrics) {
    const ViewerSetting& s = setting();
    WikiDoc doc;
    int bottom = 0;
    for (auto _ : state) {
        state.PauseTiming();
        parseDocument(doc, note, s.fonts, s.scope);
        state.ResumeTiming();
        WikiLayout layout(measure, lineBreaks(), metrics, kViewerWidth);
        bottom = layout.layoutDocument(doc);
    }
    state.counters["height_px"] = bottom;
}

void BM_LayoutFixedAdvance(benchmark::State& state) {
    FixedAdvanceMeasure measure(6, 14);
    layoutBench(state, measure, sample().wiki, metricsFor(0));
}
BENCHMARK(BM_LayoutFixedAdvance)->Unit(benchmark::kMillisecond);

// The fonts live as long as the program's QGuiApplication (made by the benchmark main) and are
// never destroyed: destroying them at exit would run after the application is gone.
struct QtFonts {
    QtFonts() : fonts(setting().fonts), measure(fonts) {}
    StyleFonts fonts;
    QtTextMeasure measure;
};

QtFonts& qtFonts() {
    static QtFonts* f = new QtFonts;
    return *f;
}

// With new fonts and a new measure each round (timed), so the measure knows no advance yet. The
// toolkit's own font caches stay warm within the process; the first layout of a process below
// has them cold too.
void freshMeasureBench(benchmark::State& state, std::u16string_view note,
                       const LayoutMetrics& metrics) {
    const ViewerSetting& s = setting();
    WikiDoc doc;
    for (auto _ : state) {
        state.PauseTiming();
        parseDocument(doc, note, s.fonts, s.scope);
        state.ResumeTiming();
        StyleFonts fonts(s.fonts);
        QtTextMeasure measure(fonts);
        WikiLayout layout(measure, lineBreaks(), metrics, kViewerWidth);
        benchmark::DoNotOptimize(layout.layoutDocument(doc));
    }
}

void BM_LayoutQtFontsFreshMeasure(benchmark::State& state) {
    freshMeasureBench(state, sample().wiki, metricsFor(0));
}
BENCHMARK(BM_LayoutQtFontsFreshMeasure)->Unit(benchmark::kMillisecond);

void BM_LayoutEnglishFreshMeasure(benchmark::State& state) {
    freshMeasureBench(state, english(), metricsFor(state.range(0)));
}
BENCHMARK(BM_LayoutEnglishFreshMeasure)
    ->ArgName("wrap_anywhere")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// What the first-layout program prints, in nanoseconds: making the fonts and the measure,
// laying the note out, painting its first screen, and the CPU time of the first two.
struct FirstLayout {
    long long fonts = 0;
    long long layout = 0;
    long long paint = 0;
    long long cpu = 0;
};

std::optional<FirstLayout> runFirstLayout(std::vector<std::string> options) {
    int out[2];
    if (pipe(out) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char program[] = QV_FIRST_LAYOUT_PROGRAM;
    std::vector<char*> argv{program};
    for (std::string& option : options)
        argv.push_back(option.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    bool started = posix_spawn(&pid, program, &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    FirstLayout times;
    FILE* reading = fdopen(out[0], "r");
    int read = reading ? std::fscanf(reading, "%lld %lld %lld %lld", &times.fonts, &times.layout,
                                     &times.paint, &times.cpu)
                       : 0;
    if (reading)
        std::fclose(reading);
    else
        close(out[0]);
    int status = 0;
    if (started)
        waitpid(pid, &status, 0);
    if (!started || read != 4 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return times;
}

// The first layout in a new process (making the fonts and the measure and laying the note out)
// beside the same layout in this process with the measure's advances known from earlier
// rounds; the note is parsed afresh (not timed) before each warm round. The first paint of a
// screen after the first layout is a counter. Argument: 0 the sample note; 1 and 2 the English
// note, its lines breaking between words (1) or anywhere (2).
void BM_FirstLayoutInANewProcess_VsWarm(benchmark::State& state) {
    const ViewerSetting& s = setting();
    const QtFonts& qt = qtFonts();
    const bool isEnglish = state.range(0) != 0;
    const bool wrapAnywhere = state.range(0) == 2;
    std::vector<std::string> options;
    if (isEnglish)
        options.push_back("--english");
    if (wrapAnywhere)
        options.push_back("--wrap-anywhere");
    const std::u16string& note = isEnglish ? english() : sample().wiki;
    const LayoutMetrics metrics = metricsFor(wrapAnywhere);
    WikiDoc doc;
    std::vector<double> firstPaints;
    Side first{
        "first", [&]() -> std::optional<Timing> {
            std::optional<FirstLayout> times = runFirstLayout(options);
            if (!times)
                return std::nullopt;
            firstPaints.push_back(double(times->paint) / 1e6);
            return Timing{double(times->fonts + times->layout) / 1e6, double(times->cpu) / 1e6};
        }};
    Side warm{"warm", [&] {
                  parseDocument(doc, note, s.fonts, s.scope);
                  return std::optional(timeInProcess([&] {
                      WikiLayout layout(qt.measure, lineBreaks(), metrics, kViewerWidth);
                      benchmark::DoNotOptimize(layout.layoutDocument(doc));
                  }));
              }};
    comparePair(state, first, {warm});
    state.counters["first_paint_ms"] = median(firstPaints);
}
BENCHMARK(BM_FirstLayoutInANewProcess_VsWarm)->Arg(0)->Arg(1)->Arg(2)->Apply(pairedRuns<10, 3>);

// A laid-out note scrolled by 10 pixels a round, as a viewer repaints its whole screen at each
// step; it walks down the note and starts again at the top past the end.
void BM_PaintScrollStep(benchmark::State& state) {
    const ViewerSetting& s = setting();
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
    for (auto _ : state) {
        scroll.position =
            scroll.position + kScrollStep > scroll.maximum ? 0 : scroll.position + kScrollStep;
        image.fill(Qt::white);
        QPainter p(&image);
        painter.renderSlot(p, doc, valid, scroll, view, kViewerWidth);
    }
    state.counters["note_px"] = documentBottom(doc);
}
BENCHMARK(BM_PaintScrollStep)->Arg(16384)->Arg(131071)->Unit(benchmark::kMillisecond);

std::u16string repeated(std::u16string_view piece, size_t units) {
    std::u16string text;
    while (text.size() < units)
        text += piece;
    text.resize(units);
    return text;
}

// Parse and layout of a note built to be slow.
void pathological(benchmark::State& state, std::u16string_view piece, std::u16string prefix,
                  std::u16string_view suffix = {}) {
    const ViewerSetting& s = setting();
    FixedAdvanceMeasure measure(6, 14);
    LayoutMetrics metrics = LayoutMetrics::fromSettings(s.settings, kDpi);
    std::u16string text =
        prefix + repeated(piece, size_t(state.range(0)) - prefix.size() - suffix.size());
    text += suffix;
    WikiDoc doc;
    for (auto _ : state) {
        parseDocument(doc, text, s.fonts, s.scope);
        WikiLayout layout(measure, lineBreaks(), metrics, kViewerWidth);
        layout.layoutDocument(doc);
    }
    state.counters["units"] = double(text.size());
}

// Each kind of slow note at three lengths: the piece repeated, after a prefix and before an
// optional suffix.
#define QV_PATHOLOGICAL(name, piece, ...)                                                          \
    BENCHMARK_CAPTURE(pathological, name, piece, __VA_ARGS__)                                      \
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
// A word, then blanks each in an element of its own (bold on and off) that all hang past the
// first line's end, then a last word.
QV_PATHOLOGICAL(BlanksInManyElements, u" **", u"x", u" y");

} // namespace
