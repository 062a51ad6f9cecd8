#pragma once

#include "settings/StyleWorkingCopy.h"

#include <array>
#include <cstdint>

class Config;
class QTabBar;
class QWidget;
class SettingsStore;
struct StoreResult;

namespace platform {
class TemplateDialog;
}

// The options dialog: template 143 with the pages "General" (153), "Macros" (152), "Fonts" (154),
// "etc." (155) and "Desktop" (158, the settings a desktop adds) under a row of tabs, full screen
// over its owner with its own ok button. ok asks whether to save; Yes puts every value into the
// settings record and saves it, and raises or restores the glyph cache limit as "Optimize font
// cache" says. Each opening builds the pages anew and fills every control from the record, so
// nothing of an earlier opening survives.
class OptionsDialog {
public:
    enum Page : uint8_t { General, Macros, Fonts, Etc, Desktop };
    static constexpr int kPageCount = 5;

    // glyphCache is the machine store's key platform::kGlyphCacheKey. Building it makes no
    // widget, so the program can hold one from the start; only exec needs the Qt side.
    OptionsDialog(Config& config, SettingsStore& glyphCache)
        : config_(config), glyphCache_(glyphCache) {}
    OptionsDialog(const OptionsDialog&) = delete;
    OptionsDialog& operator=(const OptionsDialog&) = delete;

    // Shows the dialog modally over owner (the main window); true when the settings were saved.
    bool exec(QWidget* owner);

private:
    void onInitDialog();
    void fillControls();
    void fillLanguages();
    void connectControls();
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

    Config& config_;
    SettingsStore& glyphCache_;
    StyleWorkingCopy styles_;
    int shownStyle_ = 0; // the style whose values the Fonts controls hold
    bool saved_ = false;
    // Only while exec runs: the dialog, and its pages, which the dialog owns.
    platform::TemplateDialog* dialog_ = nullptr;
    std::array<platform::TemplateDialog*, kPageCount> pages_{};
};
