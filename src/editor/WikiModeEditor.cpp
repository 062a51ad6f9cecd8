#include "editor/WikiModeEditor.h"

#include "browser/FindBar.h"
#include "browser/FoundPlace.h"
#include "browser/SearchCommands.h"
#include "browser/TreeWatch.h"
#include "browser/WikiModeBrowser.h"
#include "editor/DiskChangeText.h"
#include "editor/EditBox.h"
#include "editor/EditorToolbar.h"
#include "editor/FormattingCommands.h"
#include "editor/LinksHereDialog.h"
#include "editor/MacroText.h"
#include "editor/NoteFinder.h"
#include "editor/NoteTitle.h"
#include "editor/PdfExport.h"
#include "editor/SaveFailure.h"
#include "editor/TypingAids.h"
#include "notefile/DocBuffer.h"
#include "notefile/NoteBytes.h"
#include "notefile/NoteFile.h"
#include "notefile/NotePassword.h"
#include "notefile/PasswordBuffer.h"
#include "notefile/PasswordPrompt.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/MulDiv.h"
#include "platform/QtText.h"
#include "platform/Screen.h"
#include "platform/TemplateDialog.h"
#include "resources/Captions.h"
#include "resources/ResourceIds.h"
#include "settings/Config.h"
#include "settings/OptionsDialog.h"
#include "shell/Shell.h"
#include "store/DocHistory.h"
#include "store/DocNode.h"
#include "store/DocTree.h"
#include "store/PatternExpander.h"
#include "viewer/MemoViewer.h"
#include "viewer/WikiParser.h"

#include <QApplication>
#include <QFont>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

namespace {

constexpr int kEditFontWeight = 400;
// Milliseconds between two looks at the note's file while a page slide is still running.
constexpr int kRecheckMs = 200;

void place(QWidget* widget, const PaneRect& r) {
    widget->setGeometry(r.left, r.top, r.width(), r.height());
}

// The commands of the Edit menu, which is also the edit box's popup.
bool isEditMenuCommand(uint16_t command) {
    // This list is the filter for onEditCommand: an id that is missing here is dropped when it
    // comes from the popup or the box's keys, even if onCommand handles it.
    switch (command) {
    case res::EDITOR_EDIT_UNDO:
    case res::EDITOR_EDIT_CUT:
    case res::EDITOR_EDIT_COPY:
    case res::EDITOR_EDIT_PASTE:
    case res::EDITOR_EDIT_DELETE:
    case res::EDITOR_EDIT_SELECTALL:
    case res::EDITOR_EDIT_INSERTDATE:
    case res::EDITOR_EDIT_INSERTTIME:
        return true;
    default:
        // Each macro range is half open: with five slots, the first id plus 0 to 4 passes and the
        // first id plus 5 does not.
        return (command >= res::EDITOR_EDIT_INSERTMACRO1 &&
                command < res::EDITOR_EDIT_INSERTMACRO1 + WikiModeEditor::kMacroSlots) ||
               (command >= res::EDITOR_EDIT_SAVEMACRO1 &&
                command < res::EDITOR_EDIT_SAVEMACRO1 + WikiModeEditor::kMacroSlots);
    }
}

// An empty setting becomes an empty slot, which onCommand skips when the macro is inserted.
std::optional<std::u16string> macroOf(const std::u16string& setting) {
    return setting.empty() ? std::nullopt : std::optional<std::u16string>(setting);
}

// Puts the history's current entry back where it was before a move that did not open a note.
void returnTo(DocHistory& history, int index) {
    // Only one of the two loops has work to do. After Home went from entry 3 to entry 0, the
    // second steps forward until current is 3 again; after a failed Next from 3 to 4, the first
    // steps back once. A null from back or forward also ends the loop, so it cannot spin at either
    // end of the history.
    while (history.current() > index && history.back()) {
    }
    while (history.current() < index && history.forward()) {
    }
}

} // namespace

WikiModeEditor::WikiModeEditor(OptionsDialog& options, WikiModeBrowser& browser,
                               const FontSet& fonts)
    : options_(options), browser_(browser), fonts_(fonts) {}

WikiModeEditor::~WikiModeEditor() = default;

void WikiModeEditor::createWindow(Shell& shell) {
    createModeWindow(shell, res::IDC_MODE_EDITOR);
}

