#pragma once

#include "platform/UserText.h"

#include <QTranslator>

#include <string>
#include <vector>

namespace platform {

// The catalogues the program speaks through: ours, embedded by the build as
// ":/i18n/quorvane_LANG.qm" (one for each translations/quorvane_LANG.ts), and Qt's own for its
// standard texts (the message box buttons, a text field's context menu) where the system has
// it. English is the texts as written, with a catalogue of its own only for the forms a count
// takes. While it lives, the core's marked texts
// (UserText) are translated through the same catalogues; the program makes one at start and
// chooses its language before the first window.
class Translations {
public:
    Translations();
    ~Translations();
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

    // Speaks `language` ("ko") from now on, in place of the one before; a language without a
    // catalogue of ours gives English. Returns the language now spoken ("en" for English). Widgets
    // built before keep their texts.
    std::string use(const std::string& language);
    const std::string& language() const { return language_; }

    // The languages with a catalogue of ours, as "ko". English is always had and not listed;
    // its catalogue holds only the forms of the counted texts ("1 note", "2 notes").
    static std::vector<std::string> available();
    // The desktop's languages, best first (QLocale::system().uiLanguages()).
    static std::vector<std::string> desktopLanguages();

private:
    bool loadOurs(const QString& language);
    void unload();

    QTranslator ours_;
    QTranslator qt_;
    std::string language_;
    Translator previous_;
};

} // namespace platform
