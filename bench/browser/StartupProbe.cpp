// quorvane_startup_probe CONFIG_DIR: the program's start as main() runs it -- the settings
// loaded, every object built and linked, the window shown -- ending once the folder tree has
// painted for the first time, with everything taken down again on the way out. Timed as a whole
// process by the browser benchmarks, beside find on the same folder. Only the single-instance
// check is left out: it has nothing to do with the memo folder.
#include "browser/FolderBrowser.h"
#include "shell/MainWindow.h"
#include "shell/Program.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <cstdio>

namespace {

// Quits once the watched widget has painted.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }

private:
    bool seen_ = false;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: quorvane_startup_probe CONFIG_DIR\n", stderr);
        return 2;
    }
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    Program program{std::filesystem::path(argv[1])};
    MainWindow window(program);
    program.config.load();
    window.onInit();
    FirstPaint painted;
    program.browser.folderTree()->viewport()->installEventFilter(&painted);
    window.show();
    return app.exec();
}
