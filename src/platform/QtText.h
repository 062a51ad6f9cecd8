#pragma once

#include <QString>

#include <string_view>

// QString and the program's UTF-16 text hold the same units; this copies them across unchanged.
namespace platform {

inline QString toQString(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
}

inline std::u16string toU16String(const QString& text) {
    return text.toStdU16String();
}

} // namespace platform
