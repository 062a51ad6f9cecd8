/*
 * Turns a StoreResult into a message for the user: reasonText words the reason, and the two public
 * functions put it, after a blank line, below a sentence that names the file. Translation happens
 * at each call, so the text follows the translators installed at that moment.
 */
#include "settings/SettingsFailureText.h"

#include "platform/QtText.h"
#include "settings/SettingsStore.h"

#include <QCoreApplication>

#include <cstring>

namespace {

// The "It" of these sentences is the file named in the caller's lead sentence, so they do not
// stand alone.
QString reasonText(const StoreResult& result) {
    using Reason = StoreResult::Reason;
    switch (result.reason) {
    // Leaves the switch for the empty string at the end; onOk asks for a text only when ok() is
    // false, so it does not come here.
    case Reason::None:
        break;
    case Reason::NotSettings:
        return QCoreApplication::translate(
            "SettingsFailureText", "It holds something other than Quorvane's settings. Move it "
                                   "away or mend it, and Quorvane keeps its settings there again.");
    case Reason::Folder:
        return QCoreApplication::translate("SettingsFailureText", "It is a folder.");
    case Reason::SpecialFile:
        return QCoreApplication::translate("SettingsFailureText", "It is not a regular file.");
    case Reason::TooLarge:
        return QCoreApplication::translate(
            "SettingsFailureText",
            "It is, or would become, larger than a settings file may be (16 MiB).");
    case Reason::BrokenLink:
        return QCoreApplication::translate(
            "SettingsFailureText",
            "It is a symbolic link that leads to no file, or links that loop.");
    case Reason::ReadFailed:
        // The error field holds an errno only for this reason; strerror gives bytes in the
        // locale's encoding, hence fromLocal8Bit.
        return QCoreApplication::translate("SettingsFailureText", "It cannot be read: %1.")
            .arg(QString::fromLocal8Bit(std::strerror(result.error)));
    case Reason::WriteFailed:
        return platform::toQString(result.write.describe() + u".");
    }
    return {};
}

} // namespace

std::u16string settingsRefusedText(const StoreResult& result) {
    // Both arguments go into one arg call: chained calls would also replace a "%2" that occurs in
    // the file's name.
    return platform::toU16String(
        QCoreApplication::translate("SettingsFailureText",
                                    "Quorvane starts with the default settings and will not "
                                    "write the settings file %1.\n\n%2")
            .arg(platform::toQString(result.file), reasonText(result)));
}

std::u16string settingsNotSavedText(const StoreResult& result) {
    return platform::toU16String(
        QCoreApplication::translate("SettingsFailureText",
                                    "The settings could not be saved to %1.\n\n%2")
            .arg(platform::toQString(result.file), reasonText(result)));
}
