#include "browser/SearchResults.h"

#include "platform/QtText.h"
#include "platform/Text.h"
#include "store/DocNode.h"

namespace {

constexpr QChar kEllipsis(0x2026);

int unitsIn(std::string_view bytes) {
    return int(platform::fromUtf8(bytes).size());
}

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The line as a row shows it: a control character (a tab aside) and a byte that is not UTF-8
// show as U+FFFD, unit for unit, so that the matches' places stay where they are.
QString shownLine(std::u16string units) {
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        if (isHighSurrogate(unit) && i + 1 < units.size() && isLowSurrogate(units[i + 1])) {
            ++i;
            continue;
        }
        if ((unit < 0x20 && unit != u'\t') || isHighSurrogate(unit) || isLowSurrogate(unit))
            units[i] = 0xFFFD;
    }
    return platform::toQString(units);
}

} // namespace

void SearchResults::append(const std::vector<NoteSearch::Found>& found) {
    size_t added = 0;
    for (const NoteSearch::Found& f : found) {
        if (f.kind == NoteSearch::Found::Kind::Matches)
            added += 1 + f.matches.lines.size() + (f.matches.moreLines ? 1 : 0);
    }
    if (added == 0)
        return;
    beginInsertRows({}, int(rows_.size()), int(rows_.size() + added) - 1);
    for (const NoteSearch::Found& f : found) {
        if (f.kind != NoteSearch::Found::Kind::Matches)
            continue;
        const uint32_t note = uint32_t(notes_.size());
        notes_.push_back({f.note->treePath(), f.matches.count, f.matches.lines});
        rows_.push_back({note, -1});
        const int32_t lines = int32_t(f.matches.lines.size());
        for (int32_t line = 0; line < lines; ++line)
            rows_.push_back({note, line});
        if (f.matches.moreLines)
            rows_.push_back({note, lines});
    }
    endInsertRows();
}

void SearchResults::clear() {
    beginResetModel();
    notes_.clear();
    rows_.clear();
    endResetModel();
}

int SearchResults::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant SearchResults::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(rows_.size()))
        return {};
    const int row = index.row();
    const Note& note = notes_[rows_[row].note];
    if (role == kKindRole)
        return int(kind(row));
    switch (kind(row)) {
    case Kind::Note:
        if (role == Qt::DisplayRole) {
            const QString path = platform::toQString(note.treePath);
            // The count goes in first: a path holding "%2" stays as it is.
            return tr("%1 \u2014 %n match(es)", "a note's path, then its matches", int(note.count))
                .arg(path);
        }
        break;
    case Kind::Line: {
        if (role != Qt::DisplayRole && role != kBoldRole)
            break;
        QList<int> bold;
        QString text = lineText(note.lines[size_t(rows_[row].line)], &bold);
        return role == Qt::DisplayRole ? QVariant(text) : QVariant::fromValue(bold);
    }
    case Kind::MoreLines:
        if (role == Qt::DisplayRole)
            return tr("More lines hold the text: open the note to see them.");
        break;
    }
    return {};
}

SearchResults::Kind SearchResults::kind(int row) const {
    const Row& r = rows_[size_t(row)];
    if (r.line < 0)
        return Kind::Note;
    return size_t(r.line) < notes_[r.note].lines.size() ? Kind::Line : Kind::MoreLines;
}

const std::u16string& SearchResults::treePath(int row) const {
    return notes_[rows_[size_t(row)].note].treePath;
}

// A note's row and its row of more lines lead to the first match; a line's row to its first.
FoundPlace SearchResults::place(int row) const {
    if (kind(row) != Kind::Line)
        return {};
    const Row& r = rows_[size_t(row)];
    return {notes_[r.note].lines[size_t(r.line)].number, 0};
}

// "12: the line's text", with "…" where a cut line goes on, and the matches' places in it.
QString SearchResults::lineText(const MatchedLine& line, QList<int>* bold) const {
    QString text = QString::number(line.number) + QStringLiteral(": ");
    if (line.cutBefore)
        text += kEllipsis;
    const int start = int(text.size());
    const std::string_view bytes = line.text;
    for (const TextMatcher::Range& m : line.matches) {
        bold->append(start + unitsIn(bytes.substr(0, m.start)));
        bold->append(unitsIn(bytes.substr(m.start, m.end - m.start)));
    }
    text += shownLine(platform::fromUtf8(bytes));
    if (line.cutAfter)
        text += kEllipsis;
    return text;
}