void WikiModeEditor::init(Config& config, DocTree& tree, DocBuffer& document) {
    WikiMode::init(config, tree, document);
    toolbar_ = new EditorToolbar(window(), [this](uint16_t id) { onToolbarCommand(id); });
    setModeSize(window()->width(), window()->height());
    const std::u16string* macros[kMacroSlots] = {&config.Macro1, &config.Macro2, &config.Macro3,
                                                 &config.Macro4, &config.Macro5};
    for (int i = 0; i < kMacroSlots; ++i)
        macroText_[i] = macroOf(*macros[i]);

    editBox_ = new EditBox(config, window());
    // In the desktop look the popup shows the menu bar's own actions.
    if (shell_->commandAction(res::EDITOR_EDIT_UNDO))
        editBox_->useCommandActions([this](uint16_t id) { return shell_->commandAction(id); });
    place(editBox_, layout_.edit);
    QObject::connect(editBox_, &EditBox::edited, window(), [this] { onEdited(); });
    QObject::connect(editBox_, &EditBox::limitReached, window(), [this] {
        platform::messageBox(window(), platform::translated(EditBox::kLimitText),
                             res::kCaptionWarning, platform::MB_OK | platform::MB_ICONWARNING);
    });
    QObject::connect(editBox_, &EditBox::editCommand, window(),
                     [this](int command) { onEditCommand(uint16_t(command)); });
    setEditorFont();
    editBox_->highlightMarkup(fonts_);
    editBox_->completeLinks([this] {
        const DocNode* note = tree_->selected;
        const bool open = note && note->isDocument() && !document_->path().empty();
        return linkcompletion::LinkTargets(tree_->root(), open ? note : nullptr);
    });

    viewer_ = new MemoViewer(*shell_, window(), fonts_);
    viewer_->setPaneRect(layout_.viewer);
    place(viewer_, layout_.viewer);
    viewer_->init(config, tree, document);
    viewer_->setEditorView(*this);
    viewer_->hide();

    if (config.UseTopMenu)
        toolbar_->bind(layout_.toolbar);

    autoSaveTimer_ = new QTimer(window());
    autoSaveTimer_->setSingleShot(true);
    QObject::connect(autoSaveTimer_, &QTimer::timeout, window(),
                     [this] { onTimer(res::IDT_AUTOSAVE); });
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, window(),
                     [this](Qt::ApplicationState state) {
                         if (state != Qt::ApplicationActive)
                             autoSave();
                     });

    searchCommands_ = std::make_unique<SearchCommands>(
        *window(), tree,
        [this](DocNode* note, const TextMatcher& matcher, FoundPlace place) {
            openFoundNote(note, matcher, place);
        },
        [this](DocNode* note) { goToNote(note); });

    if (TreeWatch* watch = browser_.treeWatch()) {
        watch->addNoteListener([this](const TreeWatch::NoteChange& change) {
            if (!document_->path().empty() && change.includes(document_->path()))
                checkNoteOnDisk();
        });
    }
}

void WikiModeEditor::setVisible(bool visible) {
    WikiMode::setVisible(visible);
    if (!visible && searchCommands_)
        searchCommands_->hide();
    if (!visible || !editBox_)
        return;
    if (!document_->textView().empty() && shownView_ == WikiView)
        viewer_->setFocus();
    else
        editBox_->setFocus();
}

// The window hears of its size as soon as it is made, before init has made its children. A
// desktop window changes size at any time, so a shown find bar is placed again too.
void WikiModeEditor::onSize(int width, int height) {
    if (editBox_)
        layOutChildren(width, height);
}

void WikiModeEditor::layOutChildren(int width, int height) {
    // The layout is computed afresh as if there were no find bar, and the bar's height is taken
    // off afterwards. That is why hiding the bar needs no more than clearing findBarShown_ and
    // calling this again.
    setModeSize(width, height);
    if (findBarShown_) {
        // The bar is placed before its height is read, and the two panes are placed after that,
        // because withFindBar changes their rectangles.
        findBar_->place(width, height);
        layout_ = layout_.withFindBar(findBar_->height());
    }
    place(editBox_, layout_.edit);
    viewer_->setPaneRect(layout_.viewer);
    place(viewer_, layout_.viewer);
    if (toolbar_->bound())
        toolbar_->moveTo(layout_.toolbar);
}

void WikiModeEditor::setModeSize(int width, int height) {
    // Needs config_ and toolbar_, so it must not run before init has set both; onSize checks
    // editBox_ for that reason.
    layout_ = EditorLayout::compute(width, height, toolbar_->window()->height(), *config_);
}

void WikiModeEditor::setEditorFont() {
    QFont font(platform::toQString(config_->Facename));
    // A point is 1/72 inch, so 12 points at 96 dpi give 12 * 96 / 72 = 16 pixels. The lower bound
    // of 1 is there because Qt accepts only pixel sizes above zero.
    font.setPixelSize(
        std::max(1, platform::mulDiv(config_->EditSize, platform::logicalDpiY(), 72)));
    font.setWeight(QFont::Weight(kEditFontWeight));
    font.setItalic(false);
    font.setStyleHint(QFont::SansSerif);
    editBox_->setFont(font);
}

int WikiModeEditor::onNotify(const Notification& notification) {
    // A notification can arrive before init has made the viewer; it is then answered with 0 like
    // those of other controls.
    if (notification.idFrom == res::IDC_VIEWER && viewer_)
        return viewer_->onNotify(notification);
    return 0;
}

