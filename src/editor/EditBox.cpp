#include "editor/EditBox.h"
#include "editor/EditBoxLayout.h"
#include "editor/MarkupHighlighter.h"

#include "platform/Clock.h"
#include "platform/ControlId.h"
#include "platform/MenuBuilder.h"
#include "platform/QtText.h"
#include "resources/MenuKeys.h"
#include "resources/Menus.h"
#include "resources/ResourceIds.h"
#include "settings/Config.h"

#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextLayout>

#include <algorithm>
#include <cassert>

namespace {

constexpr char16_t kParagraph = u'\u2029';
// The text document takes these for paragraph ends too, like CR, LF and U+2029.
constexpr char16_t kFrameStart = u'\uFDD0';
constexpr char16_t kFrameEnd = u'\uFDD1';

// Units the text document cannot hold as themselves, since it takes each for a paragraph end.
// Typed or pasted they are line ends; a note's own are put in as a stand-in character carrying
// the unit, so that the text comes back exactly as it was read (a lone CR stays one unit, which
// a plain save drops as the note file format does) and the box shows where they are, in shapes
// the common fonts have.
struct StandIn {
    char16_t unit;
    char16_t shown;
};
constexpr StandIn kStandIns[] = {
    {u'\r', u'\u21B5'}, {kParagraph, u'\u00B6'}, {kFrameStart, u'\uFFFD'}, {kFrameEnd, u'\uFFFD'}};
std::optional<char16_t> shownFor(char16_t unit) {
    for (const StandIn& s : kStandIns) {
        if (s.unit == unit)
            return s.shown;
    }
    return std::nullopt;
}

bool isStandInShape(char16_t c) {
    return std::any_of(std::begin(kStandIns), std::end(kStandIns),
                       [c](const StandIn& s) { return s.shown == c; });
}

// A note's stand-in, document position and the unit it carries.
struct PlacedStandIn {
    int position;
    char16_t unit;
};

// The text as the box holds it: every kind of line end the document turns into a paragraph end
// is written CR LF, so the text's length is the length the box will have. With `standIns`, only
// CR LF and a lone LF are line ends; the others are put in as their stand-ins, listed there.
std::u16string withEditLineEnds(std::u16string_view text,
                                std::vector<PlacedStandIn>* standIns = nullptr) {
    std::u16string held;
    held.reserve(text.size());
    int position = 0; // in the document, where a CR LF is one paragraph end
    for (size_t i = 0; i < text.size(); ++i, ++position) {
        char16_t c = text[i];
        bool pair = c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n';
        std::optional<char16_t> shown = shownFor(c);
        if (standIns && shown && !pair) {
            held += *shown;
            standIns->push_back({position, c});
        } else if (c == u'\n' || shown) {
            held += u"\r\n";
            i += pair ? 1 : 0;
        } else {
            held += c;
        }
    }
    return held;
}

// The document's text with its paragraph ends written as `lineEnd`.
std::u16string withLineEnds(const QString& raw, std::u16string_view lineEnd, size_t lines) {
    std::u16string out;
    out.reserve(size_t(raw.size()) + (lines - 1) * (lineEnd.size() - 1));
    const char16_t* units = reinterpret_cast<const char16_t*>(raw.utf16());
    std::u16string_view rest(units, size_t(raw.size()));
    for (size_t at; (at = rest.find(kParagraph)) != rest.npos; rest.remove_prefix(at + 1)) {
        out.append(rest.substr(0, at));
        out.append(lineEnd);
    }
    out.append(rest);
    return out;
}

// The popup of a long press or a right click: the "Edit" menu inside the editor's "Menu" key.
std::span<const res::MenuItem> editMenu() {
    const res::Menu* editor = res::findMenu(res::IDR_MENU_EDITOR);
    assert(editor && editor->items.size() > 1 && editor->items[1].items.size() > 1);
    return editor->items[1].items[1].items;
}

// The Edit menu's commands that the box's keys ask for rather than doing them itself.
constexpr uint16_t kKeyCommands[] = {res::EDITOR_EDIT_UNDO, res::EDITOR_EDIT_CUT,
                                     res::EDITOR_EDIT_COPY, res::EDITOR_EDIT_PASTE,
                                     res::EDITOR_EDIT_SELECTALL};

bool isEnter(const QKeyEvent& event) {
    constexpr Qt::KeyboardModifiers kOthers =
        Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    return (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) &&
           !(event.modifiers() & kOthers);
}

bool isContextMenuKey(const QKeyEvent& event) {
    Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    return (event.key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
           (event.key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
}

// What a key inserts, as the plain text editor inserts it: a line end for Enter, else its
// text when that starts with a printable character or a tab.
std::u16string typedText(const QKeyEvent& event) {
    if (isEnter(event))
        return u"\r\n";
    QString text = event.text();
    if (text.isEmpty() || !(text.at(0).isPrint() || text.at(0) == u'\t'))
        return {};
    return platform::toU16String(text);
}

LongPress::Point pointOf(const QMouseEvent& event) {
    QPoint at = event.position().toPoint();
    return {at.x(), at.y()};
}

} // namespace

EditBox::EditBox(const Config& config, QWidget* parent)
    : QPlainTextEdit(parent), config_(config), aids_(*this, config, &closer_) {
    auto* doc = new QTextDocument(this);
    doc->setDocumentLayout(new EditBoxLayout(doc));
    setDocument(doc);
    platform::setControlId(this, res::IDC_EDITBOX);
    for (uint16_t command : kKeyCommands) {
        for (const QKeySequence& key : res::loadShortcuts(command))
            commandKeys_.emplace_back(key, command);
    }
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int position, int removed, int added) {
                onContentsChange(position, removed, added);
            });
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] { onCursorMoved(); });
}

