#pragma once

#include "editor/EditControl.h"
#include "editor/LinkCompleter.h"
#include "editor/LongPress.h"
#include "editor/PendingCloser.h"
#include "editor/TypingAids.h"
#include "platform/MenuBuilder.h"
#include "platform/UserText.h"

#include <QBasicTimer>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QTextFormat>

#include <optional>

#include <utility>
#include <vector>

class Config;
class FontSet;
class MarkupHighlighter;
class QMenu;

// The editor's edit box (child 502): a plain text editor presenting the device edit control's
// text model. The text it gives and takes has CR LF line ends and every position counts a line
// end as two units; no other character is changed on the way (a no-break space stays one, a
// U+0000 of a loaded note is kept). A note put in keeps its lone CRs and U+2029 as they are,
// shown as stand-in characters; text typed or pasted has every line end it brings (CR LF, a
// lone CR or LF, U+2029) made one CR LF.
//
// Nothing takes the text past kNoteMaxTextUnits units: typing, pasting, dropping, an input
// method's commit and replaceSelection are refused whole when the result would not fit, and
// limitReached() tells the editor, which shows kLimitText. The typing aids run after a typed
// or committed character, inside that keystroke's undo step; the closers they insert are typed
// over (PendingCloser).
//
// The keys of the Edit menu's Undo, Cut, Copy, Paste and Select all ask the editor for those
// commands (editCommand), so the menu's rules hold for the keys too. The keys that move the
// caret and delete, Delete among them, stay the text's, whatever a menu gives them.
class EditBox : public QPlainTextEdit, public EditControl {
    Q_OBJECT

public:
    static constexpr platform::UserText kLimitText =
        QV_TRANSLATE_NOOP("EditBox", "The note is too long to take this text.\nA note holds up "
                                     "to 131071 characters, a line break counting as two.");
    // The long press timer never ticks faster than this, whatever ScrollInterval says.
    static constexpr int kMinPressPeriodMs = 10;

    // The aids' switches and the long press period are read from config when they are used.
    explicit EditBox(const Config& config, QWidget* parent = nullptr);

    // The character property that marks a note's stand-in character: the unit it stands for.
    static constexpr int kStandInProperty = QTextFormat::UserProperty + 1;

    // From now on the markup is shown in colour, parsed with these fonts' styles.
    void highlightMarkup(const FontSet& fonts);
    // Colours every line again, after the settings that give the colours changed.
    void recolourMarkup();
    // From now on a link's target being typed is offered the notes of these targets.
    void completeLinks(LinkCompleter::TargetsSource source);
    LinkCompleter* linkCompleter() const { return completer_; }

    // The line the caret is on, when nothing is selected: its text as the box holds it, where it
    // starts and where the caret is in it.
    struct CaretLine {
        std::u16string text;
        size_t start = 0;
        size_t caret = 0;
    };
    std::optional<CaretLine> caretLine() const;

    // Puts a note's text in, as opening a note does: not an edit, so edited() stays quiet, and
    // the undo history starts afresh with the caret at the start.
    void setText(std::u16string_view text);

    std::u16string text() const override;
    size_t length() const override;
    Selection selection() const override;
    void setSelection(size_t anchor, size_t caret) override;
    bool replaceSelection(std::u16string_view text) override;
    void scrollCaret() override;
    size_t firstVisibleLineStart() const override;
    void undo() override;
    void takeFocus() override;
    void reportLimit() override;

    // Opens the edit popup (the "Edit" menu of the editor's menu bar) at pos, in viewport
    // coordinates. The right click, the Menu key, Shift+F10 and the long press all come here;
    // the chosen command comes back as editCommand(), or through the shared action of the
    // menu bar where useCommandActions gives one.
    void showContextMenu(QPoint pos);
    // The menu bar's own actions for the popup's commands, before the popup is first shown.
    void useCommandActions(platform::MenuBuilder::ActionSource actions) {
        commandActions_ = std::move(actions);
    }
    // A window timer of the box fired (IDT_LONGPRESS: see whether the press is held long
    // enough).
    void onTimer(int id);

signals:
    // The text changed by the user or by a command: typing, deleting, cutting, pasting, undo,
    // replaceSelection. Not sent by setText.
    void edited();
    // A change was refused because the note would grow past the limit.
    void limitReached();
    // A command of the Edit menu, chosen in the edit popup or asked for by its key.
    void editCommand(int command);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

    void beginStep() override;
    void endStep() override;

private:
    // The unit the character at this document position stands in for, when it is a stand-in.
    std::optional<char16_t> standInAt(int position) const;
    // Puts the units back for the stand-ins in raw, the document's text from rawStart, into
    // out, where toOut places each document position.
    template <class ToOut>
    void restoreStandIns(const QString& raw, int rawStart, std::u16string& out, ToOut toOut) const;
    // Typed or committed text (Enter as "\r"), inserted by passOn, with its aids and closers.
    template <class PassOn> bool typeCharacters(std::u16string_view typed, PassOn passOn);
    size_t toModel(int position) const;
    int toDocument(size_t pos) const;
    QPoint caretPoint() const;
    // The Edit menu command whose key this is, or 0.
    uint16_t commandOfKey(const QKeyEvent& event) const;
    void passKeyOn(QKeyEvent* event);
    void typeKey(QKeyEvent* event);
    void followLinks();
    // The document's contentsChange.
    void onContentsChange(int position, int removed, int added);
    void onCursorMoved();

    const Config& config_;
    PendingCloser closer_;
    TypingAids aids_;
    LongPress longPress_;
    QBasicTimer pressTimer_;
    QMenu* popup_ = nullptr;
    MarkupHighlighter* highlighter_ = nullptr;
    LinkCompleter* completer_ = nullptr;
    platform::MenuBuilder::ActionSource commandActions_;
    std::vector<std::pair<QKeySequence, uint16_t>> commandKeys_; // key, Edit menu command
    bool quiet_ = false;     // a note being put in, or an input method's preedit: not an edit
    bool typing_ = false;    // a typed character and its aids: the closer hears of it at the end
    size_t knownLength_ = 0; // the length before the change being reported
    bool editedSinceFollow_ = false; // an edit the list of link targets has not followed yet
};
