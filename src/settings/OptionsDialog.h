#pragma once

#include "platform/Look.h"
#include "platform/UserText.h"
#include "settings/StyleWorkingCopy.h"

#include <array>
#include <cstdint>

class Config;
class QLineEdit;
class QTabBar;
class QWidget;
class SettingsStore;
struct StoreResult;

namespace platform {
class TemplateDialog;
}

// The options dialog: template 143 with the pages "General" (153), "Macros" (152), "Fonts" (154),
// "etc." (155) and "Desktop" (158, the settings a desktop adds) under a row of tabs: full screen
// over its owner with its own ok button in the handheld look, a dialog with OK and Cancel on the
// desktop. ok asks whether to save; Yes puts every value into the settings record and saves it,
// and raises or restores the glyph cache limit as "Optimize font cache" says; Cancel stores
// nothing. Each opening builds the pages anew and fills every control from the record, so
// nothing of an earlier opening survives.
class OptionsDialog {
public:
    enum Page : uint8_t { General, Macros, Fonts, Etc, Desktop };
    static constexpr int kPageCount = 5;

    // What the dialog says: the question at ok, the report after saving, the notice when
    // "Optimize font cache" is ticked and the warning when the limit could not be kept, and the
    // refusal of a text longer than its setting (%1 is the longest it may be).
    static constexpr platform::UserText kSaveQuestion =
        QV_TRANSLATE_NOOP("OptionsDialog", "Save the settings?");
    static constexpr platform::UserText kSaved = QV_TRANSLATE_NOOP(
        "OptionsDialog", "The settings are saved.\nThey take effect at the next start.");
    static constexpr platform::UserText kRegistryNotice = QV_TRANSLATE_NOOP(
        "OptionsDialog", "This changes a setting of the system (the font cache limit). If "
                         "problems follow, turn the option off again.");
    static constexpr platform::UserText kLimitUnknown = QV_TRANSLATE_NOOP(
        "OptionsDialog", "The font cache limit was not changed: its current value could not be "
                         "remembered.");
    static constexpr platform::UserText kTooLong = QV_TRANSLATE_NOOP(
        "OptionsDialog", "The text entered is too long. At most %1 characters can be entered.");

    // glyphCache is the machine store's key platform::kGlyphCacheKey. Building it makes no
    // widget, so the program can hold one from the start; only exec needs the Qt side.
    OptionsDialog(Config& config, SettingsStore& glyphCache)
        : config_(config), glyphCache_(glyphCache) {}
    OptionsDialog(const OptionsDialog&) = delete;
    OptionsDialog& operator=(const OptionsDialog&) = delete;

    // Shows the dialog modally over owner (the main window); true when the settings were saved.
    bool exec(QWidget* owner);
    // Full screen with an ok button (the handheld look), or a desktop dialog with OK and
    // Cancel; the look in force since the start, whatever the settings now say.
    void setLook(platform::Look look) { look_ = look; }

private:
    void onInitDialog();
    void fillControls();
    void fillLanguages();
    void connectControls();
    void connectPickers();
    void placePages();
    void showPage(int page);
    void showStyle(int style);
    void storeStyle(int style);
    void onStyleChanged(int style);
    void onEtcCommand(int id);
    void onCommand(int id);
    void onOk();
    void showReadBackNumbers();
    bool refuseOverlongText();
    // Puts every control's value into the record and saves it; says why when nothing was
    // written.
    StoreResult apply();

    QTabBar* tabs() const;
    template <class Control> Control* control(Page page, uint16_t id) const;
    // A typed field, whether an edit or the edit of a list one may type into.
    QLineEdit* field(Page page, uint16_t id) const;

    Config& config_;
    SettingsStore& glyphCache_;
    platform::Look look_ = platform::Look::Desktop;
    StyleWorkingCopy styles_;
    int shownStyle_ = 0; // the style whose values the Fonts controls hold
    bool saved_ = false;
    // Only while exec runs: the dialog, and its pages, which the dialog owns.
    platform::TemplateDialog* dialog_ = nullptr;
    std::array<platform::TemplateDialog*, kPageCount> pages_{};
};
