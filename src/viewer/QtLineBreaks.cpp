#include "viewer/QtLineBreaks.h"

#include "viewer/LineBreakTable.h"

#include <QStringView>
#include <QTextBoundaryFinder>

#include <algorithm>

void QtLineBreaks::setText(std::u16string_view text) {
    text_ = text;
    found_ = false;
}

int QtLineBreaks::lastBreak(int from, int reach) {
    if (std::optional<int> plain = lineBreakTable::lastBreak(text_, from, reach))
        return *plain;
    if (!found_)
        findAll();
    auto after = std::upper_bound(breaks_.begin(), breaks_.end(), reach);
    return after == breaks_.begin() || *(after - 1) <= from ? -1 : *(after - 1);
}

// The table reads nothing before from - 1 nor past reach, so the part tells it all.
std::optional<int> QtLineBreaks::lastBreakIn(std::u16string_view part, int from, int reach) {
    return lineBreakTable::lastBreak(part, from, reach);
}

void QtLineBreaks::findAll() {
    breaks_.clear();
    found_ = true;
    if (text_.size() < 2)
        return;
    // One byte of attributes per unit and one for the end, so the finder allocates nothing.
    attributes_.resize(text_.size() + 1);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, QStringView(text_.data(), text_.size()),
                               attributes_.data(), qsizetype(attributes_.size()));
    const qsizetype end = qsizetype(text_.size());
    for (qsizetype at = finder.toNextBoundary(); at > 0 && at < end; at = finder.toNextBoundary())
        breaks_.push_back(int(at));
}
