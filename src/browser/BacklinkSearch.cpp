#include "browser/BacklinkSearch.h"

#include "platform/Clock.h"
#include "platform/QtText.h"
#include "store/DocNode.h"
#include "viewer/Backlinks.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QProgressDialog>
#include <QWindow>

namespace {

// A slice ends after this long, or after this many notes, so that the window stays responsive.
constexpr uint32_t kSliceMs = 12;
constexpr size_t kNotesPerSlice = 512;

// What the user does with keys, pointer and the window manager; painting and timers go on.
bool isUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::InputMethod:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

} // namespace

BacklinkSearch::BacklinkSearch(QWidget& owner, DocTree& tree, const FontSet& fonts)
    : owner_(owner), tree_(tree), fonts_(fonts) {
    slices_.setSingleShot(true);
    slices_.setInterval(0);
    connect(&slices_, &QTimer::timeout, this, &BacklinkSearch::runSlice);
}

BacklinkSearch::~BacklinkSearch() = default;

std::optional<std::vector<DocNode*>> BacklinkSearch::run(const DocNode& target) {
    cancelled_ = false;
    startedAt_ = platform::Clock::tickCount();
    // Called on a reader thread: the slice runs on this object's thread.
    backlinks_ = std::make_unique<Backlinks>(tree_, target, fonts_, [this] {
        QMetaObject::invokeMethod(this, &BacklinkSearch::runSlice, Qt::QueuedConnection);
    });
    QEventLoop loop;
    loop_ = &loop;
    qApp->installEventFilter(this);
    slices_.start();
    loop.exec();
    qApp->removeEventFilter(this);
    loop_ = nullptr;
    delete progress_;
    progress_ = nullptr;
    std::optional<std::vector<DocNode*>> linking;
    if (!cancelled_ && !backlinks_->targetGone())
        linking = backlinks_->linking();
    backlinks_.reset();
    return linking;
}

// Decides what the readers have ready. When the next note is not, the slice ends and the
// reader that reads it starts the next slice.
void BacklinkSearch::runSlice() {
    if (!loop_ || cancelled_ || backlinks_->finished())
        return;
    const uint32_t sliceStart = platform::Clock::tickCount();
    for (;;) {
        Backlinks::Step step = backlinks_->advance(kNotesPerSlice);
        if (step == Backlinks::Step::Finished) {
            stop(false);
            return;
        }
        if (step == Backlinks::Step::Waiting)
            break;
        if (platform::Clock::tickCount() - sliceStart >= kSliceMs) {
            slices_.start();
            break;
        }
    }
    showProgress();
}

void BacklinkSearch::showProgress() {
    if (platform::Clock::tickCount() - startedAt_ < kProgressAfterMs)
        return;
    if (!progress_) {
        progress_ = new QProgressDialog(tr("Looking for the notes that link here..."), tr("Cancel"),
                                        0, int(backlinks_->total()), owner_.window());
        progress_->setWindowModality(Qt::WindowModal);
        progress_->setMinimumDuration(0);
        progress_->setAutoReset(false);
        progress_->setAutoClose(false);
        connect(progress_, &QProgressDialog::canceled, this, [this] { stop(true); });
        connect(progress_, &QDialog::rejected, this, [this] { stop(true); }); // Escape
        progress_->show();
    }
    progress_->setValue(int(backlinks_->decided()));
}

// The loop ends at its next turn, so a slice may still come: once cancelled, it does nothing.
void BacklinkSearch::stop(bool cancelled) {
    cancelled_ = cancelled_ || cancelled;
    slices_.stop();
    if (loop_)
        loop_->quit();
}

// Input to the owner's window waits, and Escape there stops the walk. Other windows are left
// alone: the progress dialog, and any question another part of the program asks meanwhile,
// which must be answerable or the walk's end would wait for it.
bool BacklinkSearch::eventFilter(QObject* watched, QEvent* event) {
    if (loop_ && isUserInput(event->type()) && isOwnersWindow(watched)) {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            stop(true);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

bool BacklinkSearch::isOwnersWindow(QObject* watched) const {
    QWidget* window = owner_.window();
    if (auto* widget = qobject_cast<QWidget*>(watched))
        return widget->window() == window;
    return watched == static_cast<QObject*>(window->windowHandle());
}
