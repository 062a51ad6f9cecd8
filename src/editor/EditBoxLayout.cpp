/*
 * Confines layout work to one line when a change touches a single block whose layout was cleared
 * and its row count survives being laid out again; otherwise the base class does everything.
 */
#include "editor/EditBoxLayout.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

EditBoxLayout::EditBoxLayout(QTextDocument* document)
    : QPlainTextDocumentLayout(document), blockCount_(document->blockCount()) {}

// Only a line whose layout the change threw away is taken here; every other change is the plain
// layout's.
void EditBoxLayout::documentChanged(int from, int removed, int added) {
    const QTextDocument* doc = document();
    const QTextBlock block = doc->findBlock(from);
    // The last changed position is from + added - 1; with 0 and 0 that gives -1, hence the clamp.
    const bool oneLine = block.isValid() && doc->blockCount() == blockCount_ &&
                         block == doc->findBlock(std::max(0, from + added - 1));
    if (oneLine && block.layout()->lineCount() == 0 && block.lineCount() > 0) {
        const int rows = block.lineCount();
        ensureBlockLayout(block);
        if (block.lineCount() == rows) {
            emit updateBlock(block);
            return;
        }
        // The row count changed, so the lines below must move. The fresh layout is dropped again
        // to hand the base class the block as it came.
        block.layout()->clearLayout();
    }
    blockCount_ = doc->blockCount();
    QPlainTextDocumentLayout::documentChanged(from, removed, added);
}
