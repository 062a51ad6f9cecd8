#pragma once

class QWidget;

// The About box (dialog 105): full screen over its owner, ended by its own ok button.
class AboutDialog {
public:
    // Shows it modally; the dialog's result (IDOK through the ok button).
    static int exec(QWidget* owner);
};
