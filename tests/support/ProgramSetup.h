#pragma once

#include "RecordingShell.h"
#include "TempDir.h"

#include "browser/FolderBrowser.h"
#include "editor/EditBox.h"
#include "editor/WikiModeEditor.h"
#include "notefile/DocBuffer.h"
#include "platform/MenuBar.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "platform/TitleStrip.h"
#include "shell/MainWindow.h"
#include "shell/Program.h"
#include "store/DocNode.h"
#include "store/DocTree.h"

#include <QApplication>
#include <QTest>

#include <filesystem>
#include <string>

// The whole program as start-up makes it, over a real memo folder "memo" and a settings folder
// of its own inside a test folder: the settings loaded with their defaults (the memo root set),
// message boxes answered by the recorder, password prompts by the script. Write the notes, change
// the settings, then start(). The window has the handheld look unless another is asked for.
class ProgramSetup {
public:
    explicit ProgramSetup(platform::Look look = platform::Look::Handheld)
        : settingsLoaded_(loadSettings(look)) {
        std::filesystem::create_directories(memo);
        program.config.DefaultDir = u16(memo);
        window.usePasswordPrompt(prompt);
    }

    // onInit, then the window shown, as the program's main does.
    void start() {
        window.onInit();
        window.show();
        QApplication::processEvents();
    }

    static std::u16string u16(const std::filesystem::path& p) {
        return platform::fromUtf8(p.string());
    }
    static std::string utf8(std::u16string_view text) { return platform::toUtf8(text); }

    // A note or folder below the memo root, by its path there.
    DocNode* node(const std::string& relative) const {
        return program.tree.findDocument(u16(memo / relative));
    }
    std::u16string path(const std::string& relative) const { return u16(memo / relative); }
    // Opens the note as the tree does: a new history with it.
    bool open(const std::string& relative, bool showEditBox = false) {
        DocHistory& history = program.document.history;
        history.clear();
        history.push(node(relative));
        return window.onOpenFile(history.forward(), showEditBox);
    }

    WikiModeEditor& editor() { return program.editor; }
    EditBox& box() { return *program.editor.editBox(); }
    std::string boxText() { return utf8(box().text()); }
    std::string title() const { return window.windowTitle().toStdString(); }
    uint16_t menuId() const { return window.menuId(); }
    bool doneShown() const { return window.doneButtonVisible(); }
    bool editing() const { return window.activeMode() == &program.editor; }
    std::string slotText() const { return utf8(program.document.textView()); }
    // Types text at the caret as the keyboard would.
    void type(const QString& text) { QTest::keyClicks(&box(), text); }

    platform::MessageBoxRecorder boxes;
    ScriptedPasswordPrompt prompt;
    TempDir dir;
    std::filesystem::path memo = dir / "memo";
    Program program{dir / "config"};

private:
    // Before the window, which takes its look from the settings.
    bool loadSettings(platform::Look look) {
        program.config.load();
        program.config.HandheldLook = look == platform::Look::Handheld;
        return true;
    }
    bool settingsLoaded_;

public:
    MainWindow window{program};
};
