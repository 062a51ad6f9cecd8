#pragma once

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class Backlinks;
class DocTree;
class FontSet;
class QEventLoop;
class QProgressDialog;
class QWidget;
struct DocNode;

// Looks for the notes linking to a note (Backlinks) for a command that must know them before
// it goes on: the walk runs in slices from the event loop while the readers read ahead, so the
// window keeps painting, but the user's input to it waits, as under a modal dialog; Escape
// stops the walk. When it lasts longer than kProgressAfterMs, a small dialog over the window
// shows how far it has come, with Cancel.
class BacklinkSearch : public QObject {
    Q_OBJECT

public:
    static constexpr uint32_t kProgressAfterMs = 500;

    // owner: the window the input and the progress dialog belong to.
    BacklinkSearch(QWidget& owner, DocTree& tree, const FontSet& fonts);
    ~BacklinkSearch() override;

    // The linking notes in tree order; nullopt when the user stopped the walk or the note was
    // destroyed meanwhile.
    std::optional<std::vector<DocNode*>> run(const DocNode& target);

    // The progress dialog once it shows, else nullptr (for tests).
    QProgressDialog* progressDialog() const { return progress_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void runSlice();
    void showProgress();
    void stop(bool cancelled);
    bool isOwnersWindow(QObject* watched) const;

    QWidget& owner_;
    DocTree& tree_;
    const FontSet& fonts_;
    QTimer slices_;
    std::unique_ptr<Backlinks> backlinks_;
    QEventLoop* loop_ = nullptr;
    QProgressDialog* progress_ = nullptr;
    uint32_t startedAt_ = 0;
    bool cancelled_ = false;
};
