#pragma once

#include "platform/UserText.h"

#include <QTranslator>

#include <string>
#include <vector>

namespace platform {

// The catalogues the program speaks through: ours, embedded by the build as
// ":/i18n/quorvane_LANG.qm" (one for each translations/quorvane_LANG.ts), and Qt's own for its
// standard texts (the message box buttons, a text field's context menu) where the system has
// it. English is the texts as written and loads none. While it lives, the core's marked texts
// (UserText) are translated through the same catalogues; the program makes one at start and
// chooses its language before the first window.
class Translations {
public:
    Translations();
    ~Translations();
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

    // Speaks `language` ("ko") from now on, in place of the one before; a language without a
    // catalogue of ours gives English, as does "en". Returns the language now spoken. Widgets
    // built before keep their texts.
    std::string use(const std::string& language);
    const std::string& language() const { return language_; }

    // The languages with a catalogue of ours, as "ko" (English, having none, is not listed).
    static std::vector<std::string> available();
    // The desktop's languages, best first (QLocale::system().uiLanguages()).
    static std::vector<std::string> desktopLanguages();

private:
    void unload();

    QTranslator ours_;
    QTranslator qt_;
    std::string language_;
    Translator previous_;
};

} // namespace platform
