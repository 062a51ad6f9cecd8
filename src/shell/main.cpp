// quorvane: the note keeper's window. One program runs per user and settings folder; a second
// start brings the first to the front and ends.
#include "platform/ConfigLocation.h"
#include "platform/LanguageChoice.h"
#include "platform/MessageBox.h"
#include "platform/QtMessageBoxHandler.h"
#include "platform/QtText.h"
#include "platform/SingleInstance.h"
#include "platform/Translations.h"
#include "resources/Icons.h"
#include "resources/ResourceIds.h"
#include "resources/Strings.h"
#include "resources/Version.h"
#include "shell/CommandLine.h"
#include "shell/MainWindow.h"
#include "shell/Program.h"

#include <QApplication>

#include <cstdio>

namespace {

constexpr int kUsageError = 2;

} // namespace

int main(int argc, char** argv) {
    CommandLine line = CommandLine::parse({argv + 1, argv + argc});
    if (!line.error.empty()) {
        std::fprintf(stderr, "quorvane: %s\n%s", line.error.c_str(), CommandLine::usage());
        return kUsageError;
    }
    if (line.help) {
        std::fputs(CommandLine::usage(), stdout);
        return 0;
    }
    if (line.version) {
        std::printf("quorvane %s\n", res::kVersion);
        return 0;
    }
    std::filesystem::path configFolder = platform::configFolder(line.configDir);

    // Our own options are taken; Qt sees only the program name.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    app.setApplicationName(platform::toQString(res::loadString(res::IDS_APP_TITLE)));
    app.setWindowIcon(res::loadIcon(res::IDI_QUORVANE));
    // The desktop entry, by which the desktop knows the window and ends its start-up feedback.
    QGuiApplication::setDesktopFileName(QStringLiteral("quorvane"));

    platform::SingleInstance instance(platform::SingleInstance::baseFor(configFolder));
    if (instance.start() == platform::SingleInstance::Start::AlreadyRunning)
        return 0;

    platform::QtMessageBoxHandler messageBoxes;
    platform::setMessageBoxHandler(&messageBoxes);

    // The settings come first: they may name the language, which every window's texts use.
    Program program(configFolder);
    program.config.load();
    platform::Translations translations;
    translations.use(platform::chooseLanguage(program.config.Language,
                                              platform::Translations::desktopLanguages(),
                                              platform::Translations::available()));
    MainWindow window(program);
    QObject::connect(&instance, &platform::SingleInstance::raiseRequested, &window,
                     &MainWindow::raiseAndActivate);
    window.onInit();
    window.show();
    int exitCode = app.exec();
    platform::setMessageBoxHandler(nullptr);
    return exitCode;
}
