/*
 * Draws a search result row in two passes: the style paints the item with its text removed, then a
 * text layout draws that text with bold ranges inside the line. The model supplies the row's kind
 * and the ranges through its own roles. Painting and size hint share one indent, so the width
 * asked for includes the shift.
 */
#include "browser/SearchResultsDelegate.h"

#include "browser/SearchResults.h"

#include <QApplication>
#include <QPainter>
#include <QTextLayout>

namespace {

SearchResults::Kind kindOf(const QModelIndex& index) {
    return SearchResults::Kind(index.data(SearchResults::kKindRole).toInt());
}

} // namespace

// Line rows and the row of more lines shift by two average characters: 14 pixels at a width of 7.
int SearchResultsDelegate::indentOf(const QModelIndex& index, const QStyleOptionViewItem& option) {
    return kindOf(index) == SearchResults::Kind::Note ? 0
                                                      : 2 * option.fontMetrics.averageCharWidth();
}

void SearchResultsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString text = item.text;
    // With the text left in, the style would draw it too, beneath the layout's.
    item.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

    QFont font = item.font;
    const SearchResults::Kind kind = kindOf(index);
    font.setBold(kind == SearchResults::Kind::Note);
    font.setItalic(kind == SearchResults::Kind::MoreLines);
    QTextLayout layout(text, font, painter->device());
    QList<QTextLayout::FormatRange> formats;
    const QList<int> bold = index.data(SearchResults::kBoldRole).value<QList<int>>();
    // Pairs of start and length in the display text: "12: foo bar" with "bar" matched gives 8, 3.
    // Rows of other kinds give an empty list.
    for (qsizetype i = 0; i + 1 < bold.size(); i += 2) {
        QTextLayout::FormatRange range;
        range.start = bold[i];
        range.length = bold[i + 1];
        range.format.setFontWeight(QFont::Bold);
        formats.append(range);
    }
    layout.setFormats(formats);
    layout.setTextOption(QTextOption(Qt::AlignLeft | Qt::AlignVCenter));
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(1e6); // one line; what does not fit is clipped at the row's end
    layout.endLayout();

    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget)
                           .adjusted(indentOf(index, option), 0, 0, 0);
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    // The line is laid out far wider than the row, so without the clip long text would run past
    // it.
    painter->setClipRect(area);
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    // Centres the line: a height of 14 in an area of 20 starts 3 down.
    const qreal top = area.top() + (area.height() - line.height()) / 2;
    layout.draw(painter, QPointF(area.left(), top));
    painter->restore();
}

QSize SearchResultsDelegate::sizeHint(const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.rwidth() += indentOf(index, option);
    return size;
}
