#pragma once

#include <QPlainTextDocumentLayout>

// The edit box's text layout. A line whose colours change (the markup's, set on its layout)
// keeps its place and height; the plain layout then lays out and repaints the whole document, as
// if the line could have moved. Here a change inside one line whose number of rows stays the
// same lays out and repaints that line alone, so a keystroke in a long note stays cheap.
class EditBoxLayout : public QPlainTextDocumentLayout {
    Q_OBJECT

public:
    explicit EditBoxLayout(QTextDocument* document);

protected:
    void documentChanged(int from, int removed, int added) override;

private:
    int blockCount_; // as of the last change
};
