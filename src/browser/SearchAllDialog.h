#pragma once

#include "browser/FoundPlace.h"
#include "browser/TextMatcher.h"

#include <QDialog>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class DocTree;
class NoteSearch;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class SearchResults;
struct DocNode;

// "Search all notes": a text field with Match case and Whole words, and the list of every note
// holding the text with its matching lines, filled as the search goes on (SearchResults). The
// search starts once typing has paused for kPauseMs (Enter starts it at once), and a change of
// the text or the options drops the search under way; Escape stops a search, and Escape when
// none runs, or closing, closes the dialog, which stops it too.
//
// The notes are read on reader threads (NoteSearch) and the finds come into the list in small
// batches from the event loop, so the window never waits for the search. Activating a row opens
// its note through `open`, with the place to select: a note's row its first match, a line's row
// that line's first match.
class SearchAllDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr uint32_t kPauseMs = 200;
    // Lines kept in the list over a whole search, per note, and the bytes of one line kept
    // around its first match; the counts always cover every match.
    static constexpr size_t kMaxLinesKept = 20000;
    static constexpr size_t kMaxLinesPerNote = 100;
    static constexpr size_t kMaxLineBytes = 120;

    using Open = std::function<void(DocNode* note, const TextMatcher& matcher, FoundPlace place)>;

    // The tree must outlive the dialog.
    SearchAllDialog(QWidget* owner, DocTree& tree, Open open);
    ~SearchAllDialog() override;

    // Shows the dialog with the keyboard in its field. A text given replaces the field's and is
    // searched at once.
    void showFor(std::optional<std::u16string> text = std::nullopt);
    // The pause timer's tick: starts the search once typing has paused kPauseMs by the clock,
    // else waits for the rest.
    void onPauseTimer();
    // Starts the search for the field's text with the options, dropping what the list showed.
    void startSearch();
    // One slice of a running search; the event loop runs them, a test may too.
    void runSlice();
    // Stops a running search; the list keeps what was found so far.
    void stopSearch();
    bool searching() const { return search_ != nullptr; }
    // Opens the note of the row as activating it does.
    void activateRow(int row);

    QLineEdit* field() const { return field_; }
    QCheckBox* matchCase() const { return matchCase_; }
    QCheckBox* wholeWords() const { return wholeWords_; }
    QListView* list() const { return list_; }
    QLabel* status() const { return status_; }
    SearchResults* results() const { return results_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void edited();
    void showStatus();
    static QString matchesText(size_t matches, size_t notes);
    void endSearch();

    DocTree& tree_;
    const Open open_;
    QLineEdit* field_;
    QCheckBox* matchCase_;
    QCheckBox* wholeWords_;
    QListView* list_;
    QLabel* status_;
    SearchResults* results_;
    QTimer pause_;
    QTimer slices_;
    uint32_t editedAt_ = 0;
    uint32_t statusShownAt_ = 0;
    std::unique_ptr<NoteSearch> search_;
    // The matcher of the search the list shows, and what it came to.
    std::optional<TextMatcher> shownMatcher_;
    bool stopped_ = false;
    size_t decided_ = 0, total_ = 0, notesWithMatches_ = 0, matchCount_ = 0;
    size_t encryptedSkipped_ = 0, tooLarge_ = 0, unreadable_ = 0, passwordUntried_ = 0;
};
