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

std::u16string fromCatalogues(const UserText& text) {
    const QByteArray source = QString::fromStdU16String(std::u16string(text.source)).toUtf8();
    return QCoreApplication::translate(text.context, source.constData(), text.disambiguation)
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
    if (language == kSourceLanguage ||
        !ours_.load(kCataloguePrefix + name, kCatalogueFolder, QString(), kCatalogueSuffix))
        return language_ = kSourceLanguage;
    QCoreApplication::installTranslator(&ours_);
    if (qt_.load(QStringLiteral("qtbase_") + name,
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qt_);
    return language_ = language;
}

void Translations::unload() {
    QCoreApplication::removeTranslator(&qt_);
    QCoreApplication::removeTranslator(&ours_);
    language_ = kSourceLanguage;
}

std::vector<std::string> Translations::available() {
    std::vector<std::string> languages;
    const QStringList files =
        QDir(kCatalogueFolder).entryList({kCataloguePrefix + '*' + kCatalogueSuffix}, QDir::Files);
    for (const QString& file : files)
        languages.push_back(
            file.mid(kCataloguePrefix.size(),
                     file.size() - kCataloguePrefix.size() - kCatalogueSuffix.size())
                .toStdString());
    return languages;
}

std::vector<std::string> Translations::desktopLanguages() {
    std::vector<std::string> languages;
    for (const QString& tag : QLocale::system().uiLanguages())
        languages.push_back(tag.toStdString());
    return languages;
}

} // namespace platform
