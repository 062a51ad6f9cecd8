// The first layout and the first paint in a fresh process: what the viewer's first refresh after
// start-up costs, with the font database, the fallback fonts and every glyph met for the first
// time. Run by the viewer benchmark, once per round. Prints four times in nanoseconds: making
// the styles' fonts and the measure, laying out the whole sample note at 480 pixels, painting
// its first 480 x 640 screen, and the CPU time the first two took. --english lays out the
// English note instead, and --wrap-anywhere breaks its lines anywhere instead of between words.
#include "EnglishNote.h"
#include "SampleNote.h"
#include "ViewerSetting.h"

#include "viewer/QtLineBreaks.h"
#include "viewer/QtTextMeasure.h"
#include "viewer/StyleFonts.h"
#include "viewer/ViewPass.h"
#include "viewer/WikiDoc.h"
#include "viewer/WikiLayout.h"
#include "viewer/WikiPainter.h"
#include "viewer/WikiParser.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

using Clock = std::chrono::steady_clock;

long long nanoseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(to - from).count();
}

long long cpuNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    ViewerSetting s;
    bool english = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--english") == 0)
            english = true;
        else if (std::strcmp(argv[i], "--wrap-anywhere") == 0)
            s.settings.WrapAnywhere = 1;
    }
    std::u16string note = english ? englishNote() : SampleNote::make().wiki;
    WikiDoc doc;
    parseDocument(doc, note, s.fonts, s.scope);
    QImage image(ViewerSetting::kViewerWidth, ViewerSetting::kScreenHeight, QImage::Format_RGB32);
    image.fill(Qt::white);

    const long long cpuStart = cpuNanoseconds();
    Clock::time_point start = Clock::now();
    StyleFonts fonts(s.fonts);
    QtTextMeasure measure(fonts);
    Clock::time_point measured = Clock::now();
    LayoutMetrics metrics = LayoutMetrics::fromSettings(s.settings, ViewerSetting::kDpi);
    QtLineBreaks breaks;
    WikiLayout layout(measure, breaks, metrics, ViewerSetting::kViewerWidth);
    int bottom = layout.layoutDocument(doc);
    Clock::time_point laidOut = Clock::now();
    const long long cpuLaidOut = cpuNanoseconds();
    {
        QPainter painter(&image);
        bool layoutValid = true;
        ScrollState scroll{0, scrollMaximum(bottom, ViewerSetting::kScreenHeight)};
        PassView view{ViewerSetting::kViewerWidth, ViewerSetting::kScreenHeight, 0, true};
        WikiPainter(s.settings, fonts, measure, ViewerSetting::kDpi)
            .renderSlot(painter, doc, layoutValid, scroll, view, ViewerSetting::kViewerWidth);
    }
    Clock::time_point painted = Clock::now();
    std::printf("%lld %lld %lld %lld\n", nanoseconds(start, measured),
                nanoseconds(measured, laidOut), nanoseconds(laidOut, painted),
                cpuLaidOut - cpuStart);
    return 0;
}
