#pragma once

#include "browser/FoundPlace.h"
#include "browser/NoteMatches.h"
#include "browser/NoteSearch.h"

#include <QAbstractListModel>

#include <cstdint>
#include <string>
#include <vector>

// The list of Search all notes, one row after another: a row for each note with matches (its
// tree path and how many), its kept lines beneath it (line number and text, a cut line with
// "…" where it goes on), and a last row when it has more matching lines than were kept. Rows
// come in the order they are added, which is tree order. A note is held by its tree path and
// looked up when it is opened, so the list never refers to a node the tree has destroyed.
class SearchResults : public QAbstractListModel {
    Q_OBJECT

public:
    enum class Kind { Note, Line, MoreLines };
    // The matches to show in bold, as QList<int> of start and length pairs in the display text.
    static constexpr int kBoldRole = Qt::UserRole;
    // The row's Kind, as an int.
    static constexpr int kKindRole = Qt::UserRole + 1;

    using QAbstractListModel::QAbstractListModel;

    // Adds the notes with matches among what a search found, each with its lines; the others
    // (too large, unreadable) are not listed.
    void append(const std::vector<NoteSearch::Found>& found);
    void clear();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    Kind kind(int row) const;
    // The tree path of the row's note, and where in it the row leads.
    const std::u16string& treePath(int row) const;
    FoundPlace place(int row) const;
    int notes() const { return int(notes_.size()); }

private:
    struct Note {
        std::u16string treePath;
        size_t count = 0;
        std::vector<MatchedLine> lines;
    };
    struct Row {
        uint32_t note;
        int32_t line; // -1 for the note's own row; lines.size() for the row of more lines
    };

    QString lineText(const MatchedLine& line, QList<int>* bold) const;

    std::vector<Note> notes_;
    std::vector<Row> rows_;
};
