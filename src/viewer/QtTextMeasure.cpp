#include "viewer/QtTextMeasure.h"

#include <QFontMetrics>
#include <QString>
#include <algorithm>
#include <cmath>

namespace {

constexpr size_t kUnits = 0x10000;
// Sums of advances are compared with this much slack, so that rounding in the sums never
// turns a run that fits into one that does not.
constexpr qreal kSlack = 1.0 / 64;

bool isHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool isLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

} // namespace

QtTextMeasure::StyleMetrics::StyleMetrics(const QFont& font) : metrics(font) {
    QFontMetrics whole(font);
    lineHeight = std::max(whole.height(), whole.lineSpacing());
    ascent = whole.ascent();
}

QtTextMeasure::QtTextMeasure(const StyleFonts& fonts) {
    styles_.reserve(FontSet::kStyleCount);
    for (int i = 0; i < FontSet::kStyleCount; ++i)
        styles_.emplace_back(fonts.fontAt(i));
}

int QtTextMeasure::lineHeight(const TextStyle& style) const {
    return styles_[size_t(style.index)].lineHeight;
}

int QtTextMeasure::ascent(const TextStyle& style) const {
    return styles_[size_t(style.index)].ascent;
}

qreal QtTextMeasure::advance(const StyleMetrics& m, std::u16string_view run, size_t i,
                             size_t& units) const {
    char16_t c = run[i];
    if (isHighSurrogate(c) && i + 1 < run.size() && isLowSurrogate(run[i + 1])) {
        units = 2;
        return m.metrics.horizontalAdvance(QString::fromUtf16(run.data() + i, 2));
    }
    units = 1;
    if (m.advances.empty())
        m.advances.assign(kUnits, -1.0f);
    float& known = m.advances[c];
    if (known < 0)
        known = float(m.metrics.horizontalAdvance(QChar(c)));
    return known;
}

int QtTextMeasure::fitCount(const TextStyle& style, std::u16string_view run, int maxWidth) const {
    const StyleMetrics& m = styles_[size_t(style.index)];
    qreal sum = 0;
    size_t i = 0;
    while (i < run.size()) {
        size_t units = 1;
        sum += advance(m, run, i, units);
        if (sum > maxWidth + kSlack)
            break;
        i += units;
    }
    return int(i);
}

int QtTextMeasure::width(const TextStyle& style, std::u16string_view run) const {
    const StyleMetrics& m = styles_[size_t(style.index)];
    qreal sum = 0;
    for (size_t i = 0; i < run.size();) {
        size_t units = 1;
        sum += advance(m, run, i, units);
        i += units;
    }
    return int(std::ceil(sum - kSlack));
}
