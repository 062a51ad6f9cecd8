// qvnote render, lines and elements: a note as the viewer shows it, its laid-out lines, and its
// parsed elements.
//
//   qvnote render FILE --width W [--height H] [--scroll Y] -o OUT.png
//   qvnote lines FILE --width W
//   qvnote elements FILE
//
// All take [--config-dir DIR] for the settings (fonts, colours, indents, how lines break, the
// memo root) and [--password P] (or QVNOTE_PASSWORD) for an encrypted note. Links are bound as
// the viewer binds them: against the memo tree when the note lies inside the configured memo
// root folder. render and lines lay the note out as a viewer W pixels wide does, with its fonts
// at the screen's resolution (96 pixels per inch without a display); render's height defaults
// to the whole laid-out note. Settings are only read. Exit codes: 0 done, 1 bad arguments or a
// file that cannot be read or written, 2 a wrong or missing password.
#include "qvnote/Commands.h"

#include "platform/Screen.h"
#include "qvnote/NoteArguments.h"
#include "qvnote/Output.h"
#include "qvnote/ShownNote.h"
#include "viewer/ElementDump.h"
#include "viewer/QtTextMeasure.h"
#include "viewer/StyleFonts.h"
#include "viewer/ViewPass.h"
#include "viewer/WikiPainter.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qvnote {
namespace {

namespace fs = std::filesystem;

constexpr char kRenderUsage[] =
    "render FILE --width W [--height H] [--scroll Y] -o OUT.png [--config-dir DIR] "
    "[--password P]";
constexpr char kLinesUsage[] = "lines FILE --width W [--config-dir DIR] [--password P]";
constexpr char kElementsUsage[] = "elements FILE [--config-dir DIR] [--password P]";
// Larger pictures than this are refused rather than attempted.
constexpr int kMaxPixels = 32767;

struct ViewerArguments : NoteArguments {
    std::optional<int> width, height, scroll;
    std::string output;
};

std::optional<int> number(const std::string& text, int lowest) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < lowest ||
        value > kMaxPixels)
        return std::nullopt;
    return value;
}

// A pixel count of at least lowest into field; false when the value is none.
ValueOption pixels(std::string_view name, std::optional<int>& field, int lowest) {
    return {name, [&field, lowest](const std::string& value) {
                return (field = number(value, lowest)).has_value();
            }};
}

enum class Command { Render, Lines, Elements };

// FILE and the options; render and lines take the width, render the picture's options too.
// False on bad arguments.
bool parse(const std::vector<std::string>& args, Command command, ViewerArguments& parsed) {
    if (command == Command::Elements)
        return parsed.parse(args);
    const ValueOption width[] = {pixels("--width", parsed.width, 1)};
    if (command == Command::Lines)
        return parsed.parse(args, width) && parsed.width;
    const ValueOption own[] = {width[0],
                               pixels("--height", parsed.height, 1),
                               pixels("--scroll", parsed.scroll, 0),
                               {"-o", [&](const std::string& value) {
                                    parsed.output = value;
                                    return true;
                                }}};
    return parsed.parse(args, own) && parsed.width && !parsed.output.empty();
}

// A picture needs the windowing system's fonts; without a display it renders off-screen.
void useOffscreenWithoutDisplay() {
    bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (!display && !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

// The note laid out as a viewer of the arguments' width lays it out, handed to use with the
// painter that draws it and the bottom of its last element; returns use's exit code, or the
// code of a note that could not be read.
int withLaidOutNote(ViewerArguments& args,
                    const std::function<int(WikiDoc&, const WikiPainter&, int bottom)>& use) {
    useOffscreenWithoutDisplay();
    int argc = 1;
    char name[] = "qvnote";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);

    ShownNote note;
    if (int code = note.load(args.note, args.configDir, platform::logicalDpiY()); code != kExitOk)
        return code;
    StyleFonts fonts(note.fonts);
    QtTextMeasure measure(fonts);
    WikiPainter painter(note.settings, fonts, measure, platform::logicalDpiX());
    WikiDoc& doc = note.buffer.wikiDoc();
    return use(doc, painter, painter.layoutDocument(doc, *args.width));
}

// Draws the laid-out note; the picture is as tall as the whole note unless --height says.
int renderNote(ViewerArguments& args, WikiDoc& doc, const WikiPainter& painter, int bottom) {
    const int width = *args.width;
    int height = args.height ? *args.height : std::max(1, bottom + kScrollEndMargin);
    if (height > kMaxPixels)
        return args.note.fail(kExitError, "the whole note is too tall; give --height");
    ScrollState scroll{0, scrollMaximum(bottom, height)};
    scroll.position = std::min(args.scroll.value_or(0), scroll.maximum);

    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter onImage(&image);
        bool layoutValid = true;
        painter.renderSlot(onImage, doc, layoutValid, scroll, PassView{width, height, 0, true},
                           width);
    }
    QByteArray png;
    QBuffer encoded(&png);
    if (!encoded.open(QIODevice::WriteOnly) || !image.save(&encoded, "PNG"))
        return fail(kExitError, args.output, "the picture cannot be encoded");
    return saveOutput("render", args.output, std::string_view(png.constData(), png.size()));
}

} // namespace

int runRender(const std::vector<std::string>& args) {
    ViewerArguments parsed;
    if (!parse(args, Command::Render, parsed))
        return usage(kRenderUsage);
    return withLaidOutNote(parsed, [&](WikiDoc& doc, const WikiPainter& painter, int bottom) {
        return renderNote(parsed, doc, painter, bottom);
    });
}

int runLines(const std::vector<std::string>& args) {
    ViewerArguments parsed;
    if (!parse(args, Command::Lines, parsed))
        return usage(kLinesUsage);
    return withLaidOutNote(parsed, [](WikiDoc& doc, const WikiPainter&, int) {
        return printOutput("lines", dumpLines(doc));
    });
}

int runElements(const std::vector<std::string>& args) {
    ViewerArguments parsed;
    if (!parse(args, Command::Elements, parsed))
        return usage(kElementsUsage);
    ShownNote note;
    if (int code = note.load(parsed.note, parsed.configDir, platform::kDefaultDpi); code != kExitOk)
        return code;
    return printOutput("elements", dumpElements(note.buffer.wikiDoc()));
}

} // namespace qvnote
