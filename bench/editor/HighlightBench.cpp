// The markup in colour in the edit box, on a note of 128 Ki units: a keystroke in the
// middle of it with the colours and without, and putting the note in (its first colouring) with
// them and without. Each pair is the same box, text and work but for the colours, so the
// difference of the two medians is what the colours cost. Run the pairs interleaved:
//   quorvane_bench --benchmark_filter=Coloured --benchmark_repetitions=15
//       --benchmark_enable_random_interleaving=true
#include "../viewer/SampleNote.h"
#include "WidgetEvents.h"

#include "editor/EditBox.h"
#include "notefile/NoteLimits.h"
#include "settings/Config.h"
#include "viewer/FontSet.h"

#include <QApplication>
#include <QKeyEvent>
#include <benchmark/benchmark.h>

namespace {

// As long as a slot allows, but for room to type in.
const std::u16string& largeNote() {
    static const std::u16string note = SampleNote::make(kNoteMaxTextUnits - 64).wiki;
    return note;
}

// A shown edit box holding the large note, coloured or not.
struct LargeNoteBox {
    explicit LargeNoteBox(bool coloured) {
        config.load();
        fonts.build(config, 96);
        if (coloured)
            box.highlightMarkup(fonts);
        box.resize(480, 640);
        box.show();
        box.setText(largeNote());
        QApplication::processEvents();
    }

    Config config;
    FontSet fonts;
    EditBox box{config};
};

void typeX(EditBox& box) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(&box, &press);
}

// The key and the box painted again; then, untimed, Undo back to the same text.
void BM_KeyInLargeBox(benchmark::State& state, bool coloured) {
    LargeNoteBox large(coloured);
    const size_t middle = largeNote().find(u"\r\n", largeNote().size() / 2);
    large.box.setSelection(middle, middle);
    large.box.scrollCaret();
    QApplication::processEvents();
    PaintCount painted;
    large.box.viewport()->installEventFilter(&painted);
    for (auto _ : state) {
        painted.count = 0;
        typeX(large.box);
        processUntil([&] { return painted.count > 0; });
        state.PauseTiming();
        large.box.undo();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    if (large.box.length() != largeNote().size() || painted.count == 0)
        state.SkipWithError("the key was not painted or not undone");
}
BENCHMARK_CAPTURE(BM_KeyInLargeBox, Coloured, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_KeyInLargeBox, NotColoured, false)->Unit(benchmark::kMicrosecond);

// Putting the note in colours every line at once.
void BM_PutInLargeBox(benchmark::State& state, bool coloured) {
    LargeNoteBox large(coloured);
    for (auto _ : state) {
        large.box.setText(largeNote());
        QApplication::processEvents();
    }
}
BENCHMARK_CAPTURE(BM_PutInLargeBox, Coloured, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PutInLargeBox, NotColoured, false)->Unit(benchmark::kMillisecond);

} // namespace