void WikiModeEditor::refresh(bool openInEditor) {
    editBox_->setText(document_->textView());
    modified_ = false;
    autoSaveHeld_ = false;
    autoSaveTimer_->stop();
    if (!document_->textView().empty() && !openInEditor)
        showWikiViewer();
    else
        showEditor();
}

void WikiModeEditor::showEditor() {
    viewer_->hide();
    editBox_->show();
    window()->update();
    editBox_->setFocus();
    // The two view fields change together: the commands that alter text test shownView_, and
    // smart() goes by smartTarget_.
    shownView_ = EditView;
    smartTarget_ = WikiView;
}

void WikiModeEditor::showWikiViewer() {
    // Read while the edit box is still shown and laid out; the viewer receives it as its anchor
    // before it refreshes.
    const size_t firstLine = editBox_->firstVisibleLineStart();
    // The viewer renders the document slot, not the edit box, so the text is stored and parsed
    // before the viewer is refreshed. This writes nothing to disk and leaves modified_ as it was.
    document_->setText(editBox_->text());
    parseDocument(*document_, fonts_);
    viewer_->setAnchor(int(firstLine));
    editBox_->hide();
    viewer_->show();
    viewer_->refresh();
    viewer_->setFocus();
    shownView_ = WikiView;
    smartTarget_ = EditView;
}

void WikiModeEditor::setPassword(std::u16string_view password, NoteFormat format) {
    currentPassword().set(password);
    encrypted_ = !currentPassword().empty();
    format_ = format;
}

void WikiModeEditor::onEditCommand(uint16_t command) {
    if (isEditMenuCommand(command))
        onCommand(command);
}

void WikiModeEditor::onToolbarCommand(uint16_t id) {
    // The navigation buttons go through onCommand and so get the same unsaved question and
    // animation check as the menu. Any other id is tried as a Tags command.
    switch (id) {
    case res::IDC_TOOLBAR_CLOSE:
        onCommand(res::EDITOR_FILE_CLOSE);
        break;
    case res::IDC_TOOLBAR_PREV:
        onCommand(res::EDITOR_FILE_PREVDOC);
        break;
    case res::IDC_TOOLBAR_HOME:
        onCommand(res::EDITOR_FILE_HOMEDOC);
        break;
    case res::IDC_TOOLBAR_NEXT:
        onCommand(res::EDITOR_FILE_NEXTDOC);
        break;
    default:
        if (editBoxShown())
            runTagsCommand(id);
        break;
    }
}

void WikiModeEditor::runTagsCommand(uint16_t command) {
    // The subtraction is done in int, so an id below the first heading gives a negative number and
    // falls through to the switch. The id two above HEADING1 gives 2 and thus level 3.
    const int heading = command - res::EDITOR_TAGS_HEADING1;
    if (heading >= 0 && heading < FormattingCommands::kMaxHeadingLevel) {
        doMenuHeading(heading + 1);
        return;
    }
    switch (command) {
    case res::EDITOR_TAGS_ORDERED_INDENT:
        doMenuIndent(u'#', true);
        break;
    case res::EDITOR_TAGS_ORDERED_OUTDENT:
        doMenuIndent(u'#', false);
        break;
    case res::EDITOR_TAGS_UNORDERED_INDENT:
        doMenuIndent(u'*', true);
        break;
    case res::EDITOR_TAGS_UNORDERED_OUTDENT:
        doMenuIndent(u'*', false);
        break;
    case res::EDITOR_TAGS_BOLD:
        doMenuFont(u'*');
        break;
    case res::EDITOR_TAGS_ITALIC:
        doMenuFont(u'/');
        break;
    case res::EDITOR_TAGS_UNDERLINE:
        doMenuFont(u'_');
        break;
    case res::EDITOR_TAGS_STRIKE:
        doMenuFont(u'-');
        break;
    case res::EDITOR_TAGS_HYPERLINK:
        doMenuHyperlink();
        break;
    default:
        break;
    }
}

void WikiModeEditor::doMenuHeading(int level) {
    // A FormattingCommands object lives for one call only, so nothing carries over from one Tags
    // command to the next except the edit box's own text and selection.
    FormattingCommands(*editBox_).doMenuHeading(level);
}

void WikiModeEditor::doMenuIndent(char16_t marker, bool indent) {
    FormattingCommands(*editBox_).doMenuIndent(marker, indent);
}

void WikiModeEditor::doMenuFont(char16_t marker) {
    FormattingCommands(*editBox_).doMenuFont(marker);
}

void WikiModeEditor::doMenuHyperlink() {
    FormattingCommands(*editBox_).doMenuHyperlink();
}

void WikiModeEditor::doSmartIndent() {
    // The aids also get the configuration, where their switches are. Like the formatting commands,
    // the object is made anew for each call.
    TypingAids(*editBox_, *config_).doSmartIndent();
}