void EditBox::highlightMarkup(const FontSet& fonts) {
    if (!highlighter_)
        highlighter_ = new MarkupHighlighter(document(), config_, fonts, kStandInProperty);
}

void EditBox::recolourMarkup() {
    if (highlighter_)
        highlighter_->rehighlight();
}

void EditBox::completeLinks(LinkCompleter::TargetsSource source) {
    if (!completer_)
        completer_ = new LinkCompleter(*this, std::move(source));
}

std::optional<EditBox::CaretLine> EditBox::caretLine() const {
    const QTextCursor cursor = textCursor();
    if (cursor.hasSelection())
        return std::nullopt;
    const QTextBlock block = cursor.block();
    return CaretLine{platform::toU16String(block.text()), toModel(block.position()),
                     size_t(cursor.positionInBlock())};
}

void EditBox::followLinks() {
    const bool edited = std::exchange(editedSinceFollow_, false);
    if (completer_)
        completer_->follow(edited);
}

void EditBox::setText(std::u16string_view text) {
    QScopedValueRollback quiet(quiet_, true);
    std::vector<PlacedStandIn> standIns;
    QString held = platform::toQString(withEditLineEnds(text, &standIns));
    QTextDocument* doc = document();
    // Marking the stand-ins is part of putting the note in, not a step to undo.
    doc->setUndoRedoEnabled(standIns.empty());
    setPlainText(held);
    QTextCursor cursor(doc);
    for (const PlacedStandIn& standIn : standIns) {
        cursor.setPosition(standIn.position);
        cursor.setPosition(standIn.position + 1, QTextCursor::KeepAnchor);
        QTextCharFormat carried;
        carried.setProperty(kStandInProperty, int(standIn.unit));
        cursor.mergeCharFormat(carried);
    }
    doc->setUndoRedoEnabled(true);
    closer_.clear();
    knownLength_ = length();
    followLinks();
}

std::u16string EditBox::text() const {
    const QString raw = document()->toRawText();
    std::u16string out = withLineEnds(raw, u"\r\n", size_t(document()->blockCount()));
    restoreStandIns(raw, 0, out, [this](int position) { return toModel(position); });
    return out;
}

