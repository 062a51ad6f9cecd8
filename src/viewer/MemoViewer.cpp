#include "viewer/MemoViewer.h"

#include "notefile/DocBuffer.h"
#include "platform/Clock.h"
#include "platform/ControlId.h"
#include "platform/MessageBox.h"
#include "platform/Screen.h"
#include "resources/Captions.h"
#include "resources/ResourceIds.h"
#include "settings/Config.h"
#include "shell/Shell.h"
#include "store/DocNode.h"
#include "store/DocTree.h"
#include "viewer/FontSet.h"
#include "viewer/MemoViewerOwner.h"
#include "viewer/QtTextMeasure.h"
#include "viewer/StyleFonts.h"
#include "viewer/ViewerScroll.h"
#include "viewer/WikiLink.h"
#include "viewer/WikiPainter.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

constexpr int kFrame = 1;              // the window's thin border
constexpr int kSlideIntervalMs = 17;   // one animation step
constexpr int kWheelAnglePerLine = 40; // a notch (120) is three lines

int codeForKey(int key) {
    switch (key) {
    case Qt::Key_PageUp:
        return SB_PAGEUP;
    case Qt::Key_PageDown:
        return SB_PAGEDOWN;
    case Qt::Key_End:
        return SB_BOTTOM;
    case Qt::Key_Home:
        return SB_TOP;
    case Qt::Key_Up:
        return SB_LINEUP;
    case Qt::Key_Down:
        return SB_LINEDOWN;
    default:
        return -1;
    }
}

// Whether a link's rectangle holds the document point, its right and bottom edges included.
bool contains(const WikiLink& link, int x, int y) {
    return x >= link.left && x <= link.right && y >= link.top && y <= link.bottom;
}

} // namespace

// The fonts and the painter, made at the first paint: the fonts are built after the viewers.
struct MemoViewer::Painting {
    Painting(const FontSet& fontSet, const Config& config)
        : fonts(fontSet), measure(fonts), painter(config, fonts, measure, platform::logicalDpiX()) {
    }

    StyleFonts fonts;
    QtTextMeasure measure;
    WikiPainter painter;
};

MemoViewer::MemoViewer(Shell& shell, QWidget* parent, const FontSet& fonts)
    : QWidget(parent), PaneWindow(static_cast<QWidget&>(*this)), shell_(shell), fonts_(fonts),
      scrollBar_(new QScrollBar(Qt::Vertical, this)) {
    platform::setControlId(this, res::IDC_VIEWER);
    setAttribute(Qt::WA_OpaquePaintEvent); // every paint fills what it is given
    setFocusPolicy(Qt::StrongFocus);
    scrollBar_->setFocusPolicy(Qt::NoFocus);
    scrollBar_->setSingleStep(kScrollLine);
    scrollBar_->setRange(0, 0);
    // The bar's own moves (arrows, page clicks, the thumb) arrive as its value.
    connect(scrollBar_, &QScrollBar::valueChanged, this,
            [this](int value) { onVScroll(SB_THUMBTRACK, value); });
}

MemoViewer::~MemoViewer() {
    if (tree_)
        tree_->removeListener(this);
}

void MemoViewer::init(Config& config, DocTree& tree, DocBuffer& document) {
    PaneWindow::init(config, tree, document);
    tree.addListener(this);
}

void MemoViewer::setEditorView(MemoViewerOwner& owner) {
    owner_ = &owner;
}

void MemoViewer::refresh() {
    pen_.resetPositions();
    text_ = document_->text();
    layoutValid_[document_->slot()] = false;
    update();
}

QRect MemoViewer::textArea() const {
    QRect inside = rect().adjusted(kFrame, kFrame, -kFrame, -kFrame);
    inside.setRight(inside.right() - scrollBar_->sizeHint().width());
    return inside;
}

bool MemoViewer::timerActive(int id) const {
    return const_cast<MemoViewer*>(this)->timerFor(id)->isActive();
}

QBasicTimer* MemoViewer::timerFor(int id) {
    switch (id) {
    case res::IDT_SCROLL:
        return &scrollTimer_;
    case res::IDT_SLIDE_FROM_LEFT:
        return &slideFromLeftTimer_;
    case res::IDT_SLIDE_FROM_RIGHT:
        return &slideFromRightTimer_;
    default:
        return nullptr;
    }
}

MemoViewer::Painting& MemoViewer::painting() {
    if (!painting_)
        painting_ = std::make_unique<Painting>(fonts_, *config_);
    return *painting_;
}

