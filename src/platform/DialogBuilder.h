#pragma once

#include <cstdint>
#include <memory>

class QFont;
class QWidget;

namespace res {
struct DialogControl;
struct DialogTemplate;
} // namespace res

namespace platform {

class DialogUnits;
struct PixelRect;
class TemplateDialog;

// Makes Qt widgets from a dialog template: the dialog with the template's caption and font,
// sized and laid out in dialog units of that font, with one widget per control carrying the
// control's id. Static texts, edits, push buttons, check boxes, drop-down lists, group boxes,
// icons and tab controls; the style bits of res::style are honoured.
class DialogBuilder {
public:
    // nullptr when no template has this number.
    static std::unique_ptr<TemplateDialog> build(uint16_t templateId, QWidget* parent);
    static std::unique_ptr<TemplateDialog> build(const res::DialogTemplate& dialog,
                                                 QWidget* parent);

    // The base units of a font the way the device measures them: the average width of the 52
    // Latin letters, rounded, and the font's height.
    static DialogUnits unitsOf(const QFont& font);

private:
    static QWidget* createControl(const res::DialogControl& control, const PixelRect& place,
                                  TemplateDialog& dialog);
};

} // namespace platform