std::optional<char16_t> EditBox::standInAt(int position) const {
    QTextCursor cursor(document());
    cursor.setPosition(position + 1);
    QVariant carried = cursor.charFormat().property(kStandInProperty);
    if (!carried.isValid())
        return std::nullopt;
    char16_t unit = char16_t(carried.toInt());
    // Text typed right after a stand-in takes its format along; only the stand-in's own shape
    // stands for the unit.
    std::optional<char16_t> shown = shownFor(unit);
    if (!shown || document()->characterAt(position) != QChar(*shown))
        return std::nullopt;
    return unit;
}

template <class ToOut>
void EditBox::restoreStandIns(const QString& raw, int rawStart, std::u16string& out,
                              ToOut toOut) const {
    const char16_t* units = reinterpret_cast<const char16_t*>(raw.utf16());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (!isStandInShape(units[i]))
            continue;
        if (std::optional<char16_t> unit = standInAt(rawStart + int(i)))
            out[toOut(rawStart + int(i))] = *unit;
    }
}

size_t EditBox::length() const {
    // characterCount() holds the closing paragraph end that every document has; each of the
    // others is a CR LF.
    const QTextDocument* doc = document();
    return size_t(doc->characterCount() - 1) + size_t(doc->blockCount() - 1);
}

EditControl::Selection EditBox::selection() const {
    QTextCursor cursor = textCursor();
    return {toModel(cursor.selectionStart()), toModel(cursor.selectionEnd())};
}

void EditBox::setSelection(size_t anchor, size_t caret) {
    QTextCursor cursor = textCursor();
    cursor.setPosition(toDocument(anchor));
    cursor.setPosition(toDocument(caret), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

bool EditBox::replaceSelection(std::u16string_view text) {
    std::u16string held = withEditLineEnds(text);
    Selection selected = selection();
    if (!fits(selected.end - selected.start, held.size()))
        return false;
    Step step(*this);
    // Through the box's own cursor, which ends after the text. Setting a cursor while the step
    // is open would have the box read the line layout of the text just replaced, freed by then.
    insertPlainText(platform::toQString(held));
    return true;
}

void EditBox::scrollCaret() {
    ensureCursorVisible();
}

size_t EditBox::firstVisibleLineStart() const {
    QTextCursor top = cursorForPosition(QPoint(0, 0));
    QTextBlock block = top.block();
    int inBlock = top.positionInBlock();
    if (const QTextLayout* layout = block.layout(); layout && layout->lineCount() > 0)
        inBlock = layout->lineForTextPosition(inBlock).textStart();
    return toModel(block.position() + inBlock);
}

void EditBox::undo() {
    QPlainTextEdit::undo();
}

void EditBox::takeFocus() {
    setFocus();
}

void EditBox::reportLimit() {
    emit limitReached();
}

void EditBox::beginStep() {
    // Begun at the caret, so that undoing the step puts the caret back there.
    textCursor().beginEditBlock();
}

void EditBox::endStep() {
    textCursor().endEditBlock();
}

// A document position is a model position less the CR of every line end before it.
size_t EditBox::toModel(int position) const {
    return size_t(position) + size_t(document()->findBlock(position).blockNumber());
}

int EditBox::toDocument(size_t pos) const {
    const QTextDocument* doc = document();
    auto modelStart = [doc](int number) {
        return size_t(doc->findBlockByNumber(number).position()) + size_t(number);
    };
    int low = 0;
    int high = doc->blockCount() - 1;
    while (low < high) {
        int middle = low + (high - low + 1) / 2;
        if (modelStart(middle) <= pos)
            low = middle;
        else
            high = middle - 1;
    }
    QTextBlock block = doc->findBlockByNumber(low);
    size_t inBlock = std::min(pos - modelStart(low), size_t(block.length() - 1));
    return block.position() + int(inBlock);
}

QPoint EditBox::caretPoint() const {
    return cursorRect().bottomLeft();
}

uint16_t EditBox::commandOfKey(const QKeyEvent& event) const {
    const QKeySequence pressed(
        QKeyCombination(event.modifiers() & ~Qt::KeypadModifier, Qt::Key(event.key())));
    for (const auto& [key, command] : commandKeys_) {
        if (key == pressed)
            return command;
    }
    return 0;
}

// Before a key reaches the box, the window's menu keys may take it: the box claims its
// commands' keys, so that they act here.
bool EditBox::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (commandOfKey(key) != 0 ||
            (completer_ && completer_->isVisible() && LinkCompleter::isListKey(key))) {
            event->accept();
            return true;
        }
    }
    return QPlainTextEdit::event(event);
}

