#include "viewer/QtLineBreaks.h"

#include <QStringView>
#include <QTextBoundaryFinder>

void QtLineBreaks::find(std::u16string_view text, std::vector<int>& offsets) const {
    if (text.size() < 2)
        return;
    // One byte of attributes per unit and one for the end, so the finder allocates nothing.
    attributes_.resize(text.size() + 1);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, QStringView(text.data(), text.size()),
                               attributes_.data(), qsizetype(attributes_.size()));
    const qsizetype end = qsizetype(text.size());
    for (qsizetype at = finder.toNextBoundary(); at > 0 && at < end; at = finder.toNextBoundary())
        offsets.push_back(int(at));
}
