/*
 * Loads the settings, builds the fonts and the tree from them, links the document to both settings
 * and tree, and only then sets up the browser and waits for its window to be exposed.
 */
#include "BenchBrowser.h"

#include "platform/Text.h"

#include <QApplication>
#include <QWindow>

namespace {

constexpr int kDpi = 96;

// A widget has no window handle until its native window exists, hence the null check first.
bool exposed(QWidget& w) {
    return w.windowHandle() && w.windowHandle()->isExposed();
}

} // namespace

BenchBrowser::BenchBrowser(const std::filesystem::path& memo, QSize client) {
    settings.load();
    settings.DefaultDir = platform::fromUtf8(memo.string());
    fonts.build(settings, kDpi);
    tree.init(nullptr, settings);
    document.config = &settings;
    document.tree = &tree;
    shell.client.resize(client);
    browser.createWindow(shell);
    browser.init(settings, tree, document);
    shell.client.show();
    processUntil([&] { return exposed(shell.client); });
}
