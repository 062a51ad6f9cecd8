/*
 * Chooses the language of the program by installing Qt translators, and routes the core's marked
 * texts through them. The constructor puts fromCatalogues in place as the translator function and
 * the destructor puts the previous one back, so objects that overlap must end in reverse order.
 * use() starts by taking out both catalogues, then loads and installs those of the new language.
 */
#include "platform/Translations.h"

#include "platform/LanguageChoice.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>

namespace platform {
namespace {

const QString kCatalogueFolder = QStringLiteral(":/i18n");
const QString kCataloguePrefix = QStringLiteral("quorvane_");
const QString kCatalogueSuffix = QStringLiteral(".qm");

std::u16string fromCatalogues(const UserText& text, int n) {
    // translate() takes its source text as UTF-8, and this array must outlive the call that reads
    // its data.
    const QByteArray source = QString::fromStdU16String(std::u16string(text.source)).toUtf8();
    return QCoreApplication::translate(text.context, source.constData(), text.disambiguation, n)
        .toStdU16String();
}

} // namespace

Translations::Translations()
    : language_(kSourceLanguage), previous_(setTranslator(&fromCatalogues)) {}

Translations::~Translations() {
    unload();
    setTranslator(previous_);
}

std::string Translations::use(const std::string& language) {
    unload();
    const QString name = QString::fromStdString(language);
    const QString english = QString::fromLatin1(kSourceLanguage);
    // English skips the first load and shares the fallback path, which reports English even when
    // its catalogue does not load.
    if (language == kSourceLanguage || !loadOurs(name)) {
        // English's own catalogue holds only the forms of its counted texts.
        if (loadOurs(english))
            QCoreApplication::installTranslator(&ours_);
        return language_ = kSourceLanguage;
    }
    QCoreApplication::installTranslator(&ours_);
    // Qt's catalogue is optional: without it the language still counts as chosen, and only Qt's
    // own texts stay untranslated.
    if (qt_.load(QStringLiteral("qtbase_") + name,
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qt_);
    return language_ = language;
}

bool Translations::loadOurs(const QString& language) {
    return ours_.load(kCataloguePrefix + language, kCatalogueFolder, QString(), kCatalogueSuffix);
}

void Translations::unload() {
    // Removing a translator that is not installed does nothing, so this also serves the first
    // use().
    QCoreApplication::removeTranslator(&qt_);
    QCoreApplication::removeTranslator(&ours_);
    language_ = kSourceLanguage;
}

std::vector<std::string> Translations::available() {
    std::vector<std::string> languages;
    const QStringList files =
        QDir(kCatalogueFolder).entryList({kCataloguePrefix + '*' + kCatalogueSuffix}, QDir::Files);
    for (const QString& file : files) {
        // Cuts the prefix and suffix off: "quorvane_ko.qm" has 14 characters, and 14 - 9 - 3
        // leaves the 2 of "ko".
        std::string language =
            file.mid(kCataloguePrefix.size(),
                     file.size() - kCataloguePrefix.size() - kCatalogueSuffix.size())
                .toStdString();
        if (language != kSourceLanguage)
            languages.push_back(std::move(language));
    }
    return languages;
}

std::vector<std::string> Translations::desktopLanguages() {
    std::vector<std::string> languages;
    for (const QString& tag : QLocale::system().uiLanguages())
        languages.push_back(tag.toStdString());
    return languages;
}

} // namespace platform
