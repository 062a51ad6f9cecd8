#pragma once

#include <QStyledItemDelegate>

// Paints the rows of Search all notes: a note's row in bold, its lines indented below it with
// the matches in bold, the row of more lines in italics.
class SearchResultsDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    static int indentOf(const QModelIndex& index, const QStyleOptionViewItem& option);
};
