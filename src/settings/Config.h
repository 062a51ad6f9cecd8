#pragma once

#include "settings/SettingsStore.h"

#include <cstdint>
#include <string>

// The three operations other subsystems reach the settings through (the document tree saves the
// reset memo root, the Exit commands save the last file name). A save that wrote nothing says
// why, for the caller to tell the user.
class ConfigInterface {
public:
    virtual int load() = 0;
    virtual StoreResult save() = 0;
    virtual StoreResult saveLastFilename() = 0;

protected:
    ~ConfigInterface() = default;
};

// Every setting as a field. Numbers keep only the bits of their field's width; flags are any
// non-zero byte; a text field holds at most its width minus one units (the width counts the
// terminator the device stored with it). Colours are 0x00BBGGRR.
class Config : public ConfigInterface {
public:
    // The key every setting is kept under, below the current user's root.
    static constexpr char16_t kKeyPath[] = u"\\Software\\Harrowfin Quorvane\\configs";

    explicit Config(SettingsStore* store = nullptr) : store_(store) {}
    void setStore(SettingsStore* store) { store_ = store; }

    // The memo root folder's default: the user's documents folder.
    static std::u16string defaultDir();

    int load() override;
    StoreResult save() override;
    StoreResult saveLastFilename() override;
    // Writes BrowserVerRatio and BrowserHorRatio alone: where the browser's divider was left.
    StoreResult saveBrowserRatios();

    uint16_t ViewerBorderTop = 0;
    uint16_t ViewerBorderLeft = 0;
    uint16_t ViewerBorderRight = 0;
    uint16_t ViewerBorderBottom = 0;
    uint16_t TreeBorderTop = 0;
    uint16_t TreeBorderLeft = 0;
    uint16_t TreeBorderRight = 0;
    uint16_t TreeBorderBottom = 0;
    uint16_t PreviewBorderTop = 0;
    uint16_t PreviewBorderLeft = 0;
    uint16_t PreviewBorderRight = 0;
    uint16_t PreviewBorderBottom = 0;
    uint8_t BrowserVerRatio = 0;
    uint8_t BrowserHorRatio = 0;
    std::u16string BrowserMode;   // 32 units
    std::u16string DefaultDir;    // 64 units
    std::u16string FolderPattern; // 257 units
    std::u16string FilePattern;   // 257 units
    std::u16string LastFilename;  // 258 units
    std::u16string InitMode;      // 8 units
    uint32_t AlwaysOpenEditor = 0;
    uint32_t SaveWhenPreview = 0;
    uint32_t OpenOnExecute = 0;
    std::u16string MacroDate; // 64 units
    std::u16string MacroTime; // 64 units
    std::u16string Macro1;    // 64 units each
    std::u16string Macro2;
    std::u16string Macro3;
    std::u16string Macro4;
    std::u16string Macro5;
    uint8_t H1Size = 0, H2Size = 0, H3Size = 0, H4Size = 0, H5Size = 0;
    uint8_t NormalSize = 0;
    uint8_t EditSize = 0;
    uint16_t H1Weight = 0, H2Weight = 0, H3Weight = 0, H4Weight = 0, H5Weight = 0;
    uint16_t NormalWeight = 0;
    uint32_t H1BgColor = 0, H2BgColor = 0, H3BgColor = 0, H4BgColor = 0, H5BgColor = 0;
    uint32_t NormalBgColor = 0;
    uint32_t EditBgColor = 0;
    uint32_t H1FgColor = 0, H2FgColor = 0, H3FgColor = 0, H4FgColor = 0, H5FgColor = 0;
    uint32_t NormalFgColor = 0;
    uint32_t EditFgColor = 0;
    uint32_t H1Cleartype = 0, H2Cleartype = 0, H3Cleartype = 0, H4Cleartype = 0, H5Cleartype = 0;
    uint32_t NormalCleartype = 0;
    uint32_t H1Italic = 0, H2Italic = 0, H3Italic = 0, H4Italic = 0, H5Italic = 0;
    uint8_t IndentHead = 0;
    uint8_t IndentGap = 0;
    uint8_t IndentNumbreGap = 0;
    std::u16string Facename; // 32 units
    uint8_t ScrollInterval = 0;
    uint8_t ScrollDecrease = 0;
    uint32_t AutoListNumbering = 0;
    uint32_t AutoCloseTag = 0;
    uint32_t ChangeAnimation = 0;
    uint16_t OrgGlyphCache = 0;
    uint32_t UseTopMenu = 0;
    // The language of the texts, read at start: empty for the desktop's, else "en", "ko", ...
    std::u16string Language; // 16 units
    // The editor saves its note itself: after a pause, on leaving, before closing; taken at once.
    uint32_t AutoSave = 0;
    // Encrypt writes the strong format instead of the seed's; taken at each Encrypt.
    uint32_t StrongEncryption = 0;
    // The window as the handheld showed it (title strip, soft keys) instead of the desktop's menu
    // bar and title; taken at start.
    uint32_t HandheldLook = 0;
    uint32_t WrapAnywhere = 0; // lines break at any character, not between words

    // Carried through load and save untouched.
    std::u16string Version;    // 10 units
    std::u16string EditorMode; // 16 units
    uint32_t SyncFirstline = 0;
    uint32_t ScrollBuffering = 0;

private:
    SettingsStore* store_;
};
