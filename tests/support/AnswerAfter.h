#pragma once

#include "platform/MessageBox.h"
#include "platform/Text.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

// Answers the first message box with `button` after running `meanwhile`, as the event loop runs
// timers and file watches while a question waits for the user; later boxes get their first
// button. Installs itself for its lifetime.
class AnswerAfter : public platform::MessageBoxHandler {
public:
    AnswerAfter(std::function<void()> meanwhile, int button)
        : meanwhile_(std::move(meanwhile)), button_(button),
          previous_(platform::setMessageBoxHandler(this)) {}
    ~AnswerAfter() { platform::setMessageBoxHandler(previous_); }

    int show(platform::Owner, const std::u16string& text, const std::u16string&, unsigned flags,
             const platform::ButtonLabels&) override {
        shown.push_back(platform::toUtf8(text));
        if (shown.size() > 1)
            return platform::firstButton(flags);
        meanwhile_();
        return button_;
    }

    std::vector<std::string> shown;

private:
    std::function<void()> meanwhile_;
    int button_;
    platform::MessageBoxHandler* previous_;
};