// Painting draws the frame, then the current page at the slide's offset and, while a note
// change slides, the old page beside it. Outside an animation only the band asked for is drawn,
// which is what a scroll step leaves to paint.
void MemoViewer::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    QRect area = textArea();
    QRect dirty = event->rect() & area;
    if (dirty.isEmpty())
        return;
    painter.fillRect(dirty, Qt::white);
    if (!text_)
        return;
    painter.setClipRect(dirty);
    painter.translate(area.topLeft());
    QRect band = dirty.translated(-area.topLeft());

    uint8_t current = document_->slot();
    bool sliding = config_->ChangeAnimation && owner_ && owner_->animating;
    if (sliding)
        paintPage(painter, uint8_t(1 - current), slide_.progress, band);
    bool wasValid = layoutValid_[current];
    int wasAt = scroll_.position;
    paintPage(painter, current, slide_.offset, band);
    syncScrollBar();
    // A full layout may have moved the text (to the anchor, or up to the new end): what lies
    // outside the band was painted at the old place.
    if ((!wasValid || wasAt != scroll_.position) && band != area.translated(-area.topLeft()))
        update(area);
    endSlideIfArrived();
}

void MemoViewer::paintPage(QPainter& painter, uint8_t slot, int x, const QRect& band) {
    WikiDoc& doc = document_->wikiDoc(slot);
    bool& valid = layoutValid_[slot];
    // Both viewers lay out the buffer's documents: one parsed anew since has no line index.
    if (doc.root() && doc.lines().empty())
        valid = false;
    Painting& p = painting();
    int clientWidth = textArea().width();
    bool current = slot == document_->slot();
    painter.save();
    painter.translate(x, 0);
    if (current && valid && x == 0) {
        // Only the band: drawn as a view of its own height at its place in the document.
        ScrollState at{scroll_.position + band.top(), scroll_.maximum};
        painter.translate(0, band.top());
        p.painter.renderSlot(painter, doc, valid, at,
                             PassView{width(), band.height(), anchor_, false}, clientWidth);
    } else if (current) {
        p.painter.renderSlot(painter, doc, valid, scroll_,
                             PassView{width(), height(), anchor_, true}, clientWidth);
    } else {
        ScrollState at = scroll_; // the old page keeps the bar's position; the bar is the new one's
        p.painter.renderSlot(painter, doc, valid, at, PassView{width(), height(), anchor_, false},
                             clientWidth);
    }
    painter.restore();
}

void MemoViewer::endSlideIfArrived() {
    if (slide_.offset != 0)
        return;
    slideFromLeftTimer_.stop();
    slideFromRightTimer_.stop();
    slide_.finish();
    if (owner_)
        owner_->animating = false;
}

void MemoViewer::syncScrollBar() {
    QSignalBlocker quiet(scrollBar_);
    scrollBar_->setRange(0, scroll_.maximum);
    scrollBar_->setPageStep(std::max(1, height()));
    scrollBar_->setValue(scroll_.position);
}

void MemoViewer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    int barWidth = scrollBar_->sizeHint().width();
    scrollBar_->setGeometry(width() - kFrame - barWidth, kFrame, barWidth,
                            std::max(0, height() - 2 * kFrame));
    if (!document_)
        return;
    uint8_t slot = document_->slot();
    if (event->size().width() != event->oldSize().width()) {
        layoutValid_[slot] = false;
        update();
    } else if (layoutValid_[slot]) {
        // Only the height changed: the layout stays, the range follows the new height.
        scroll_.maximum = scrollMaximum(documentBottom(document_->wikiDoc()), height());
        scroll_.position = std::min(scroll_.position, scroll_.maximum);
        syncScrollBar();
    }
}

// Both viewers lay out the same documents at their own widths, so a viewer coming into view
// lays its slots out again rather than trust rectangles the other one may have written.
void MemoViewer::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    layoutValid_ = {};
    pressSeen_ = false;
}

// A hidden viewer paints nothing, so nothing would end a slide or a coast it left running.
void MemoViewer::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    pressSeen_ = false;
    penDown_ = false;
    scrollTimer_.stop();
    slide_.offset = 0;
    endSlideIfArrived();
}

bool MemoViewer::onKey(int key) {
    int code = codeForKey(key);
    if (code < 0)
        return false;
    onVScroll(code);
    return true;
}

void MemoViewer::onVScroll(int code, int track) {
    scrollTo(scrollTarget(code, scroll_.position, scroll_.maximum, height(), track));
}

