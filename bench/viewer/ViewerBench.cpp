// The viewer's engine: parsing a whole slot (side by side with md4c and cmark parsing the same
// content as Markdown, all counted in the UTF-8 bytes of their note files), a full layout at 480
// pixels (with warm caches, with a fresh measure, and as the first layout of a process; the
// English note with lines breaking between words and anywhere, side by side), a 10-pixel scroll
// step of a 480 x 640 screen at two note lengths, and the pathological notes at three lengths
// (their times must grow linearly).
#include "EnglishNote.h"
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

#include <array>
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

// The sample as its note file stores it: UTF-8 with LF line ends. Throughputs of all three
// parsers count such file bytes.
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

// From the note file's bytes, as md4c and cmark start: decoded into a slot's text, then parsed.
void BM_ParseWikiFromFileBytes(benchmark::State& state) {
    const ViewerSetting& s = setting();
    WikiDoc doc;
    std::optional<std::u16string> text;
    for (auto _ : state) {
        doc.clear();
        text = plainNoteText(wikiFile());
        parseDocument(doc, *text, s.fonts, s.scope);
        benchmark::DoNotOptimize(doc.root());
    }
    if (text != sample().wiki)
        state.SkipWithError("the note file does not read back as the sample");
    countFileBytes(state, wikiFile().size());
}
BENCHMARK(BM_ParseWikiFromFileBytes)->Unit(benchmark::kMillisecond);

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
    countFileBytes(state, md.size());
}
BENCHMARK(BM_ParseMarkdownMd4c)->Unit(benchmark::kMillisecond);

void BM_ParseMarkdownCmark(benchmark::State& state) {
    const std::string& md = sample().markdown;
    for (auto _ : state) {
        cmark_node* root = cmark_parse_document(md.data(), md.size(), CMARK_OPT_DEFAULT);
        benchmark::DoNotOptimize(root);
        cmark_node_free(root);
    }
    countFileBytes(state, md.size());
}
BENCHMARK(BM_ParseMarkdownCmark)->Unit(benchmark::kMillisecond);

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

// With the measure's advances known from earlier rounds.
void BM_LayoutQtFonts(benchmark::State& state) {
    layoutBench(state, qtFonts().measure, sample().wiki, metricsFor(0));
}
BENCHMARK(BM_LayoutQtFonts)->Unit(benchmark::kMillisecond);

// The English note, whose paragraphs wrap, under either rule.
void BM_LayoutEnglishQtFonts(benchmark::State& state) {
    layoutBench(state, qtFonts().measure, english(), metricsFor(state.range(0)));
}
BENCHMARK(BM_LayoutEnglishQtFonts)
    ->ArgName("wrap_anywhere")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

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

// The three times the first-layout program prints (nanoseconds), or nothing when it failed.
std::optional<std::array<long long, 3>> runFirstLayout(std::vector<std::string> options) {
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
    std::array<long long, 3> times{};
    FILE* reading = fdopen(out[0], "r");
    int read =
        reading ? std::fscanf(reading, "%lld %lld %lld", &times[0], &times[1], &times[2]) : 0;
    if (reading)
        std::fclose(reading);
    else
        close(out[0]);
    int status = 0;
    if (started)
        waitpid(pid, &status, 0);
    if (!started || read != 3 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return times;
}

// The first layout in a fresh process (its time is that of making the fonts and the measure
// and laying the note out), with the first paint of a screen after it as a counter.
void firstLayoutBench(benchmark::State& state, const std::vector<std::string>& options) {
    double fonts = 0, layout = 0, paint = 0;
    for (auto _ : state) {
        std::optional<std::array<long long, 3>> times = runFirstLayout(options);
        if (!times) {
            state.SkipWithError("the first-layout program failed");
            return;
        }
        fonts += double((*times)[0]) / 1e6;
        layout += double((*times)[1]) / 1e6;
        paint += double((*times)[2]) / 1e6;
        state.SetIterationTime(double((*times)[0] + (*times)[1]) / 1e9);
    }
    auto average = [&](double total) {
        return benchmark::Counter(total, benchmark::Counter::kAvgIterations);
    };
    state.counters["fonts_ms"] = average(fonts);
    state.counters["layout_ms"] = average(layout);
    state.counters["first_paint_ms"] = average(paint);
}

void BM_FirstLayoutInAProcess(benchmark::State& state) {
    firstLayoutBench(state, {});
}
BENCHMARK(BM_FirstLayoutInAProcess)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_FirstLayoutEnglishInAProcess(benchmark::State& state) {
    std::vector<std::string> options{"--english"};
    if (state.range(0))
        options.push_back("--wrap-anywhere");
    firstLayoutBench(state, options);
}
BENCHMARK(BM_FirstLayoutEnglishInAProcess)
    ->ArgName("wrap_anywhere")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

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

// Parse and layout of a note built to be slow; each at two lengths.
void pathological(benchmark::State& state, std::u16string_view piece, std::u16string prefix) {
    const ViewerSetting& s = setting();
    FixedAdvanceMeasure measure(6, 14);
    LayoutMetrics metrics = LayoutMetrics::fromSettings(s.settings, kDpi);
    std::u16string text = prefix + repeated(piece, size_t(state.range(0)) - prefix.size());
    WikiDoc doc;
    for (auto _ : state) {
        parseDocument(doc, text, s.fonts, s.scope);
        WikiLayout layout(measure, lineBreaks(), metrics, kViewerWidth);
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