void WikiModeEditor::doSmartFont(char16_t ch) {
    TypingAids(*editBox_, *config_).doSmartFont(ch);
}

void WikiModeEditor::doSmartHeading() {
    TypingAids(*editBox_, *config_).doSmartHeading();
}

int WikiModeEditor::onCommand(uint16_t command) {
    const int macro = command - res::EDITOR_EDIT_INSERTMACRO1;
    const int savedMacro = command - res::EDITOR_EDIT_SAVEMACRO1;
    switch (command) {
    case res::IDOK:
    case res::EDITOR_FILE_SAVECLOSE:
        if (save())
            closeNote();
        break;
    case res::EDITOR_FILE_SAVE:
        save();
        break;
    case res::EDITOR_FILE_CLOSE:
        if (askUnsaved())
            closeNote();
        break;
    case res::EDITOR_FILE_ENCRYPT:
        encrypt();
        break;
    case res::EDITOR_FILE_DECRYPT:
        decrypt();
        break;
    case res::EDITOR_FILE_EXPORTPDF:
        PdfExport(*window(), *config_, fonts_, *tree_).run(editBox_->text(), document_->path());
        break;
    case res::EDITOR_FILE_HOMEDOC:
        if (!animating)
            moveHomeDocument();
        break;
    case res::EDITOR_FILE_PREVDOC:
        if (!animating && !movePrevDocument())
            platform::messageBox(window(), platform::translated(kNoPreviousNote),
                                 res::kCaptionInformation,
                                 platform::MB_OK | platform::MB_ICONINFORMATION);
        break;
    case res::EDITOR_FILE_NEXTDOC:
        if (!animating && !moveNextDocument())
            platform::messageBox(window(), platform::translated(kNoNextNote),
                                 res::kCaptionInformation,
                                 platform::MB_OK | platform::MB_ICONINFORMATION);
        break;
    case res::EDITOR_EDIT_UNDO:
        if (editBoxShown())
            editBox_->undo();
        break;
    case res::EDITOR_EDIT_CUT:
        if (editBoxShown())
            editBox_->cut();
        break;
    case res::EDITOR_EDIT_COPY:
        editBox_->copy();
        break;
    case res::EDITOR_EDIT_PASTE:
        if (editBoxShown())
            editBox_->paste();
        break;
    case res::EDITOR_EDIT_DELETE:
        if (editBoxShown())
            editBox_->replaceSelection(u"");
        break;
    case res::EDITOR_EDIT_SELECTALL:
        editBox_->setSelection(0, editBox_->length());
        break;
    case res::EDITOR_EDIT_INSERTDATE:
        insertPattern(config_->MacroDate);
        break;
    case res::EDITOR_EDIT_INSERTTIME:
        insertPattern(config_->MacroTime);
        break;
    case res::EDITOR_FIND_FIND:
        showFindBar();
        break;
    case res::EDITOR_FIND_NEXT:
        findInNote(true);
        break;
    case res::EDITOR_FIND_PREV:
        findInNote(false);
        break;
    case res::EDITOR_FIND_LINKSHERE:
        openNoteLinkingHere();
        break;
    case res::EDITOR_FIND_ALL:
    case res::BROWSER_FIND_ALL: // the browser's bar over the editor: the editor's rules hold
        searchAllNotes();
        break;
    case res::EDITOR_GOTO_NOTE:
    case res::BROWSER_GOTO_NOTE:
        searchCommands_->goToNote();
        break;
    case res::EDITOR_SMART:
        smart();
        break;
    case res::EDITOR_OPTION:
        if (options_.exec(mainWindow()))
            editBox_->recolourMarkup();
        break;
    case res::EDITOR_EXIT:
        exitProgram();
        break;
    case res::BROWSER_OPTION:
        return browser_.onCommand(command);
    case res::BROWSER_EXIT:
        // Cancel keeps the window: the command is taken, so nothing else closes it.
        return keepTextWithoutNote() ? browser_.onCommand(command) : 0;
    default:
        if (macro >= 0 && macro < kMacroSlots) {
            if (macroText_[macro])
                insertPattern(*macroText_[macro]);
        } else if (savedMacro >= 0 && savedMacro < kMacroSlots) {
            saveMacro(savedMacro);
        }
        break;
    }
    return kNotHandled;
}

QWidget* WikiModeEditor::mainWindow() const {
    return shell_->clientArea()->window();
}

// The buttons say what they do: Save and Don't Save answer Yes and No.
platform::ButtonLabels WikiModeEditor::unsavedButtons() {
    //: The unsaved question's Yes: saves the note, then goes on.
    return {QCoreApplication::translate("WikiModeEditor", "&Save").toStdU16String(),
            //: The unsaved question's No: goes on and loses the edits.
            QCoreApplication::translate("WikiModeEditor", "Do&n't Save").toStdU16String()};
}

