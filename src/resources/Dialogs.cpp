#include "resources/Dialogs.h"

#include "resources/FindById.h"
#include "resources/ResourceIds.h"

namespace res {
namespace {

using namespace style;

constexpr DialogControl kAboutControls[] = {
    {.id = IDC_ABOUT_ICON,
     .kind = ControlKind::Icon,
     .rect = {12, 12, 20, 20},
     .image = IDI_QUORVANE},
    {.id = IDC_ABOUT_VERSION,
     .kind = ControlKind::Static,
     .text = u"Quorvane v0.13.0",
     .rect = {12, 36, 70, 8},
     .style = WS_VISIBLE | SS_NOPREFIX},
};

// The set form shows both fields, the enter form only the first (the dialog's code decides).
constexpr DialogControl kPasswordControls[] = {
    {.id = IDC_PASSWORD,
     .kind = ControlKind::Edit,
     .rect = {7, 7, 122, 12},
     .style = WS_VISIBLE | ES_PASSWORD | ES_AUTOHSCROLL},
    {.id = IDC_PASSWORD_CONFIRM,
     .kind = ControlKind::Edit,
     .rect = {7, 23, 122, 12},
     .style = WS_VISIBLE | ES_PASSWORD | ES_AUTOHSCROLL},
    {.id = IDOK,
     .kind = ControlKind::PushButton,
     .text = u"OK",
     .rect = {18, 41, 48, 14},
     .style = WS_VISIBLE | BS_DEFPUSHBUTTON},
    {.id = IDCANCEL, .kind = ControlKind::PushButton, .text = u"Cancel", .rect = {70, 41, 48, 14}},
};

constexpr DialogTemplate kDialogs[] = {
    {.id = IDD_ABOUTBOX,
     .caption = u"Quorvane 정보",
     .width = 156,
     .height = 129,
     .fontFace = u"Tahoma",
     .fontPoints = 9,
     .controls = kAboutControls},
    {.id = IDD_PASSWORD,
     .caption = u"Password",
     .width = 136,
     .height = 62,
     .fontFace = u"MS Shell Dlg",
     .fontPoints = 8,
     .controls = kPasswordControls},
};

} // namespace

const DialogTemplate* findDialog(uint16_t id) {
    return findById<DialogTemplate>(kDialogs, id);
}

} // namespace res
