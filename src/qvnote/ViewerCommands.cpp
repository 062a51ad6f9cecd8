// qvnote render and elements: a note as the viewer shows it, and its parsed elements.
//
//   qvnote render FILE --width W [--height H] [--scroll Y] -o OUT.png
//   qvnote elements FILE
//
// Both take [--config-dir DIR] for the settings (fonts, colours, indents, the memo root) and
// [--password P] (or QVNOTE_PASSWORD) for an encrypted note. Links are bound as the viewer binds
// them: against the memo tree when the note lies inside the configured memo root folder. render
// draws at the screen's resolution (96 pixels per inch without a display); the height defaults
// to the whole laid-out note. Settings are only read. Exit codes: 0 done, 1 bad arguments or a
// file that cannot be read or written, 2 a wrong or missing password.
#include "qvnote/Commands.h"

#include "notefile/DocBuffer.h"
#include "notefile/NoteFile.h"
#include "platform/ConfigLocation.h"
#include "platform/Registry.h"
#include "platform/Screen.h"
#include "platform/Text.h"
#include "qvnote/NoteAccess.h"
#include "qvnote/Output.h"
#include "settings/Config.h"
#include "store/DocNode.h"
#include "store/DocTree.h"
#include "viewer/ElementDump.h"
#include "viewer/FontSet.h"
#include "viewer/QtTextMeasure.h"
#include "viewer/StyleFonts.h"
#include "viewer/ViewPass.h"
#include "viewer/WikiLayout.h"
#include "viewer/WikiPainter.h"
#include "viewer/WikiParser.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qvnote {
namespace {

namespace fs = std::filesystem;

constexpr char kRenderUsage[] =
    "render FILE --width W [--height H] [--scroll Y] -o OUT.png [--config-dir DIR] "
    "[--password P]";
constexpr char kElementsUsage[] = "elements FILE [--config-dir DIR] [--password P]";
// Larger pictures than this are refused rather than attempted.
constexpr int kMaxPixels = 32767;

struct ViewerArguments {
    std::optional<fs::path> configDir;
    NoteAccess note;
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

// FILE and the options; render takes the picture's options too. False on bad arguments.
bool parse(std::vector<std::string> args, bool render, ViewerArguments& parsed) {
    platform::ConfigDirOption option = platform::takeConfigDirOption(args);
    if (option.missingFolder)
        return false;
    parsed.configDir = option.folder;
    std::string file;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool hasValue = i + 1 < args.size();
        if (a == "--password" && hasValue) {
            parsed.note.givePassword(args[++i]);
        } else if (render && a == "--width" && hasValue) {
            if (!(parsed.width = number(args[++i], 1)))
                return false;
        } else if (render && a == "--height" && hasValue) {
            if (!(parsed.height = number(args[++i], 1)))
                return false;
        } else if (render && a == "--scroll" && hasValue) {
            if (!(parsed.scroll = number(args[++i], 0)))
                return false;
        } else if (render && a == "-o" && hasValue) {
            parsed.output = args[++i];
        } else if (file.empty() && !a.empty() && a[0] != '-') {
            file = a;
        } else {
            return false;
        }
    }
    parsed.note.setFile(file);
    parsed.note.fallBackToPasswordVariable();
    return !file.empty() && (!render || (parsed.width && !parsed.output.empty()));
}

// The note as the program holds it when it shows it: its settings, the memo tree with the note
// selected (when the note lies inside the memo root), the text in the buffer, parsed.
struct ShownNote {
    Config settings;
    Config treeSettings; // the tree's copy, without a store: nothing here writes the settings
    DocTree tree;
    DocBuffer buffer;
    FontSet fonts;
};

void loadSettings(const ViewerArguments& args, Config& settings) {
    platform::Registry registry(platform::configFolder(args.configDir),
                                platform::Registry::Root::CurrentUser, Config::kKeyPath);
    settings.setStore(&registry);
    settings.load();
    settings.setStore(nullptr);
}

fs::path normalPath(const fs::path& p) {
    std::error_code ignored;
    fs::path full = fs::weakly_canonical(fs::absolute(p, ignored), ignored);
    return full.empty() ? p : full;
}

// Selects the note in the memo tree when it lies inside the memo root; returns the path the
// buffer records (as the tree spells it when the note is in the tree).
std::u16string bindToMemoTree(ShownNote& note, const fs::path& file) {
    fs::path root = normalPath(fs::path(platform::toUtf8(note.settings.DefaultDir)));
    fs::path path = normalPath(file);
    std::string rootText = root.string();
    std::string pathText = path.string();
    bool inside = !rootText.empty() && pathText.size() > rootText.size() &&
                  pathText.compare(0, rootText.size(), rootText) == 0 &&
                  (rootText.back() == '/' || pathText[rootText.size()] == '/');
    if (!inside || !fs::is_directory(root))
        return platform::fromUtf8(file.string());
    note.treeSettings = note.settings;
    note.treeSettings.DefaultDir = platform::fromUtf8(rootText);
    note.tree.init(nullptr, note.treeSettings);
    note.tree.selected = note.tree.findDocument(platform::fromUtf8(pathText));
    note.buffer.tree = &note.tree;
    return note.tree.selected ? note.tree.selected->fullPath() : platform::fromUtf8(pathText);
}

int loadNote(ViewerArguments& args, ShownNote& note, int dpiY) {
    loadSettings(args, note.settings);
    if (int code = args.note.open(); code != kExitOk)
        return code;
    note.buffer.setPath(bindToMemoTree(note, fs::path(args.note.shownPath())));
    if (int code = args.note.read(note.buffer.clearText()); code != kExitOk)
        return code;
    note.fonts.build(note.settings, dpiY);
    parseDocument(note.buffer, note.fonts);
    return kExitOk;
}

// A picture needs the windowing system's fonts; without a display it renders off-screen.
void useOffscreenWithoutDisplay() {
    bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (!display && !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

int renderNote(ViewerArguments& args) {
    useOffscreenWithoutDisplay();
    int argc = 1;
    char name[] = "qvnote";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);

    ShownNote note;
    if (int code = loadNote(args, note, platform::logicalDpiY()); code != kExitOk)
        return code;
    StyleFonts fonts(note.fonts);
    QtTextMeasure measure(fonts);
    const int dpiX = platform::logicalDpiX();
    const int width = *args.width;

    // Lay the note out first: the whole note's height is only known then.
    WikiDoc& doc = note.buffer.wikiDoc();
    WikiLayout layout(measure, LayoutMetrics::fromSettings(note.settings, dpiX), width);
    int bottom = layout.layoutDocument(doc);
    int height = args.height ? *args.height : std::max(1, bottom + kScrollEndMargin);
    if (height > kMaxPixels)
        return args.note.fail(kExitError, "the whole note is too tall; give --height");
    ScrollState scroll{0, scrollMaximum(bottom, height)};
    scroll.position = std::min(args.scroll.value_or(0), scroll.maximum);

    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        bool layoutValid = true;
        WikiPainter(note.settings, fonts, measure, dpiX)
            .renderSlot(painter, doc, layoutValid, scroll, PassView{width, height, 0, true}, width);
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
    if (!parse(args, true, parsed))
        return usage(kRenderUsage);
    return renderNote(parsed);
}

int runElements(const std::vector<std::string>& args) {
    ViewerArguments parsed;
    if (!parse(args, false, parsed))
        return usage(kElementsUsage);
    ShownNote note;
    if (int code = loadNote(parsed, note, platform::kDefaultDpi); code != kExitOk)
        return code;
    return printOutput("elements", dumpElements(note.buffer.wikiDoc()));
}

} // namespace qvnote