// While the list of link targets is shown, its keys are its own; after every other key it
// follows what the text now says. Only an edit by this key counts as typing: one by a menu
// command that left the caret where it was must not make the next arrow key offer targets.
void EditBox::keyPressEvent(QKeyEvent* event) {
    editedSinceFollow_ = false;
    if (completer_ && completer_->takeKey(*event)) {
        event->accept();
        return;
    }
    typeKey(event);
    followLinks();
}

void EditBox::typeKey(QKeyEvent* event) {
    if (isContextMenuKey(*event)) {
        event->accept();
        showContextMenu(caretPoint());
        return;
    }
    if (uint16_t command = commandOfKey(*event)) {
        event->accept();
        emit editCommand(command);
        return;
    }
    std::u16string typed = typedText(*event);
    if (typed.empty()) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    Selection selected = selection();
    if (!fits(selected.end - selected.start, typed.size())) {
        event->accept();
        return;
    }
    const std::u16string_view keys = isEnter(*event) ? u"\r" : std::u16string_view(typed);
    if (typeCharacters(keys, [this, event] { passKeyOn(event); }))
        event->accept();
}

// The key's own insertion and its aid are one undo step, as the aids have always been. A single
// character may step over the pending closer instead, inserting nothing: true then. The closer
// hears of the keystroke when it is done.
template <class PassOn> bool EditBox::typeCharacters(std::u16string_view typed, PassOn passOn) {
    const char16_t ch = typed.back();
    bool steppedOver = false;
    {
        QScopedValueRollback typing(typing_, true);
        if (ch == u'\r')
            closer_.passBeforeBreak(*this);
        else if (typed.size() == 1)
            steppedOver = closer_.typeOver(*this, ch);
        if (!steppedOver && !TypingAids::hasAid(ch)) {
            passOn();
        } else if (!steppedOver) {
            Step keystroke(*this);
            passOn();
            aids_.onCharTyped(ch);
        }
    }
    closer_.check(*this);
    return steppedOver;
}

// Shift+Enter starts a new line as Enter does: the note's text has no other line break.
void EditBox::passKeyOn(QKeyEvent* event) {
    if (!isEnter(*event) || !(event->modifiers() & Qt::ShiftModifier)) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent plain(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier,
                    event->text(), event->isAutoRepeat(), event->count());
    QPlainTextEdit::keyPressEvent(&plain);
    event->setAccepted(plain.isAccepted());
}

void EditBox::inputMethodEvent(QInputMethodEvent* event) {
    std::u16string committed = platform::toU16String(event->commitString());
    if (committed.empty()) {
        QScopedValueRollback quiet(quiet_, true);
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    Selection selected = selection();
    if (!fits(selected.end - selected.start, withEditLineEnds(committed).size())) {
        QInputMethodEvent preeditOnly(event->preeditString(), event->attributes());
        QScopedValueRollback quiet(quiet_, true);
        QPlainTextEdit::inputMethodEvent(&preeditOnly);
        event->accept();
        return;
    }
    if (typeCharacters(committed, [this, event] { QPlainTextEdit::inputMethodEvent(event); })) {
        QInputMethodEvent preeditOnly(event->preeditString(), event->attributes());
        QScopedValueRollback quiet(quiet_, true);
        QPlainTextEdit::inputMethodEvent(&preeditOnly);
        event->accept();
    }
    followLinks();
}

// Other programs get LF line ends; every other unit goes as it is.
QMimeData* EditBox::createMimeDataFromSelection() const {
    const QTextCursor cursor = textCursor();
    const QString raw = cursor.selection().toRawText();
    std::u16string text = withLineEnds(raw, u"\n", 1);
    const int start = cursor.selectionStart();
    restoreStandIns(raw, start, text, [start](int position) { return size_t(position - start); });
    auto* mime = new QMimeData;
    mime->setText(platform::toQString(text));
    return mime;
}

void EditBox::insertFromMimeData(const QMimeData* source) {
    if (!source->hasText())
        return;
    std::u16string text = platform::toU16String(source->text());
    std::erase(text, u'\0');
    if (!text.empty())
        replaceSelection(text);
}

void EditBox::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    bool keyboard = event->reason() == QContextMenuEvent::Keyboard;
    showContextMenu(keyboard ? caretPoint() : event->pos());
}

