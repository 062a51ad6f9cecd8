#pragma once

#include "platform/MessageBox.h"

namespace platform {

// The real message box: QMessageBox with the device's texts, button sets and icons.
class QtMessageBoxHandler : public MessageBoxHandler {
public:
    int show(Owner owner, const std::u16string& text, const std::u16string& caption, unsigned flags,
             const ButtonLabels& labels) override;
};

} // namespace platform