// The mode window owns the question; Yes saves first, and a save that fails keeps the note.
// Saving by itself, the editor saves instead of asking; a save that fails stops the command and
// asks the next time. Taking another program's version instead leaves nothing unsaved.
bool WikiModeEditor::askUnsaved() {
    if (!modified_)
        return true;
    if (autoSaving()) {
        if (save() || !modified_)
            return true;
        autoSaveHeld_ = true;
        return false;
    }
    switch (platform::messageBox(
        window(), platform::translated(kUnsavedQuestion, {noteName()}), res::kCaptionWarning,
        platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION, unsavedButtons())) {
    case platform::IDYES:
        return save();
    case platform::IDNO:
        return true;
    default:
        return false;
    }
}

bool WikiModeEditor::save() {
    document_->setText(editBox_->text());
    const std::u16string_view path = document_->path();
    if (path.empty()) {
        platform::messageBox(window(), platform::translated(kSaveWithoutFileText),
                             res::kCaptionError, platform::MB_OK | platform::MB_ICONERROR);
        return false;
    }
    if (!mayReplaceFile(path))
        return false;
    const std::u16string_view text = document_->textView();
    const std::u16string_view password = encrypted_ ? currentPassword().view() : u"";
    platform::FileWriteResult failure;
    DiskState written;
    int result = writeNote(path, text, password, format_, &failure, &written);
    if (result != NOTE_OK) {
        platform::messageBox(window(), saveFailureText(result, failure, text, password, format_),
                             res::kCaptionError, platform::MB_OK | platform::MB_ICONERROR);
        return false;
    }
    disk_.remember(written);
    clearModified();
    autoSaveHeld_ = false;
    autoSaveTimer_->stop();
    return true;
}

bool WikiModeEditor::autoSaving() const {
    return config_->AutoSave && !autoSaveHeld_ && !document_->path().empty() &&
           window()->isVisible();
}

void WikiModeEditor::onTimer(int id) {
    if (id != res::IDT_AUTOSAVE)
        return;
    const uint32_t quiet = platform::Clock::tickCount() - lastEditTick_;
    if (quiet < kAutoSaveDelayMs) {
        autoSaveTimer_->start(int(kAutoSaveDelayMs - quiet));
        return;
    }
    autoSave();
}

// Never under a dialog or a menu, which may be in the middle of a command: the save waits for
// the next pause.
void WikiModeEditor::autoSave() {
    if (!modified_ || !autoSaving())
        return;
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        autoSaveTimer_->start(int(kAutoSaveDelayMs));
        return;
    }
    if (!save() && modified_)
        autoSaveHeld_ = true;
}

// Nothing another program wrote is replaced without asking. The question's answer is final for
// the file as it is now: the check that follows the question does not raise it again.
bool WikiModeEditor::mayReplaceFile(std::u16string_view path) {
    const NoteBytes note = NoteBytes::read(path);
    const DiskState now = note.disk();
    const NoteOnDisk::Conflict conflict = disk_.conflictWith(now);
    if (conflict == NoteOnDisk::Conflict::None)
        return true;
    if (conflict == NoteOnDisk::Conflict::Vanished)
        return platform::messageBox(
                   window(), saveOverVanishedQuestion(noteName()), res::kCaptionWarning,
                   platform::MB_OKCANCEL | platform::MB_ICONWARNING) == platform::IDOK;
    switch (platform::messageBox(
        window(), saveOverChangeQuestion(noteName(), conflict == NoteOnDisk::Conflict::Appeared),
        res::kCaptionWarning, platform::MB_YESNOCANCEL | platform::MB_ICONWARNING)) {
    case platform::IDYES:
        return true;
    case platform::IDNO:
        if (!reloadFromDisk(note))
            tellCannotReload(note);
        return false;
    default:
        return false;
    }
}

