#pragma once

#include "notefile/PasswordBuffer.h"
#include "notefile/PasswordPrompt.h"
#include "settings/SettingsStore.h"
#include "shell/Shell.h"

#include <QWidget>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Answers password prompts from a queue: a text confirms it, nullopt (or an empty queue)
// cancels. Counts the prompts; whenAsked, when set, runs while a prompt is up (what another
// program does meanwhile).
class ScriptedPasswordPrompt : public PasswordPrompt {
public:
    bool ask(Form, PasswordBuffer& entered) override {
        ++asked;
        if (whenAsked)
            whenAsked();
        if (answers.empty() || !answers.front()) {
            answers.clear();
            return false;
        }
        entered.set(*answers.front());
        answers.pop_front();
        return true;
    }

    std::deque<std::optional<std::u16string>> answers;
    int asked = 0;
    std::function<void()> whenAsked;
};

// The main window as modes and panes reach it, recording every note opened and closed and the
// title. Its client area is a real widget of the main window's usual size.
class RecordingShell : public Shell {
public:
    struct Opened {
        DocNode* node;
        bool showEditBox;
    };

    RecordingShell() { client.resize(480, 586); }

    QWidget* clientArea() const override { return const_cast<QWidget*>(&client); }
    bool onOpenFile(DocNode* node, bool showEditBox) override {
        opened.push_back({node, showEditBox});
        if (whenOpened)
            whenOpened(node);
        return true;
    }
    EditControl* editorText() override { return openedText; }
    void onCloseFile() override { ++closed; }
    void setWindowText(std::u16string_view text) override { title = text; }
    PasswordPrompt& passwordPrompt() override { return prompt; }
    void tellSettingsNotSaved(const StoreResult& result) override {
        settingsNotSaved.push_back(result);
    }

    QWidget client;
    std::vector<Opened> opened;
    std::function<void(DocNode*)> whenOpened; // what the editor would do next
    EditControl* openedText = nullptr;        // what editorText gives
    int closed = 0;
    std::u16string title;
    ScriptedPasswordPrompt prompt;
    std::vector<StoreResult> settingsNotSaved;
};
