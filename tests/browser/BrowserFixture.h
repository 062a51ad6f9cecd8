#pragma once

#include "RecordingShell.h"
#include "TempDir.h"

#include "browser/FolderBrowser.h"
#include "browser/WikiModeBrowser.h"
#include "notefile/DocBuffer.h"
#include "platform/MessageBox.h"
#include "platform/Registry.h"
#include "platform/Text.h"
#include "settings/Config.h"
#include "settings/OptionsDialog.h"
#include "store/DocNode.h"
#include "store/DocTree.h"
#include "viewer/FontSet.h"
#include "viewer/MemoViewer.h"

#include <QApplication>
#include <QTreeWidgetItem>

#include <filesystem>
#include <string>

// The browser mode as start-up makes it, in a shown client area of 480 x 586 (stacked panes),
// over a real memo folder "memo" inside a test folder:
//   Diary/2009-01-01.txt  Diary/Today.txt  Empty/  Ideas/Plans.txt  note.qv  Other.txt  Top.txt
class BrowserSetup {
public:
    explicit BrowserSetup(std::u16string browserMode = u"treePreview") {
        for (const char* note : {"Diary/2009-01-01.txt", "Diary/Today.txt", "Ideas/Plans.txt",
                                 "note.qv", "Other.txt", "Top.txt"})
            dir.write(std::string("memo/") + note, std::string("= ") + note + " =\n");
        dir.mkdir("memo/Empty");
        settings.load();
        settings.DefaultDir = u16(memo);
        settings.BrowserMode = std::move(browserMode);
        fonts.build(settings, 96);
        tree.init(nullptr, settings);
        document.config = &settings;
        document.tree = &tree;
        browser.createWindow(shell);
        browser.init(settings, tree, document);
        shell.client.show();
    }

    static std::u16string u16(const std::filesystem::path& p) {
        return platform::fromUtf8(p.string());
    }

    FolderBrowser& pane() const { return *browser.folderTree(); }
    DocNode* node(const std::string& relative) const {
        return tree.findDocument(u16(memo / relative));
    }
    DocNode* folder(const std::string& name) const {
        for (DocNode* n = tree.root()->firstChild; n; n = n->next) {
            if (!n->isDocument() && n->name() == platform::fromUtf8(name))
                return n;
        }
        return nullptr;
    }
    QTreeWidgetItem* item(const std::string& relative) const {
        DocNode* n = node(relative);
        return pane().itemOf(n ? n : folder(relative));
    }
    // The tree pane's items as "ROOT[Diary[a b] Top.txt]", a folder's items in brackets.
    static std::string dump(const QTreeWidgetItem* item) {
        std::string s = item->text(0).toStdString();
        if (item->childCount() == 0)
            return s;
        s += "[";
        for (int i = 0; i < item->childCount(); ++i)
            s += (i ? " " : "") + dump(item->child(i));
        return s + "]";
    }
    std::string dump() const { return dump(pane().rootItem()); }
    // The preview's text: the document buffer's current slot.
    std::string previewText() const { return platform::toUtf8(document.textView()); }
    // One of the browser's texts as the user reads it.
    static std::string shown(const platform::UserText& text) {
        return platform::toUtf8(platform::translated(text));
    }

    platform::MessageBoxRecorder boxes;
    TempDir dir;
    std::filesystem::path memo = dir / "memo";
    Config settings;
    FontSet fonts;
    DocTree tree;
    DocBuffer document;
    platform::Registry glyphCache{dir / "settings", platform::Registry::Root::LocalMachine,
                                  platform::kGlyphCacheKey};
    OptionsDialog options{settings, glyphCache};
    WikiModeBrowser browser{fonts, options};
    RecordingShell shell; // its client area holds the mode window: it goes first
};
