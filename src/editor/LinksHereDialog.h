#pragma once

#include <QDialog>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DocTree;
class FontSet;
class QListWidget;
struct DocNode;

// "What links here": the notes that link to the open note, as a small modal list over the main
// window. A double click, Enter or Open chooses one; Escape or Cancel chooses none.
class LinksHereDialog : public QDialog {
    Q_OBJECT

public:
    // The linking notes by their tree paths, in tree order.
    LinksHereDialog(QWidget* owner, std::u16string_view noteName,
                    const std::vector<std::u16string>& treePaths);

    // Runs the dialog: the tree path chosen, or nullopt.
    std::optional<std::u16string> choose();
    QListWidget* list() const { return list_; }

private:
    QListWidget* list_;
};

// The whole command for the note the editor shows: the notes linking to it are looked for while
// the window goes on painting (Escape stops that), then listed, or an information box says that
// none links to it. The note chosen, looked up again once the list is closed (the tree may have
// changed meanwhile), or nullptr.
DocNode* chooseNoteLinkingHere(QWidget& modeWindow, DocTree& tree, const FontSet& fonts,
                               const DocNode& note);
