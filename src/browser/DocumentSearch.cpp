#include "browser/DocumentSearch.h"

#include "browser/FolderBrowser.h"
#include "notefile/ReadAhead.h"
#include "notefile/SearchText.h"
#include "platform/Clock.h"
#include "store/DocNode.h"

#include <QKeyEvent>

namespace {

// A slice ends after this long, or after this many notes, so that the window stays responsive
// even when every verdict is ready at once.
constexpr uint32_t kSliceMs = 12;
constexpr int kNotesPerSlice = 512;
// Notes read ahead of the walk's verdicts: enough to keep every reader busy, few enough that a
// hit near the start costs next to nothing.
constexpr size_t kReadAheadNotes = 256;

} // namespace

DocumentSearch::DocumentSearch(const FolderBrowser& pane, QWidget& keyWindow) : pane_(pane) {
    slices_.setSingleShot(true);
    slices_.setInterval(0);
    connect(&slices_, &QTimer::timeout, this, &DocumentSearch::runSlice);
    keyWindow.installEventFilter(this);
}

DocumentSearch::~DocumentSearch() = default;

void DocumentSearch::start(QTreeWidgetItem* from, Direction direction, std::u16string text) {
    stop();
    walk_.emplace(pane_, from, direction, true);
    walkEnded_ = false;
    tested_ = 0;
    total_.reset();
    startedAt_ = platform::Clock::tickCount();
    // Called on a reader thread: the slice runs on this object's thread.
    auto holdsText = [searched = SearchText(std::move(text))](const std::u16string& path) {
        return searched.foundInNote(path);
    };
    readAhead_ = std::make_unique<ReadAhead<bool>>(holdsText, defaultReadAheadThreads(), [this] {
        QMetaObject::invokeMethod(this, &DocumentSearch::runSlice, Qt::QueuedConnection);
    });
    slices_.start();
}

void DocumentSearch::stop() {
    if (running())
        end();
}

// Takes the verdicts that are ready, in walk order. When the next one is not, the slice ends
// and the reader that reads it starts the next slice.
void DocumentSearch::runSlice() {
    if (!running())
        return;
    uint32_t sliceStart = platform::Clock::tickCount();
    for (int taken = 0;; ++taken) {
        queueNotes();
        if (queued_.empty() && walkEnded_) {
            end();
            if (finished)
                finished(nullptr);
            return;
        }
        if (taken == kNotesPerSlice || platform::Clock::tickCount() - sliceStart >= kSliceMs) {
            slices_.start();
            break;
        }
        if (verdicts_.empty() && readAhead_->takeReady(verdicts_) == 0)
            break;
        bool found = verdicts_.front();
        verdicts_.pop_front();
        QTreeWidgetItem* item = queued_.front();
        queued_.pop_front();
        ++tested_;
        if (found) {
            end();
            if (finished)
                finished(item);
            return;
        }
    }
    reportProgress();
}

// Tops the notes read ahead up to a full window, in one batch for the readers.
void DocumentSearch::queueNotes() {
    if (walkEnded_ || queued_.size() >= kReadAheadNotes / 2)
        return;
    std::vector<std::u16string> paths;
    while (queued_.size() < kReadAheadNotes) {
        QTreeWidgetItem* item = walk_->next();
        if (!item) {
            walkEnded_ = true;
            break;
        }
        queued_.push_back(item);
        paths.push_back(pane_.nodeOf(item)->fullPath());
    }
    readAhead_->add(std::move(paths));
}

void DocumentSearch::reportProgress() {
    if (!progress || platform::Clock::tickCount() - startedAt_ < kProgressAfterMs)
        return;
    if (!total_)
        total_ = tested_ + int(queued_.size()) + notesLeftInWalk();
    progress(tested_, *total_);
}

// Counted on a copy, so the walk itself keeps its place.
int DocumentSearch::notesLeftInWalk() const {
    if (walkEnded_)
        return 0;
    DocumentWalk rest = *walk_;
    int left = 0;
    while (rest.next())
        ++left;
    return left;
}

void DocumentSearch::end() {
    slices_.stop();
    readAhead_.reset();
    walk_.reset();
    queued_.clear();
    verdicts_.clear();
    if (ended)
        ended();
}

bool DocumentSearch::eventFilter(QObject* watched, QEvent* event) {
    if (running() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        stop();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
