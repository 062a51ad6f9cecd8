#pragma once

#include "browser/PaneWindow.h"
#include "platform/UserText.h"
#include "store/DocTreeListener.h"
#include "viewer/PageSlide.h"
#include "viewer/PenTrack.h"
#include "viewer/ViewPass.h"

#include <QBasicTimer>
#include <QWidget>

#include <array>
#include <memory>

class FontSet;
class MemoViewerOwner;
class QScrollBar;
class Shell;
class WikiLink;
struct DocNode;

// The viewer control: the current slot of the shared document buffer rendered, scrolled by its
// scroll bar, the keys, the wheel and the pen (a drag moves the text with the pen and a fast one
// coasts on after the pen is lifted). There are two: the browser's preview, where a tap opens
// the previewed note, and the editor's viewer, where a tap on a link opens the linked note
// (offering to create it when it is missing), a sideways swipe moves through the history and a
// change of note slides the old page out and the new one in.
//
// Whoever changes the buffer's text parses it and then calls refresh(); the next paint lays the
// note out (from the top, or from the anchor) and later paints reuse that layout until the text
// or the viewer's width changes. Scrolling moves the painted pixels and paints only the band
// that comes into view.
class MemoViewer : public QWidget, public PaneWindow, public DocTreeListener {
    Q_OBJECT

public:
    // The question when a tapped link names no note (%1 is the link's target), and the report
    // when the note could not be made.
    static constexpr platform::UserText kCreateMissingNote =
        QV_TRANSLATE_NOOP("MemoViewer", "There is no note “%1”. Create it?");
    static constexpr platform::UserText kCreateFailed =
        QV_TRANSLATE_NOOP("MemoViewer", "The note could not be created.");

    MemoViewer(Shell& shell, QWidget* parent, const FontSet& fonts);
    // Stops listening to the tree, which outlives the viewer.
    ~MemoViewer() override;

    // Keeps the shared objects and listens to the tree, so that the current note and the notes
    // the links lead to are dropped before the tree destroys them.
    void init(Config& config, DocTree& tree, DocBuffer& document);
    // Makes this the editor's viewer, reporting link taps, swipes and the animation to owner.
    void setEditorView(MemoViewerOwner& owner);
    bool editorView() const { return owner_ != nullptr; }

    // The buffer's current slot was parsed anew: show it from the top (or the anchor).
    void refresh();
    DocNode* currentNote() const { return currentNote_; }
    void setCurrentNote(DocNode* note) { currentNote_ = note; }
    // The text index the next full layout brings to the top; 0 for none.
    void setAnchor(int index) { anchor_ = index; }

    // Messages 1028 and 1029: the new page slides in from the left (after Prev and Home) or from
    // the right (after Next). Only the editor's viewer animates.
    void slideInFromLeft();
    void slideInFromRight();

    // The handlers the events come through; tests call them with the clock set.
    bool onKey(int key);
    void onVScroll(int code, int track = 0);
    // Pen positions are in client coordinates (the text area's top left is 0, 0).
    void onPenDown(QPoint pos);
    void onPenMove(QPoint pos);
    void onPenUp();
    void onTimer(int id);
    int onNotify(const WikiMode::Notification&) override { return 0; }

    const ScrollState& scrollState() const { return scroll_; }
    QScrollBar* scrollBar() const { return scrollBar_; }
    // The client area: inside the frame and left of the scroll bar.
    QRect textArea() const;
    bool layoutValid(uint8_t slot) const { return layoutValid_[slot]; }
    const PageSlide& slide() const { return slide_; }
    const PenTrack& pen() const { return pen_; }
    bool timerActive(int id) const;

    void subtreeWillBeDestroyed(const DocNode* top) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    struct Painting;

    Painting& painting();
    void paintPage(QPainter& painter, uint8_t slot, int x, const QRect& band);
    void endSlideIfArrived();
    void syncScrollBar();
    void scrollTo(int position);
    void scrollBy(int velocity);
    void startSlide(QBasicTimer& timer);
    QBasicTimer* timerFor(int id);
    QPoint clientPos(const QPointF& widgetPos) const;
    QRect clientToWidget(const WikiLink& link) const;
    WikiLink* linkAt(QPoint pos) const;
    WikiLink* takePressedLink();
    void openPreviewedNote();
    void followLink(WikiLink& link);
    void swipe(PenTrack::Release direction);

    Shell& shell_;
    const FontSet& fonts_;
    MemoViewerOwner* owner_ = nullptr; // the editor, in the editor's viewer
    std::unique_ptr<Painting> painting_;
    QScrollBar* scrollBar_;

    const char16_t* text_ = nullptr; // the buffer's text; null until the first refresh
    DocNode* currentNote_ = nullptr;
    std::array<bool, 2> layoutValid_{};
    int anchor_ = 0;
    ScrollState scroll_;
    PenTrack pen_;
    bool penDown_ = false;   // the button went down on this viewer and is not up yet
    bool pressSeen_ = false; // a press reached this viewer since it was last shown
    int wheelAngle_ = 0;     // wheel turns not yet a whole line
    PageSlide slide_;
    QBasicTimer scrollTimer_;
    QBasicTimer slideFromLeftTimer_;
    QBasicTimer slideFromRightTimer_;
};
