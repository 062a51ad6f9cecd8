#pragma once

#include "browser/DocumentWalk.h"

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class FolderBrowser;
class QTreeWidgetItem;
template <class Verdict> class ReadAhead;

// One run of the search through all notes: the walk from an item to the first note that holds
// the text, or to the end of the tree. It never holds the window up: the walk goes on in slices
// from the event loop, a window of notes ahead of it is read on worker threads, and the
// verdicts are taken in walk order, so the hit is the one a walk reading note after note would
// find. Escape in the window stops it.
//
// The walk holds tree items: whoever removes items stops the search first.
class DocumentSearch : public QObject {
public:
    using Direction = DocumentWalk::Direction;

    // After this long the search reports its progress.
    static constexpr uint32_t kProgressAfterMs = 500;

    // keyWindow is the window whose Escape stops the search.
    DocumentSearch(const FolderBrowser& pane, QWidget& keyWindow);
    ~DocumentSearch() override;

    // Called when a run ends by itself: with the note item that holds the text, or nullptr when
    // the walk reached its end. The search is no longer running when it is called.
    std::function<void(QTreeWidgetItem* hit)> finished;
    // Called while a run that has lasted kProgressAfterMs goes on: notes tested, notes in all.
    std::function<void(int tested, int total)> progress;
    // Called whenever a run ends, by itself, by stop() or by Escape.
    std::function<void()> ended;

    // Stops a running search and starts one from the item (which is not tested itself).
    void start(QTreeWidgetItem* from, Direction direction, std::u16string text);
    void stop();
    bool running() const { return readAhead_ != nullptr; }

    // One slice of the walk; the event loop runs them, a test may too.
    void runSlice();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void queueNotes();
    void reportProgress();
    int notesLeftInWalk() const;
    void end();

    const FolderBrowser& pane_;
    QTimer slices_;
    std::optional<DocumentWalk> walk_;
    bool walkEnded_ = false;
    std::deque<QTreeWidgetItem*> queued_;        // read ahead, in walk order, verdicts not used yet
    std::deque<bool> verdicts_;                  // taken from the readers for the first of queued_
    std::unique_ptr<ReadAhead<bool>> readAhead_; // whether each note holds the text
    uint32_t startedAt_ = 0;
    int tested_ = 0;
    std::optional<int> total_; // counted once progress is first shown
};
