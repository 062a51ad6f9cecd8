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

constexpr DialogTemplate kDialogs[] = {
    {.id = IDD_ABOUTBOX,
     .caption = u"Quorvane 정보",
     .width = 156,
     .height = 129,
     .fontFace = u"Tahoma",
     .fontPoints = 9,
     .controls = kAboutControls},
};

} // namespace

const DialogTemplate* findDialog(uint16_t id) {
    return findById<DialogTemplate>(kDialogs, id);
}

} // namespace res