void EditBox::showContextMenu(QPoint pos) {
    if (!popup_)
        popup_ = platform::MenuBuilder::build(
            editMenu(), this, [this](uint16_t id) { emit editCommand(id); }, commandActions_);
    if (popup_->isVisible())
        return;
    popup_->popup(viewport()->mapToGlobal(pos));
}

// The press is always passed on, so a drag that starts with it still selects.
void EditBox::mousePressEvent(QMouseEvent* event) {
    editedSinceFollow_ = false; // a click into a link is no typing
    if (event->button() == Qt::LeftButton) {
        longPress_.press(pointOf(*event), platform::Clock::tickCount());
        pressTimer_.start(std::max<int>(config_.ScrollInterval, kMinPressPeriodMs), this);
    }
    QPlainTextEdit::mousePressEvent(event);
}

void EditBox::mouseMoveEvent(QMouseEvent* event) {
    if (longPress_.move(pointOf(*event)))
        pressTimer_.stop();
    QPlainTextEdit::mouseMoveEvent(event);
}

void EditBox::mouseReleaseEvent(QMouseEvent* event) {
    longPress_.release();
    pressTimer_.stop();
    QPlainTextEdit::mouseReleaseEvent(event);
}

void EditBox::timerEvent(QTimerEvent* event) {
    if (event->timerId() == pressTimer_.timerId())
        onTimer(res::IDT_LONGPRESS);
    else
        QPlainTextEdit::timerEvent(event);
}

// The popup is asked for after this timer tick has been handled, as a posted message would.
void EditBox::onTimer(int id) {
    if (id != res::IDT_LONGPRESS)
        return;
    std::optional<LongPress::Point> held = longPress_.due(platform::Clock::tickCount());
    if (!held)
        return;
    pressTimer_.stop();
    QPoint at(held->x, held->y);
    QMetaObject::invokeMethod(
        this, [this, at] { showContextMenu(at); }, Qt::QueuedConnection);
}

void EditBox::onContentsChange(int position, int removed, int added) {
    const size_t before = std::exchange(knownLength_, length());
    if (closer_.active() && !typing_ && !quiet_) {
        // The change in the model's units: each paragraph end added is a CR LF.
        const QTextDocument* doc = document();
        int end = std::min(position + added, doc->characterCount() - 1);
        size_t breaks =
            size_t(doc->findBlock(end).blockNumber() - doc->findBlock(position).blockNumber());
        size_t addedUnits = size_t(added) + breaks;
        size_t removedUnits = before + addedUnits - knownLength_;
        closer_.onTextChange(*this, toModel(position), removedUnits, addedUnits);
    }
    if (!quiet_ && (removed > 0 || added > 0)) {
        editedSinceFollow_ = true;
        emit edited();
    }
}

void EditBox::onCursorMoved() {
    // What is typed next must not take a stand-in's format: it would carry the unit along.
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection() && cursor.charFormat().hasProperty(kStandInProperty))
        setCurrentCharFormat(QTextCharFormat());
    if (!typing_) {
        closer_.check(*this);
        followLinks();
    }
}
