#pragma once

#include "platform/UserText.h"

#include <cstdint>
#include <span>
#include <string_view>

// The program's numbered dialog templates as data. Positions and sizes are dialog units: a
// quarter of the dialog font's average character width across, an eighth of its height down.
// Captions and control texts are marked English (platform/UserText.h), translated where the
// dialog is built.
namespace res {

// Style bits as the templates carry them (the device's values). The builder honours these.
namespace style {
inline constexpr uint32_t WS_CHILD = 0x40000000;   // dialog: a page or bar inside a window
inline constexpr uint32_t WS_VISIBLE = 0x10000000; // control: shown when the dialog opens
inline constexpr uint32_t WS_DISABLED = 0x08000000;
inline constexpr uint32_t SS_CENTER = 0x0001;
inline constexpr uint32_t SS_RIGHT = 0x0002;
inline constexpr uint32_t SS_NOPREFIX = 0x0080; // static text: "&" is shown, not a mnemonic
inline constexpr uint32_t ES_PASSWORD = 0x0020;
inline constexpr uint32_t ES_AUTOHSCROLL = 0x0080; // what a one-line Qt edit always does
inline constexpr uint32_t ES_READONLY = 0x0800;
inline constexpr uint32_t ES_NUMBER = 0x2000;
inline constexpr uint32_t BS_DEFPUSHBUTTON = 0x0001;
} // namespace style

enum class ControlKind : uint8_t {
    Static,     // text
    Edit,       // one-line text field
    PushButton, // sends its id as a command
    CheckBox,   // toggles itself, sends its id as a command
    ComboBox,   // drop-down list
    GroupBox,   // a frame with a title behind the controls it holds
    Icon,       // the icon resource `image`
    TabControl, // a row of tabs, filled by the dialog's code
    FontBox,    // a one-line text field that also offers the installed fonts' names
};

struct DialogRect {
    int16_t x = 0;
    int16_t y = 0;
    int16_t cx = 0;
    int16_t cy = 0;
};

struct DialogControl {
    uint16_t id = 0;
    ControlKind kind = ControlKind::Static;
    platform::UserText text = {};
    DialogRect rect = {};
    uint32_t style = style::WS_VISIBLE;
    uint16_t image = 0; // Icon: the icon's resource number
};

struct DialogTemplate {
    uint16_t id = 0;
    platform::UserText caption = {};
    uint16_t width = 0; // dialog units
    uint16_t height = 0;
    std::u16string_view fontFace = {};
    uint16_t fontPoints = 0;
    uint32_t style = 0;
    std::span<const DialogControl> controls = {};
};

// The template with this resource number, or nullptr.
const DialogTemplate* findDialog(uint16_t id);

} // namespace res
