// bare_tree_probe FOLDER: the reference for the program's start. A bare Qt program that shows the
// same memo tree as the browser's tree pane does at start-up -- every folder and every note
// (".txt" or ".qv") as an item with a folder or note picture, sorted (folders first, then by
// name), the top item expanded and selected, in a 480 x 640 window -- and ends once the tree has
// painted for the first time, taking everything down on the way out. Timed as a whole process
// beside quorvane_startup_probe. It builds the items as a program written for speed would, as
// the browser does: each folder listed sorted, the items made apart from the widget and handed
// to it in one insertion, so that no item's arrival or a later sort costs the widget's model
// any work.
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QIcon>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>

namespace {

bool isNote(const QString& name) {
    return name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive) ||
           name.endsWith(QLatin1String(".qv"), Qt::CaseInsensitive);
}

struct Pictures {
    QIcon folder;
    QIcon note;
};

void addEntries(QTreeWidgetItem* parent, const QString& folder, const Pictures& pictures) {
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::Dirs | QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDir::Name | QDir::IgnoreCase | QDir::DirsFirst);
    for (const QFileInfo& entry : entries) {
        const bool isFolder = entry.isDir();
        if (!isFolder && !isNote(entry.fileName()))
            continue;
        auto* item = new QTreeWidgetItem(parent, {entry.fileName()});
        item->setIcon(0, isFolder ? pictures.folder : pictures.note);
        if (isFolder)
            addEntries(item, entry.filePath(), pictures);
    }
}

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
        std::fputs("usage: bare_tree_probe FOLDER\n", stderr);
        return 2;
    }
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QTreeWidget tree;
    tree.setHeaderHidden(true);
    tree.resize(480, 640);
    const Pictures pictures{app.style()->standardIcon(QStyle::SP_DirIcon),
                            app.style()->standardIcon(QStyle::SP_FileIcon)};
    auto* top = new QTreeWidgetItem(QStringList{QStringLiteral("ROOT")});
    top->setIcon(0, pictures.folder);
    addEntries(top, QString::fromLocal8Bit(argv[1]), pictures);
    tree.addTopLevelItem(top);
    top->setExpanded(true);
    tree.setCurrentItem(top);
    FirstPaint painted;
    tree.viewport()->installEventFilter(&painted);
    tree.show();
    return app.exec();
}
