#pragma once

#include "platform/Look.h"

class QWidget;

// The About box (dialog 105): in the handheld look full screen over its owner, ended by its own
// ok button; on the desktop a small dialog with an OK button.
class AboutDialog {
public:
    // Shows it modally; the dialog's result (IDOK through the ok button).
    static int exec(QWidget* owner, platform::Look look);
};
