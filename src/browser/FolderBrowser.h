#pragma once

#include "browser/PaneWindow.h"
#include "platform/UserText.h"
#include "store/DocTreeListener.h"

#include <QTreeWidget>

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class Shell;
class WikiModeBrowser;
struct DocNode;

// The folder tree pane: the memo tree as a tree control, one item per folder and, while show
// documents is set, per note (after the folders of its folder). Selecting a note previews it,
// a double click or Enter opens it, and editing an item's label (the Rename command, also by its
// key F2; never a click) renames the folder or note on disk.
//
// Items refer to their nodes and never own them. Before it removes items the pane stops a
// running document search, whose walk holds items. When the tree destroys nodes, the items that
// showed them are left without a node until they are refilled or removed, so nothing reached
// through an item is ever a destroyed node. Removing and refilling items never lets the control
// pick a new current item on its own: the pane chooses it, with the control's signals held.
class FolderBrowser : public QTreeWidget, public PaneWindow, public DocTreeListener {
    Q_OBJECT

public:
    static constexpr platform::UserText kRenameFailed =
        QV_TRANSLATE_NOOP("FolderBrowser", "Can not change file name");

    // The notifications the control sends its mode, which routes them back to onNotify.
    enum Code : int {
        TVN_SELCHANGED = -451,
        TVN_ENDLABELEDIT = -460,
        NM_DBLCLK = -3,
        NM_RETURN = -4,
    };
    // The end of a label edit that was not cancelled: the item and the text typed.
    struct LabelEdit : WikiMode::Notification {
        QTreeWidgetItem* item = nullptr;
        std::u16string text;
    };

    static constexpr int kMaxLabelUnits = 256;

    FolderBrowser(Shell& shell, QWidget* parent, const PaneRect& rect);
    // Stops listening to the tree, which outlives the pane.
    ~FolderBrowser() override;

    // Keeps the shared objects, fills the control from the tree's root, expands the root item
    // and selects it.
    void init(WikiModeBrowser& owner, Config& config, DocTree& tree, DocBuffer& document);

    void setShowDocuments(bool show) { showDocuments_ = show; }
    bool showDocuments() const { return showDocuments_; }

    // A new item for the node as the last child of parent (the top level for the root or without
    // a parent), not at its sorted place.
    QTreeWidgetItem* insertItem(QTreeWidgetItem* parent, DocNode* node);
    // Gives an existing item the node's label, picture and node.
    void updateItem(QTreeWidgetItem* item, DocNode* node);
    // The item's node; nullptr for none, or when the tree destroyed the node.
    DocNode* nodeOf(const QTreeWidgetItem* item) const;
    QTreeWidgetItem* itemOf(const DocNode* node) const;

    QTreeWidgetItem* selectedItem() const { return currentItem(); }
    // Makes the item current, scrolled into view with its parents expanded.
    void selectItem(QTreeWidgetItem* item);
    DocNode* selectedNode() const { return nodeOf(selectedItem()); }
    QTreeWidgetItem* rootItem() const { return topLevelItem(0); }

    // Starts editing the selected item's label, with the name selected up to a ".txt" or ".tpl"
    // ending so that typing keeps the extension.
    void beginRename();
    // Deletes the item with its children. When the selection was among them, the item before
    // it, or its parent, is selected.
    void removeItem(QTreeWidgetItem* doomed);
    // Rebuilds an item's children from a node, depth first: the given item from the given node
    // (or its own), a new top-level item for a node alone, or the root item from the tree's root
    // when neither is given (the root item is selected). Returns the item, or nullptr when there
    // is no node to fill from.
    QTreeWidgetItem* fill(QTreeWidgetItem* item = nullptr, DocNode* node = nullptr);
    // Shows what the tree took in of a folder's changes from the disk: the items whose nodes
    // went are removed, and the new nodes get items at their sibling places. Every other item
    // stays as it was, expanded or not, and the view keeps its place. When the selected item
    // went, the folder's item is selected; while the browser is hidden the selection moves
    // without being reported (the editor's note is the tree's selected one then).
    void takeInChanges(DocNode* folder, const std::vector<DocNode*>& added);

    // The search's walk in display order (an item, its children, then its next sibling), folders
    // passed through: the first note item after item (inside it first), or before it (inside it
    // first, from its last child backwards). Without climb the walk stays among item and its
    // siblings; with climb it goes on through the rest of the tree. nullptr when there is none.
    // A search that takes many steps keeps one DocumentWalk instead.
    QTreeWidgetItem* nextDocumentItem(QTreeWidgetItem* item, bool climb) const;
    QTreeWidgetItem* previousDocumentItem(QTreeWidgetItem* item, bool climb) const;
    // The item's row among its parent's children (the top-level items for a top-level one).
    int rowOf(const QTreeWidgetItem* item) const;

    int onNotify(const WikiMode::Notification& notification) override;
    void subtreeWillBeDestroyed(const DocNode* top) override;

    // Called by the label editor when editing ends with a text (Enter, or the focus leaving).
    void endLabelEdit(const QModelIndex& index, const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    class LabelEditor;

    void notify(int code);
    void stopSearch();
    void onSelectionChanged();
    void onActivate();
    void onRename(const LabelEdit& edit);
    QTreeWidgetItem* makeItem(DocNode* node);
    void appendChildren(QTreeWidgetItem* item, DocNode* node);
    void buildBelow(QTreeWidgetItem* item, DocNode* node);
    void forget(QTreeWidgetItem* item);
    void changeItems(const std::function<void()>& change, QTreeWidgetItem* keepCurrent,
                     bool report = true);
    void insertNewItems(QTreeWidgetItem* folderItem, const std::vector<DocNode*>& added);

    Shell& shell_;
    LabelEditor* labelEditor_;
    WikiModeBrowser* owner_ = nullptr;
    bool showDocuments_ = false;
    QIcon pictures_[2]; // by node kind: folder, note
    std::unordered_map<const DocNode*, QTreeWidgetItem*> items_;
};
