#pragma once

#include "browser/NoteRanking.h"

#include <QDialog>

#include <cstddef>

class DocTree;
class QLineEdit;
class QListWidget;
struct DocNode;

// "Go to note": a small modal popup with a field and, as the user types, the notes whose tree
// path the text may mean, best first (NoteRanking), ranked anew at each keystroke. Up, Down,
// Page Up and Page Down choose in the list while the field keeps the keyboard; Enter (or a
// double click) takes the chosen note, Escape none.
class GoToNoteDialog : public QDialog {
    Q_OBJECT

public:
    // The most notes the list shows.
    static constexpr size_t kShown = 50;

    GoToNoteDialog(QWidget* owner, DocTree& tree);

    // Runs the popup: the note chosen, looked up again once the popup is closed (the tree may
    // have changed meanwhile), or nullptr.
    DocNode* choose();

    QLineEdit* field() const { return field_; }
    QListWidget* list() const { return list_; }
    // Lists the notes for the field's text (its textEdited).
    void rank();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DocTree& tree_;
    NoteRanking ranking_;
    QLineEdit* field_;
    QListWidget* list_;
};
