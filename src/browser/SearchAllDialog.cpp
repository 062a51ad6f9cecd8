#include "browser/SearchAllDialog.h"

#include "browser/NoteSearch.h"
#include "browser/SearchResults.h"
#include "browser/SearchResultsDelegate.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/QtText.h"
#include "platform/Text.h"
#include "resources/Captions.h"
#include "store/DocTree.h"
#include "viewer/TreePath.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QVBoxLayout>

namespace {

// A slice ends after this long, or after this many steps of the walk, so that the window stays
// responsive even when every note is ready at once.
constexpr uint32_t kSliceMs = 5;
constexpr size_t kNotesPerStep = 64;
constexpr int kStepsPerSlice = 32;
// While the search runs, its count of notes looked at is shown anew at most this often.
constexpr uint32_t kStatusEveryMs = 100;

bool isEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

SearchAllDialog::SearchAllDialog(QWidget* owner, DocTree& tree, Open open)
    : QDialog(owner), tree_(tree), open_(std::move(open)), field_(new QLineEdit(this)),
      matchCase_(new QCheckBox(tr("Match case"), this)),
      wholeWords_(new QCheckBox(tr("Whole words"), this)), list_(new QListView(this)),
      status_(new QLabel(this)), results_(new SearchResults(this)) {
    setWindowTitle(tr("Search all notes"));
    field_->setPlaceholderText(tr("Text to find in every note"));
    field_->installEventFilter(this);
    list_->setModel(results_);
    list_->setItemDelegate(new SearchResultsDelegate(list_));
    list_->setUniformItemSizes(true);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    status_->setWordWrap(true);

    auto* options = new QHBoxLayout;
    options->addWidget(matchCase_);
    options->addWidget(wholeWords_);
    options->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(field_);
    layout->addLayout(options);
    layout->addWidget(list_, 1);
    layout->addWidget(status_);
    resize(560, 440);

    pause_.setSingleShot(true);
    slices_.setSingleShot(true);
    slices_.setInterval(0);
    connect(&pause_, &QTimer::timeout, this, &SearchAllDialog::onPauseTimer);
    connect(&slices_, &QTimer::timeout, this, &SearchAllDialog::runSlice);
    connect(field_, &QLineEdit::textEdited, this, &SearchAllDialog::edited);
    connect(matchCase_, &QCheckBox::toggled, this, &SearchAllDialog::edited);
    connect(wholeWords_, &QCheckBox::toggled, this, &SearchAllDialog::edited);
    connect(list_, &QListView::activated, this,
            [this](const QModelIndex& index) { activateRow(index.row()); });
}

SearchAllDialog::~SearchAllDialog() = default;

void SearchAllDialog::showFor(std::optional<std::u16string> text) {
    show();
    raise();
    activateWindow();
    field_->setFocus();
    if (text) {
        field_->setText(platform::toQString(*text));
        startSearch();
    }
    field_->selectAll();
}

// The field's textEdited and the options' toggled: what is under way no longer answers.
void SearchAllDialog::edited() {
    stopSearch();
    editedAt_ = platform::Clock::tickCount();
    pause_.start(int(kPauseMs));
}

void SearchAllDialog::onPauseTimer() {
    const uint32_t waited = platform::Clock::tickCount() - editedAt_;
    if (waited < kPauseMs) {
        pause_.start(int(kPauseMs - waited));
        return;
    }
    startSearch();
}

void SearchAllDialog::startSearch() {
    stopSearch();
    pause_.stop();
    results_->clear();
    stopped_ = false;
    decided_ = total_ = notesWithMatches_ = matchCount_ = 0;
    encryptedSkipped_ = tooLarge_ = unreadable_ = passwordUntried_ = 0;
    shownMatcher_.reset();
    const std::u16string text = platform::toU16String(field_->text());
    if (!text.empty()) {
        NoteSearch::Query query;
        query.text = platform::toUtf8(text);
        query.options = {matchCase_->isChecked(), wholeWords_->isChecked()};
        query.limits = {false, kMaxLinesPerNote, kMaxLineBytes};
        query.maxLinesKept = kMaxLinesKept;
        shownMatcher_.emplace(query.text, query.options);
        // Called on a reader thread: the slice runs on this object's thread.
        search_ = std::make_unique<NoteSearch>(tree_, std::move(query), [this] {
            QMetaObject::invokeMethod(this, &SearchAllDialog::runSlice, Qt::QueuedConnection);
        });
        total_ = search_->total();
        slices_.start();
    }
    showStatus();
}

// Takes what the readers have ready, in tree order, into the list in one batch. When the next
// note is not read yet, the slice ends and the reader that reads it starts the next one.
void SearchAllDialog::runSlice() {
    if (!search_)
        return;
    const uint32_t sliceStart = platform::Clock::tickCount();
    std::vector<NoteSearch::Found> batch;
    bool finished = false;
    for (int steps = 1;; ++steps) {
        const NoteSearch::Step step = search_->advance(kNotesPerStep);
        for (NoteSearch::Found& f : search_->takeFound()) {
            tooLarge_ += f.kind == NoteSearch::Found::Kind::TooLarge;
            unreadable_ += f.kind == NoteSearch::Found::Kind::Unreadable;
            passwordUntried_ += f.kind == NoteSearch::Found::Kind::PasswordUntried;
            batch.push_back(std::move(f));
        }
        finished = step == NoteSearch::Step::Finished;
        if (finished || step == NoteSearch::Step::Waiting)
            break;
        if (steps == kStepsPerSlice || platform::Clock::tickCount() - sliceStart >= kSliceMs) {
            slices_.start();
            break;
        }
    }
    results_->append(batch);
    if (finished)
        endSearch();
    if (finished || platform::Clock::tickCount() - statusShownAt_ >= kStatusEveryMs)
        showStatus();
}

void SearchAllDialog::stopSearch() {
    if (!search_)
        return;
    stopped_ = true;
    endSearch();
    showStatus();
}

// What the search came to stays for the status; its readers go.
void SearchAllDialog::endSearch() {
    slices_.stop();
    decided_ = search_->decided();
    notesWithMatches_ = search_->notesWithMatches();
    matchCount_ = search_->matchCount();
    encryptedSkipped_ = search_->encryptedSkipped();
    search_.reset();
}

void SearchAllDialog::showStatus() {
    statusShownAt_ = platform::Clock::tickCount();
    const bool running = search_ != nullptr;
    const size_t decided = running ? search_->decided() : decided_;
    const size_t notes = running ? search_->notesWithMatches() : notesWithMatches_;
    const size_t matches = running ? search_->matchCount() : matchCount_;
    const size_t skipped = running ? search_->encryptedSkipped() : encryptedSkipped_;
    QStringList lines;
    if (running)
        lines << tr("Searching: %1 of %2 notes looked at.").arg(decided).arg(total_);
    else if (stopped_)
        lines << tr("Stopped after %1 of %2 notes.").arg(decided).arg(total_);
    if (notes > 0)
        lines << matchesText(matches, notes);
    else if (shownMatcher_ && !running && !stopped_)
        lines << tr("No note holds the text.");
    if (skipped > 0)
        lines << tr("%n encrypted note(s) not searched: no password given in this session opens "
                    "them.",
                    nullptr, int(skipped));
    if (tooLarge_ > 0)
        lines << tr("%n note(s) too large to show, not searched.", nullptr, int(tooLarge_));
    if (unreadable_ > 0)
        lines << tr("%n note(s) could not be read.", nullptr, int(unreadable_));
    if (passwordUntried_ > 0)
        lines << tr("%n encrypted note(s) not searched: there is not enough memory to check the "
                    "password.",
                    nullptr, int(passwordUntried_));
    status_->setText(lines.join(u'\n'));
}

QString SearchAllDialog::matchesText(size_t matches, size_t notes) {
    //: %1 is how many notes: "3 notes"
    return tr("%n match(es) in %1.", nullptr, int(matches))
        .arg(tr("%n note(s)", nullptr, int(notes)));
}

void SearchAllDialog::activateRow(int row) {
    if (!shownMatcher_ || row < 0 || row >= results_->rowCount())
        return;
    DocNode* note = resolveTreePath(tree_.root(), results_->treePath(row));
    if (!note) {
        platform::messageBox(
            this,
            platform::toU16String(
                tr("The note is no longer there: it was deleted or renamed since the search.")),
            res::kCaptionInformation, platform::MB_OK | platform::MB_ICONINFORMATION);
        return;
    }
    // Copies: opening may ask about unsaved edits, and while the question waits the field's
    // new text may start its own search, which replaces the matcher and the rows.
    const TextMatcher matcher = *shownMatcher_;
    open_(note, matcher, results_->place(row));
}

// Escape stops a running search before it closes the dialog; Enter in the field searches at
// once, and on a row it is the list's (activated), never the dialog's default button.
void SearchAllDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && searching()) {
        stopSearch();
        return;
    }
    if (isEnter(event->key())) {
        if (field_->hasFocus())
            startSearch();
        return;
    }
    QDialog::keyPressEvent(event);
}

void SearchAllDialog::hideEvent(QHideEvent* event) {
    stopSearch();
    pause_.stop();
    QDialog::hideEvent(event);
}

// Down in the field goes to the list, to its first row when none is current.
bool SearchAllDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down && results_->rowCount() > 0) {
        if (!list_->currentIndex().isValid())
            list_->setCurrentIndex(results_->index(0));
        list_->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