void WikiModeEditor::checkNoteOnDisk() {
    const std::u16string path(document_->path());
    // Under a dialog nothing is looked at; its closing brings the window to the front, which
    // looks again.
    if (path.empty() || !window()->isVisible() || QApplication::activeModalWidget())
        return;
    // The pages sliding in show both slots: the look waits until they are still.
    if (animating) {
        QTimer::singleShot(kRecheckMs, window(), [this] { checkNoteOnDisk(); });
        return;
    }
    // Back after it was gone (saved here, or by another program): the tree's node again.
    if (!tree_->selected)
        tree_->selected = tree_->findDocument(path);
    if (disk_.unchangedSince(DiskState::look(path)))
        return;
    const NoteBytes note = NoteBytes::read(path);
    const DiskState now = note.disk();
    switch (disk_.changeTo(now)) {
    case NoteOnDisk::Change::None:
        return;
    case NoteOnDisk::Change::Vanished:
        disk_.remember(now); // told: a save writes it again without asking
        platform::messageBox(window(), vanishedText(noteName()), res::kCaptionWarning,
                             platform::MB_OK | platform::MB_ICONWARNING);
        return;
    case NoteOnDisk::Change::Unreadable:
        platform::messageBox(window(), unreadableText(noteName(), false), res::kCaptionWarning,
                             platform::MB_OK | platform::MB_ICONWARNING);
        return;
    case NoteOnDisk::Change::Changed:
        break;
    }
    if (modified_ &&
        platform::messageBox(window(), reloadOverEditsQuestion(noteName()), res::kCaptionWarning,
                             platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES) {
        disk_.remember(now); // the edits here win: a save replaces this version without asking
        return;
    }
    if (!reloadFromDisk(note))
        tellCannotReload(note);
}

// The note read again as another program left it (its bytes as read once, `note`), into the
// other slot first so that nothing changes when it cannot be read: an encrypted note opens with
// the password in force or the one its node remembers, never with a prompt. The view shown and
// the caret stay.
bool WikiModeEditor::reloadFromDisk(const NoteBytes& note) {
    const size_t headerLength = encryptedHeaderLength(note);
    const NoteFormat format = encryptedFormat(note.bytes()).value_or(format_);
    DocNode* node = tree_->selected;
    std::u16string_view password;
    if (headerLength != 0) {
        if (encrypted_ && checkNotePassword(note, currentPassword().view()))
            password = currentPassword().view();
        else if (node && checkNotePassword(note, node->rememberedPassword))
            password = node->rememberedPassword;
        else
            return false;
    }
    document_->switchSlot();
    if (readNote(note, document_->clearText(), password, headerLength) != NOTE_OK) {
        document_->switchSlot();
        return false;
    }
    if (password.data() != currentPassword().view().data())
        setPassword(password, format);
    else
        format_ = format;
    disk_.remember(note.disk());
    parseDocument(*document_, fonts_);
    const EditControl::Selection selection = editBox_->selection();
    refresh(shownView_ == EditView);
    editBox_->setSelection(std::min(selection.start, editBox_->length()),
                           std::min(selection.end, editBox_->length()));
    editBox_->scrollCaret();
    clearModified();
    return true;
}

void WikiModeEditor::tellCannotReload(const NoteBytes& note) {
    const bool encrypted = encryptedHeaderLength(note) != 0;
    const std::u16string text =
        checkNoteFile(note) == NOTE_DAMAGED
            ? platform::toU16String(
                  QCoreApplication::translate(
                      "WikiModeEditor",
                      "\"%1\" was changed by another program and is now damaged: its encrypted "
                      "text was cut short or changed. The text here is kept; saving it asks "
                      "before it replaces that file.")
                      .arg(platform::toQString(noteName())))
            : unreadableText(noteName(), encrypted);
    platform::messageBox(window(), text, res::kCaptionWarning,
                         platform::MB_OK | platform::MB_ICONWARNING);
}

void WikiModeEditor::showFindBar() {
    if (!findBar_) {
        findBar_ = new FindBar(*window(), [this](uint16_t id) { onFindBarCommand(id); });
        findBar_->textBox()->setMaxLength(kMaxFindTextUnits);
    }
    if (!findBarShown_) {
        // Set before the layout, since layOutChildren makes room for the bar only when this flag
        // is on.
        findBarShown_ = true;
        layOutChildren(window()->width(), window()->height());
        findBar_->window()->show();
    }
    findBar_->textBox()->setFocus();
    findBar_->textBox()->selectAll();
}

void WikiModeEditor::hideFindBar() {
    if (!findBarShown_)
        return;
    // Asked before anything changes: findBarHasFocus is false as soon as findBarShown_ is cleared,
    // and hiding the bar can move the focus.
    bool hadFocus = findBarHasFocus();
    findBar_->window()->hide();
    findBarShown_ = false;
    layOutChildren(window()->width(), window()->height());
    if (hadFocus)
        focusShownView();
}

void WikiModeEditor::onFindBarCommand(uint16_t id) {
    switch (id) {
    case res::IDC_DOCSEARCH_NEXT:
        findInNote(true);
        break;
    case res::IDC_DOCSEARCH_PREV:
        findInNote(false);
        break;
    case res::IDC_DOCSEARCH_CANCEL:
        hideFindBar();
        break;
    default:
        break;
    }
}

void WikiModeEditor::findInNote(bool forward) {
    // Noted before the search, because showEditor gives the focus to the edit box when a hit is
    // shown from the rendered view.
    const bool fromBar = findBarHasFocus();
    NoteFinder finder(*editBox_, window(), [this] {
        if (!editBoxShown())
            showEditor();
    });
    const std::u16string what = findText();
    if (forward)
        finder.findNext(what);
    else
        finder.findPrev(what);
    if (fromBar && findBarShown_)
        findBar_->textBox()->setFocus();
}

std::u16string WikiModeEditor::findText() const {
    return findBar_ ? findBar_->text() : std::u16string();
}

// The window's own focus widget, which the keys reach also while the window is not the active
// one (as after a prompt, until the window system activates it again).
bool WikiModeEditor::findBarHasFocus() const {
    return findBarShown_ && findBar_->window()->isAncestorOf(window()->window()->focusWidget());
}

void WikiModeEditor::focusShownView() {
    if (shownView_ == WikiView)
        viewer_->setFocus();
    else
        editBox_->setFocus();
}

void WikiModeEditor::closeNote() {
    hideFindBar();
    // Callers get here after a save or after the user gave up the edits, so the flag is cleared
    // before the shell closes the file.
    modified_ = false;
    shell_->onCloseFile();
}

void WikiModeEditor::smart() {
    if (smartTarget_ == EditView) {
        showEditor();
    } else if (smartTarget_ == WikiView) {
        // With SaveWhenPreview on, a failed save keeps the edit box in front.
        if (config_->SaveWhenPreview && !save())
            return;
        showWikiViewer();
    }
}

// An empty password would leave the note plain at the next save, the plain text over an
// encrypted note among them: the password dialog refuses it, and so is an empty answer here.
void WikiModeEditor::encrypt() {
    PasswordBuffer entered;
    if (!shell_->passwordPrompt().ask(PasswordPrompt::Form::Set, entered) || entered.empty())
        return;
    currentPassword().set(entered.view());
    encrypted_ = true;
    format_ = config_->StrongEncryption ? NoteFormat::Strong : NoteFormat::Seed;
    // A change of the note as an edit is, saved by itself like one.
    onEdited();
}

void WikiModeEditor::decrypt() {
    PasswordBuffer entered;
    if (!shell_->passwordPrompt().ask(PasswordPrompt::Form::Enter, entered))
        return;
    if (entered.view() != currentPassword().view()) {
        platform::messageBox(window(), platform::translated(kWrongPassword), res::kCaptionWarning,
                             platform::MB_OK | platform::MB_ICONWARNING);
        return;
    }
    encrypted_ = false;
    currentPassword().clear();
    onEdited();
}

bool WikiModeEditor::moveHomeDocument() {
    return moveDocument(Move::Home);
}

bool WikiModeEditor::movePrevDocument() {
    return moveDocument(Move::Prev);
}

bool WikiModeEditor::moveNextDocument() {
    return moveDocument(Move::Next);
}

// The question comes before the look at the history, so Cancel shows no message either. A note
// that does not open leaves the history where it was.
bool WikiModeEditor::moveDocument(Move move) {
    if (!askUnsaved())
        return true;
    DocHistory& history = document_->history;
    const int before = history.current();
    // Home starts as a step back, so it reports false when there is no earlier note. From entry 3
    // that step reaches 2, and the loop below goes on through 1 to 0, which becomes the target.
    DocNode* target = move == Move::Next ? history.forward() : history.back();
    if (!target)
        return false;
    if (move == Move::Home) {
        while (DocNode* earlier = history.back())
            target = earlier;
    }
    // A note that cannot be opened still returns true, because false would make onCommand say that
    // the history has no such note.
    if (!shell_->onOpenFile(target, false)) {
        returnTo(history, before);
        return true;
    }
    if (config_->ChangeAnimation) {
        // An empty note has just been opened in the edit box, and the slide belongs to the viewer,
        // so the viewer is brought up first.
        showWikiViewer();
        if (move == Move::Next)
            viewer_->slideInFromRight();
        else
            viewer_->slideInFromLeft();
    }
    return true;
}

// The note chosen opens as a tap on a link to it would open it.
void WikiModeEditor::openNoteLinkingHere() {
    if (animating || !tree_->selected)
        return;
    if (DocNode* chosen = chooseNoteLinkingHere(*window(), *tree_, fonts_, *tree_->selected)) {
        // The chosen note is put into the history as the next entry and reached by an ordinary
        // Next, which brings the unsaved question and the slide with it.
        document_->history.push(chosen);
        moveNextDocument();
    }
}

// The note is found again by its path once the question is answered: while it waited, another
// program may have deleted or renamed the note, and the tree its node with it.
bool WikiModeEditor::openAsLink(DocNode* note, bool showEditBox) {
    if (animating)
        return false;
    const std::u16string path = note->fullPath();
    if (!askUnsaved())
        return false;
    note = tree_->findDocument(path);
    if (!note) {
        platform::messageBox(window(), platform::translated(kNoteGoneText),
                             res::kCaptionInformation,
                             platform::MB_OK | platform::MB_ICONINFORMATION);
        return false;
    }
    DocHistory& history = document_->history;
    const int before = history.current();
    history.push(note);
    DocNode* pushed = history.forward();
    if (pushed != note || !shell_->onOpenFile(note, showEditBox)) {
        returnTo(history, before);
        return false;
    }
    return true;
}

void WikiModeEditor::openFoundNote(DocNode* note, const TextMatcher& matcher, FoundPlace place) {
    if (openAsLink(note, true))
        selectFoundPlace(*editBox_, matcher, place);
}

void WikiModeEditor::goToNote(DocNode* note) {
    openAsLink(note, false);
}

void WikiModeEditor::searchAllNotes() {
    std::optional<std::u16string> selected;
    const EditControl::Selection selection = editBox_->selection();
    if (editBoxShown() && !selection.empty()) {
        std::u16string text =
            editBox_->text().substr(selection.start, selection.end - selection.start);
        if (text.find_first_of(u"\r\n") == std::u16string::npos)
            selected = std::move(text);
    }
    searchCommands_->searchAll(std::move(selected));
}

DocNode* WikiModeEditor::createFileByPath(std::u16string_view base, std::u16string_view target) {
    return browser_.createFileByPath(base, target);
}

// An empty expansion inserts nothing, so it never deletes a selection either.
void WikiModeEditor::insertPattern(std::u16string_view pattern) {
    if (!editBoxShown())
        return;
    std::u16string text = macroInsertText(PatternExpander(), pattern, noteFolderName());
    if (!text.empty())
        editBox_->replaceSelection(text);
}

void WikiModeEditor::saveMacro(int slot) {
    // The slot is emptied first, so saving with no selection clears the macro. With a selection
    // from 4 to 9, the five units starting at 4 are stored.
    macroText_[slot].reset();
    EditControl::Selection selected = editBox_->selection();
    if (!selected.empty())
        macroText_[slot] = editBox_->text().substr(selected.start, selected.end - selected.start);
}

void WikiModeEditor::exitProgram() {
    if (!askUnsaved())
        return;
    config_->LastFilename = config_->OpenOnExecute ? std::u16string(document_->path()) : u"";
    shell_->tellSettingsNotSaved(config_->saveLastFilename());
    mainWindow()->close();
}

// The editor shown at start holds no note: typed text has no file to go to until the user
// says where. Yes keeps it as a new note in the memo root.
bool WikiModeEditor::keepTextWithoutNote() {
    if (!modified_ || editBox_->text().empty())
        return true;
    switch (platform::messageBox(
        window(), platform::translated(kUnsavedWithoutNoteQuestion), res::kCaptionWarning,
        platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION, unsavedButtons())) {
    case platform::IDYES:
        return saveAsNewNote();
    case platform::IDNO:
        return true;
    default:
        return false;
    }
}

// Named as Quick new file names a note. A note that cannot be made or written keeps the text
// here, after saying why.
bool WikiModeEditor::saveAsNewNote() {
    DocNode* note = browser_.createNoteInRoot(window());
    if (!note)
        return false;
    const std::u16string text = editBox_->text();
    platform::FileWriteResult failure;
    const int result = writeNote(note->fullPath(), text, u"", NoteFormat::Seed, &failure);
    if (result != NOTE_OK) {
        platform::messageBox(window(),
                             saveFailureText(result, failure, text, u"", NoteFormat::Seed),
                             res::kCaptionError, platform::MB_OK | platform::MB_ICONERROR);
        return false;
    }
    clearModified();
    return true;
}

void WikiModeEditor::onEdited() {
    markModified();
    if (autoSaving()) {
        lastEditTick_ = platform::Clock::tickCount();
        autoSaveTimer_->start(int(kAutoSaveDelayMs));
    }
}

void WikiModeEditor::markModified() {
    modified_ = true;
    updateTitle();
}

void WikiModeEditor::clearModified() {
    modified_ = false;
    updateTitle();
}

void WikiModeEditor::updateTitle() {
    // Depends on both the name and modified_, so the flag has to be set before this is called, as
    // markModified and clearModified do.
    shell_->setWindowText(noteTitle(noteName(), modified_));
}

// The note the editor shows is the tree's selected one; the editor shown at start-up has none.
// A note whose file another program removed has no node: its path still names it.
std::u16string_view WikiModeEditor::noteName() const {
    const DocNode* note = tree_->selected;
    if (note && note->isDocument())
        return note->name();
    const std::u16string_view path = document_->path();
    // The path "notes/trip.txt" gives "trip.txt". Without a slash, find_last_of returns npos, and
    // npos + 1 wraps to 0, so the whole path is used.
    return path.substr(path.find_last_of(u'/') + 1);
}

std::optional<std::u16string_view> WikiModeEditor::noteFolderName() const {
    const DocNode* note = tree_->selected;
    // No name is given when nothing is selected, when the selected node is not a document, or when
    // it has no parent; macroInsertText receives that as an empty optional.
    if (!note || !note->isDocument() || !note->parent)
        return std::nullopt;
    return note->parent->name();
}