void MemoViewer::scrollTo(int position) {
    position = std::clamp(position, 0, scroll_.maximum);
    int moved = scroll_.position - position;
    if (moved == 0)
        return;
    scroll_.position = position;
    syncScrollBar();
    QRect area = textArea();
    if (std::abs(moved) < area.height())
        scroll(0, moved, area);
    else
        update(area);
}

// The text follows the pen: moving it down shows earlier text. Reaching either end stops the
// coasting.
void MemoViewer::scrollBy(int velocity) {
    int target = scroll_.position - velocity;
    if (target <= 0 || target >= scroll_.maximum)
        pen_.stopCoasting();
    scrollTo(target);
}

QPoint MemoViewer::clientPos(const QPointF& widgetPos) const {
    return widgetPos.toPoint() - textArea().topLeft();
}

QRect MemoViewer::clientToWidget(const WikiLink& link) const {
    QRect box(link.left, link.top - scroll_.position, link.right - link.left + 1,
              link.bottom - link.top + 1);
    return box.translated(textArea().topLeft());
}

WikiLink* MemoViewer::linkAt(QPoint pos) const {
    int y = pos.y() + scroll_.position;
    for (WikiLink* link = document_->firstLink(); link; link = link->nextLink) {
        if (contains(*link, pos.x(), y))
            return link;
    }
    return nullptr;
}

// Any pressed link of the note is the tapped one, however many links come before it.
WikiLink* MemoViewer::takePressedLink() {
    for (WikiLink* link = document_->firstLink(); link; link = link->nextLink) {
        if (link->pressed) {
            link->pressed = 0;
            update(clientToWidget(*link));
            return link;
        }
    }
    return nullptr;
}

void MemoViewer::onPenDown(QPoint pos) {
    scrollTimer_.stop();
    pen_.down(pos.x(), pos.y(), platform::Clock::tickCount());
    penDown_ = true;
    scrollTimer_.start(PenTrack::timerInterval(config_->ScrollInterval), this);
    if (!editorView() || !text_)
        return;
    if (WikiLink* link = linkAt(pos)) {
        link->pressed = 1;
        update(clientToWidget(*link));
    }
}

void MemoViewer::onPenMove(QPoint pos) {
    pen_.moveTo(pos.x(), pos.y());
}

void MemoViewer::onPenUp() {
    penDown_ = false;
    PenTrack::Release release =
        pen_.up(platform::Clock::tickCount(), editorView(), textArea().width());
    WikiLink* tapped = text_ ? takePressedLink() : nullptr;
    switch (release) {
    case PenTrack::Release::Tap:
        scrollTimer_.stop();
        if (!editorView())
            openPreviewedNote();
        else if (tapped && !owner_->animating)
            followLink(*tapped);
        break;
    case PenTrack::Release::SwipeToNext:
    case PenTrack::Release::SwipeToPrevious:
        scrollTimer_.stop();
        if (!owner_->animating)
            swipe(release);
        break;
    case PenTrack::Release::Drag:
        break; // the scroll timer keeps the text coasting
    }
}

void MemoViewer::openPreviewedNote() {
    if (!currentNote_)
        return;
    DocHistory& history = document_->history;
    history.clear();
    history.push(currentNote_);
    currentNote_ = history.forward();
    shell_.onOpenFile(currentNote_, config_->AlwaysOpenEditor != 0);
}

// Opening a note re-parses the buffer, so nothing of the link is used after the owner's move.
void MemoViewer::followLink(WikiLink& link) {
    DocHistory& history = document_->history;
    if (link.targetNode) {
        history.push(link.targetNode);
        owner_->moveNextDocument();
        return;
    }
    std::u16string target(link.target);
    // Taken before the question, whose wait may take the note away from the tree: the new note
    // still goes where the link leads from.
    const DocNode* selected = tree_->selected;
    const std::u16string base = selected && selected->parent ? selected->parent->treePath() : u"";
    int answer = platform::messageBox(this, platform::translated(kCreateMissingNote, {target}),
                                      res::kCaptionWarning,
                                      platform::MB_OKCANCEL | platform::MB_ICONWARNING);
    if (answer != platform::IDOK)
        return;
    DocNode* made = owner_->createFileByPath(base, target);
    if (!made) {
        platform::messageBox(this, platform::translated(kCreateFailed), res::kCaptionError,
                             platform::MB_OK | platform::MB_ICONERROR);
        return;
    }
    history.push(made);
    owner_->moveNextDocument();
}

void MemoViewer::swipe(PenTrack::Release direction) {
    bool toNext = direction == PenTrack::Release::SwipeToNext;
    bool moved = toNext ? owner_->moveNextDocument() : owner_->movePrevDocument();
    if (!moved)
        platform::messageBox(this,
                             platform::translated(toNext ? MemoViewerOwner::kNoNextNote
                                                         : MemoViewerOwner::kNoPreviousNote),
                             res::kCaptionInformation,
                             platform::MB_OK | platform::MB_ICONINFORMATION);
}

void MemoViewer::onTimer(int id) {
    switch (id) {
    case res::IDT_SCROLL:
        switch (pen_.onScrollTimer(platform::Clock::tickCount(), config_->ScrollDecrease)) {
        case PenTrack::Tick::LongPress: {
            scrollTimer_.stop();
            // Nothing here takes the context menu; whoever holds the viewer may.
            QPoint at = QPoint(pen_.penX(), pen_.penY()) + textArea().topLeft();
            QApplication::postEvent(
                this, new QContextMenuEvent(QContextMenuEvent::Mouse, at, mapToGlobal(at)));
            break;
        }
        case PenTrack::Tick::Scroll:
            scrollBy(pen_.velocity());
            break;
        case PenTrack::Tick::Stop:
            scrollTimer_.stop();
            break;
        case PenTrack::Tick::Nothing:
            break;
        }
        break;
    case res::IDT_SLIDE_FROM_LEFT:
        slide_.stepFromLeft(width());
        update();
        break;
    case res::IDT_SLIDE_FROM_RIGHT:
        slide_.stepFromRight(width());
        update();
        break;
    default:
        break;
    }
}

void MemoViewer::slideInFromLeft() {
    if (!owner_)
        return;
    slide_.startFromLeft(textArea().width());
    startSlide(slideFromLeftTimer_);
}

void MemoViewer::slideInFromRight() {
    if (!owner_)
        return;
    slide_.startFromRight(textArea().width());
    startSlide(slideFromRightTimer_);
}

void MemoViewer::startSlide(QBasicTimer& timer) {
    owner_->animating = true;
    timer.start(kSlideIntervalMs, this);
}

void MemoViewer::subtreeWillBeDestroyed(const DocNode* top) {
    if (currentNote_ && currentNote_->isInside(top))
        currentNote_ = nullptr;
    for (uint8_t slot : {0, 1}) {
        for (WikiLink* link = document_->wikiDoc(slot).firstLink(); link; link = link->nextLink) {
            if (link->targetNode && link->targetNode->isInside(top))
                link->targetNode = nullptr;
        }
    }
}

void MemoViewer::keyPressEvent(QKeyEvent* event) {
    if (!onKey(event->key()))
        QWidget::keyPressEvent(event);
}

// The mouse's back and forward buttons are the editor's viewer's swipes to the right and to
// the left.
void MemoViewer::mousePressEvent(QMouseEvent* event) {
    if (editorView() &&
        (event->button() == Qt::BackButton || event->button() == Qt::ForwardButton)) {
        if (!owner_->animating)
            swipe(event->button() == Qt::BackButton ? PenTrack::Release::SwipeToPrevious
                                                    : PenTrack::Release::SwipeToNext);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    pressSeen_ = true;
    onPenDown(clientPos(event->position()));
}

// The second press of a double click whose first press went elsewhere (the preview whose tap
// brought this viewer up) is no press of this viewer's.
void MemoViewer::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressSeen_)
        return;
    onPenDown(clientPos(event->position()));
}

void MemoViewer::mouseMoveEvent(QMouseEvent* event) {
    if (penDown_)
        onPenMove(clientPos(event->position()));
}

void MemoViewer::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !penDown_)
        return QWidget::mouseReleaseEvent(event);
    onPenMove(clientPos(event->position()));
    onPenUp();
}

void MemoViewer::wheelEvent(QWheelEvent* event) {
    wheelAngle_ += event->angleDelta().y();
    int lines = wheelAngle_ / kWheelAnglePerLine;
    wheelAngle_ -= lines * kWheelAnglePerLine;
    for (int i = 0; i < std::abs(lines); ++i)
        onVScroll(lines > 0 ? SB_LINEUP : SB_LINEDOWN);
    event->accept();
}

void MemoViewer::timerEvent(QTimerEvent* event) {
    for (int id : {res::IDT_SCROLL, res::IDT_SLIDE_FROM_LEFT, res::IDT_SLIDE_FROM_RIGHT}) {
        if (timerFor(id)->timerId() == event->timerId()) {
            onTimer(id);
            return;
        }
    }
    QWidget::timerEvent(event);
}
