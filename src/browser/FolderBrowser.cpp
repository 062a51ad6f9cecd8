#include "browser/FolderBrowser.h"

#include "browser/DocumentWalk.h"
#include "browser/WikiModeBrowser.h"
#include "notefile/DocBuffer.h"
#include "platform/ControlId.h"
#include "platform/MessageBox.h"
#include "platform/QtText.h"
#include "resources/Captions.h"
#include "resources/Icons.h"
#include "resources/ResourceIds.h"
#include "settings/Config.h"
#include "shell/Shell.h"
#include "store/DocNode.h"
#include "store/DocTree.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

bool endsWithIgnoringCase(const QString& text, QStringView ending) {
    return text.endsWith(ending, Qt::CaseInsensitive);
}

bool endsWithIgnoringCase(std::u16string_view text, std::u16string_view ending) {
    return endsWithIgnoringCase(platform::toQString(text), platform::toQString(ending));
}

// Every item of the pane: the node it shows, or none once the tree destroyed it.
class NodeItem : public QTreeWidgetItem {
public:
    explicit NodeItem(DocNode* shown) : QTreeWidgetItem(UserType), node(shown) {}
    DocNode* node;
};

// The UserType tag is what makes the cast valid: null and plain items, such as the control's
// invisible root, give nullptr.
NodeItem* asNodeItem(const QTreeWidgetItem* item) {
    return item && item->type() == QTreeWidgetItem::UserType
               ? static_cast<NodeItem*>(const_cast<QTreeWidgetItem*>(item))
               : nullptr;
}

} // namespace

// The label editor: a line of at most 256 units that never writes the label itself -- the label
// changes only when the rename on disk succeeded.
class FolderBrowser::LabelEditor : public QStyledItemDelegate {
public:
    explicit LabelEditor(FolderBrowser& tree) : QStyledItemDelegate(&tree), tree_(tree) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override {
        auto* editor = new QLineEdit(parent);
        editor->setMaxLength(kMaxLabelUnits);
        editor_ = editor;
        return editor;
    }

    void setModelData(QWidget* editor, QAbstractItemModel*,
                      const QModelIndex& index) const override {
        tree_.endLabelEdit(index, static_cast<QLineEdit*>(editor)->text());
    }

    // The editor of the edit in progress, or nullptr.
    QLineEdit* editor() const { return editor_; }

private:
    FolderBrowser& tree_;
    // Mutable because createEditor() is const. The QPointer turns null when the view deletes the
    // editor, so editor() cannot return a dangling pointer.
    mutable QPointer<QLineEdit> editor_;
};

FolderBrowser::FolderBrowser(Shell& shell, QWidget* parent, const PaneRect& rect)
    : QTreeWidget(parent), PaneWindow(static_cast<QWidget&>(*this)), shell_(shell),
      labelEditor_(new LabelEditor(*this)) {
    platform::setControlId(this, res::IDC_FOLDERTREE);
    setColumnCount(1);
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setUniformRowHeights(true);
    setIconSize(QSize(16, 16));
    setEditTriggers(QAbstractItemView::NoEditTriggers); // only Rename (F2) starts an edit
    setItemDelegate(labelEditor_);
    pictures_[DocNode::Folder] = res::loadIcon(res::IDB_FOLDER);
    pictures_[DocNode::Document] = res::loadIcon(res::IDB_NOTE);
    moveTo(rect);
}

FolderBrowser::~FolderBrowser() {
    // Without this the tree would go on calling a destroyed pane; a pane that has no tree has
    // nothing to undo.
    if (tree_)
        tree_->removeListener(this);
}

// The owner is set before the signal is connected and the tree filled, because notify() and
// stopSearch() do nothing without one. The selection that fill() makes on the root therefore
// already reaches the owner.
void FolderBrowser::init(WikiModeBrowser& owner, Config& config, DocTree& tree,
                         DocBuffer& document) {
    PaneWindow::init(config, tree, document);
    owner_ = &owner;
    tree.addListener(this);
    // The control's selection, however it moved.
    connect(this, &QTreeWidget::currentItemChanged, this, [this] { notify(TVN_SELCHANGED); });
    if (QTreeWidgetItem* root = fill()) {
        expandItem(root);
        selectItem(root);
    }
}

// The item is entered in items_ before it joins the control, so itemOf() finds it at once. Whoever
// deletes it later has to call forget() first.
QTreeWidgetItem* FolderBrowser::makeItem(DocNode* node) {
    auto* item = new NodeItem(node);
    item->setText(0, platform::toQString(node->name()));
    item->setIcon(0, pictures_[node->isDocument() ? DocNode::Document : DocNode::Folder]);
    // Qt refuses to edit an item without this flag, so beginRename() would get no editor.
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    items_[node] = item;
    return item;
}

QTreeWidgetItem* FolderBrowser::insertItem(QTreeWidgetItem* parent, DocNode* node) {
    QTreeWidgetItem* item = makeItem(node);
    // A node of depth 0 goes to the top level even when a parent is given.
    if (node->depth != 0 && parent)
        parent->addChild(item);
    else
        addTopLevelItem(item);
    return item;
}

void FolderBrowser::updateItem(QTreeWidgetItem* item, DocNode* node) {
    NodeItem* shown = asNodeItem(item);
    if (!shown)
        return;
    // The old entry goes only if it still leads to this item: the node may meanwhile be shown by
    // another item, whose entry must stay. forget() and subtreeWillBeDestroyed() test the same.
    if (shown->node && itemOf(shown->node) == item)
        items_.erase(shown->node);
    shown->node = node;
    item->setText(0, platform::toQString(node->name()));
    item->setIcon(0, pictures_[node->isDocument() ? DocNode::Document : DocNode::Folder]);
    items_[node] = item;
}

// An item whose node was destroyed also gives nullptr, which is how takeInChanges() finds the rows
// to remove.
DocNode* FolderBrowser::nodeOf(const QTreeWidgetItem* item) const {
    NodeItem* shown = asNodeItem(item);
    return shown ? shown->node : nullptr;
}

QTreeWidgetItem* FolderBrowser::itemOf(const DocNode* node) const {
    auto found = items_.find(node);
    return found == items_.end() ? nullptr : found->second;
}

// Scrolled to first: becoming current reports the selection, whose preview may ask for a
// password, and while the prompt waits the item may go with its note.
void FolderBrowser::selectItem(QTreeWidgetItem* item) {
    if (item)
        scrollToItem(item);
    setCurrentItem(item);
}

// Typing then replaces the name and keeps a ".txt" or ".tpl" ending.
void FolderBrowser::beginRename() {
    QTreeWidgetItem* item = selectedItem();
    if (!item)
        return;
    stopSearch();
    editItem(item, 0);
    if (QLineEdit* editor = labelEditor_->editor()) {
        QString text = editor->text();
        bool keepsEnding =
            endsWithIgnoringCase(text, u".txt") || endsWithIgnoringCase(text, u".tpl");
        // For "plan.txt", 8 units long, the first 4 are selected; for "plans" all 5 are.
        editor->setSelection(0, int(text.size()) - (keepsEnding ? 4 : 0));
    }
}

void FolderBrowser::removeItem(QTreeWidgetItem* doomed) {
    if (!doomed)
        return;
    stopSearch();
    QTreeWidgetItem* parent = doomed->parent();
    int index = parent ? parent->indexOfChild(doomed) : indexOfTopLevelItem(doomed);
    QTreeWidgetItem* before = nullptr;
    if (index > 0)
        before = parent ? parent->child(index - 1) : topLevelItem(index - 1);
    changeItems(
        [&] {
            forget(doomed);
            delete doomed;
        },
        before ? before : parent);
}

// The change runs with the control's signals held, so that it cannot choose a current item of
// its own; when the current item went, keepCurrent becomes current and that is reported as the
// selection.
void FolderBrowser::changeItems(const std::function<void()>& change, QTreeWidgetItem* keepCurrent,
                                bool report) {
    QTreeWidgetItem* wasCurrent = currentItem();
    bool currentWent = false;
    {
        // This holds the widget's own signals, not those of its model, so the view still follows
        // the rows that come and go.
        QSignalBlocker quiet(this);
        change();
        // The old current item may be deleted by now, so its address is compared and nothing is
        // read through it.
        currentWent = currentItem() != wasCurrent;
        if (currentWent)
            selectItem(keepCurrent);
    }
    // selectItem() ran with signals held, so this is the one report of the new selection.
    if (currentWent && report)
        notify(TVN_SELCHANGED);
}

void FolderBrowser::forget(QTreeWidgetItem* item) {
    if (NodeItem* shown = asNodeItem(item); shown && shown->node && itemOf(shown->node) == item)
        items_.erase(shown->node);
    for (int i = 0; i < item->childCount(); ++i)
        forget(item->child(i));
}

// With an item, rebuilds what is below it, for the given node or the one it already shows; with a
// node alone, adds a top-level item for it; with neither, shows and selects the tree's root. Gives
// nullptr when there is no node to show. The items below a folder are made anew, so pointers to
// the earlier ones must not be kept.
QTreeWidgetItem* FolderBrowser::fill(QTreeWidgetItem* item, DocNode* node) {
    if (item) {
        node = node ? node : nodeOf(item);
        if (!node)
            return nullptr;
        updateItem(item, node);
    } else if (node) {
        item = insertItem(nullptr, node);
    } else {
        node = tree_->root();
        item = rootItem();
        if (!node)
            return nullptr;
        if (item)
            updateItem(item, node);
        else
            item = insertItem(nullptr, node);
        // Selected before the old children go, so the current item is not among them and
        // changeItems() has no second selection to report.
        selectItem(item);
    }
    // A note's item stays in place, so a running search can go on.
    if (node->isDocument())
        return item;
    stopSearch();
    changeItems(
        [&] {
            for (QTreeWidgetItem* child : item->takeChildren()) {
                forget(child);
                delete child;
            }
        },
        item);
    appendChildren(item, node);
    return item;
}

// The children are built apart from the control and handed to it in one insertion.
void FolderBrowser::appendChildren(QTreeWidgetItem* item, DocNode* node) {
    QList<QTreeWidgetItem*> children;
    for (DocNode* child = node->firstChild; child; child = child->next) {
        // A hidden note gets no entry in items_, so itemOf() gives nullptr for it and
        // insertNewItems() steps over it when it looks for a neighbour.
        if (child->isDocument() && !showDocuments_)
            continue;
        QTreeWidgetItem* childItem = makeItem(child);
        buildBelow(childItem, child);
        children.append(childItem);
    }
    item->addChildren(children);
}

// Below an item that is not in the control yet. Each child joins its parent before it gets
// children of its own, so no insertion walks a subtree.
void FolderBrowser::buildBelow(QTreeWidgetItem* item, DocNode* node) {
    for (DocNode* child = node->firstChild; child; child = child->next) {
        if (child->isDocument() && !showDocuments_)
            continue;
        QTreeWidgetItem* childItem = makeItem(child);
        item->addChild(childItem);
        buildBelow(childItem, child);
    }
}

// Brings the rows of one folder in line with its nodes without rebuilding the rest. Rows to remove
// are recognised by their null node, so subtreeWillBeDestroyed() must have run for the nodes that
// went. A folder without an item is not shown and needs nothing.
void FolderBrowser::takeInChanges(DocNode* folder, const std::vector<DocNode*>& added) {
    QTreeWidgetItem* folderItem = itemOf(folder);
    if (!folderItem)
        return;
    std::vector<int> goneRows;
    for (int row = 0; row < folderItem->childCount(); ++row) {
        if (!nodeOf(folderItem->child(row)))
            goneRows.push_back(row);
    }
    const bool adding = std::any_of(added.begin(), added.end(), [this](const DocNode* node) {
        return showDocuments_ || !node->isDocument();
    });
    // New notes alone change nothing while notes are hidden, so the search and the view are left
    // undisturbed.
    if (goneRows.empty() && !adding)
        return;
    stopSearch();
    // The item at the top of the view stays there, unless it goes.
    QTreeWidgetItem* top = itemAt(0, 0);
    // The top item may itself be a row that goes or lie anywhere below one; it is deleted then,
    // and the pointer must not be used after the change.
    for (QTreeWidgetItem* above = top; above; above = above->parent()) {
        if (above->parent() == folderItem && !nodeOf(above))
            top = nullptr;
    }
    const int topWas = top ? visualItemRect(top).top() : 0;
    // If the current item goes, the folder becomes current, which is reported only while the
    // owner's window is visible.
    changeItems(
        [&] {
            // From the last row up, so the remaining numbers stay right: with rows 1 and 3 gone,
            // taking 1 first would move row 3 to 2.
            for (auto row = goneRows.rbegin(); row != goneRows.rend(); ++row) {
                QTreeWidgetItem* gone = folderItem->takeChild(*row);
                forget(gone);
                delete gone;
            }
            // goneRows was counted before any insertion, so the new items have to come after the
            // removals.
            insertNewItems(folderItem, added);
        },
        folderItem, owner_ && owner_->window()->isVisible());
    if (top && visualItemRect(top).top() != topWas)
        scrollToItem(top, QAbstractItemView::PositionAtTop);
}

// Each new node goes after the item of the nearest sibling before it, and a run of new nodes
// goes in at once.
void FolderBrowser::insertNewItems(QTreeWidgetItem* folderItem,
                                   const std::vector<DocNode*>& added) {
    // Take items A and C with new nodes B1 and B2 between them. B1 finds A and opens a run at row
    // 1; B2 finds B1, the run's end, and joins it; the final flush inserts both at row 1. The
    // order comes out right when the added nodes are listed in sibling order.
    QList<QTreeWidgetItem*> run;
    int runAt = 0;
    const DocNode* runEnd = nullptr;
    auto flush = [&] {
        folderItem->insertChildren(runAt, run);
        run.clear();
    };
    for (DocNode* node : added) {
        if (node->isDocument() && !showDocuments_)
            continue;
        const DocNode* before = node->prev;
        QTreeWidgetItem* anchor = nullptr;
        // Siblings without an item under this folder are stepped over. The search also ends at
        // runEnd, whose item has no parent until the flush.
        for (; before && before != runEnd; before = before->prev) {
            anchor = itemOf(before);
            if (anchor && anchor->parent() == folderItem)
                break;
            anchor = nullptr;
        }
        // The node does not follow on from the run, so the run goes in first; the row worked out
        // next then counts its items.
        if (!run.isEmpty() && (!before || before != runEnd))
            flush();
        if (run.isEmpty())
            runAt = anchor ? folderItem->indexOfChild(anchor) + 1 : 0;
        QTreeWidgetItem* item = makeItem(node);
        buildBelow(item, node);
        run.append(item);
        runEnd = node;
    }
    if (!run.isEmpty())
        flush();
}

// Gives nullptr when the item is null or no note follows.
QTreeWidgetItem* FolderBrowser::nextDocumentItem(QTreeWidgetItem* item, bool climb) const {
    return DocumentWalk(*this, item, DocumentWalk::Direction::Forward, climb).next();
}

QTreeWidgetItem* FolderBrowser::previousDocumentItem(QTreeWidgetItem* item, bool climb) const {
    return DocumentWalk(*this, item, DocumentWalk::Direction::Backward, climb).next();
}

int FolderBrowser::rowOf(const QTreeWidgetItem* item) const {
    return indexFromItem(item).row();
}

void FolderBrowser::stopSearch() {
    if (owner_)
        owner_->stopDocumentSearch();
}

void FolderBrowser::notify(int code) {
    if (owner_)
        owner_->onNotify(WikiMode::Notification{res::IDC_FOLDERTREE, code});
}

int FolderBrowser::onNotify(const WikiMode::Notification& notification) {
    switch (notification.code) {
    case TVN_SELCHANGED:
        onSelectionChanged();
        break;
    case TVN_ENDLABELEDIT:
        // The cast relies on the sender: whoever sends this code has to pass a LabelEdit, as
        // endLabelEdit() does.
        onRename(static_cast<const LabelEdit&>(notification));
        break;
    case NM_DBLCLK:
    case NM_RETURN:
        onActivate();
        break;
    default:
        break;
    }
    return 0;
}

void FolderBrowser::onSelectionChanged() {
    DocNode* node = selectedNode();
    // With nothing selected this becomes null, while the two paths keep their last values.
    tree_->selected = node;
    if (!node)
        return;
    if (node->isDocument()) {
        tree_->currentFilePath = node->fullPath();
        tree_->currentFolderPath = node->parent ? node->parent->fullPath() : std::u16string();
        owner_->selectFile(node->fullPath());
    } else {
        tree_->currentFilePath.clear();
        tree_->currentFolderPath = node->fullPath();
    }
}

// A folder is left to the control, which expands or collapses it; the history is only touched
// for a note.
void FolderBrowser::onActivate() {
    DocNode* node = selectedNode();
    if (!node || !node->isDocument())
        return;
    DocHistory& history = document_->history;
    // Emptied first, so that the history starts anew with this note.
    history.clear();
    history.push(node);
    shell_.onOpenFile(history.forward(), config_->AlwaysOpenEditor != 0);
}

// Enter with the text as it was, or with no text, is a cancel: a note named "note.qv" would
// otherwise become "note.qv.txt".
void FolderBrowser::onRename(const LabelEdit& edit) {
    DocNode* node = nodeOf(edit.item);
    if (!node || edit.text.empty() || edit.text == node->name())
        return;
    std::u16string name = edit.text;
    if (node->isDocument() && !endsWithIgnoringCase(name, u".txt"))
        name += u".txt";
    const std::u16string oldPath = node->fullPath();
    if (tree_->renameNode(node, name)) {
        updateItem(edit.item, node);
        if (owner_)
            owner_->onNodeRenamed(oldPath, *node);
    } else
        platform::messageBox(this, platform::translated(kRenameFailed), res::kCaptionError,
                             platform::MB_OK | platform::MB_ICONERROR);
}

// The edit is over: the rename runs once the editor has closed, so that its message box cannot
// end the same edit a second time.
void FolderBrowser::endLabelEdit(const QModelIndex& index, const QString& text) {
    QMetaObject::invokeMethod(
        this,
        [this, at = QPersistentModelIndex(index), text] {
            // The persistent index follows its item when rows shift and turns invalid when the
            // item is removed before this call runs.
            QTreeWidgetItem* item = at.isValid() ? itemFromIndex(at) : nullptr;
            if (!item || !owner_)
                return;
            LabelEdit edit;
            edit.idFrom = res::IDC_FOLDERTREE;
            edit.code = TVN_ENDLABELEDIT;
            edit.item = item;
            edit.text = platform::toU16String(text);
            owner_->onNotify(edit);
        },
        Qt::QueuedConnection);
}

// Has to run while the nodes still exist, since it reads them. The items stay in the control
// without a node until takeInChanges() removes their rows.
void FolderBrowser::subtreeWillBeDestroyed(const DocNode* top) {
    if (QTreeWidgetItem* item = itemOf(top)) {
        QList<QTreeWidgetItem*> pending{item};
        while (!pending.isEmpty()) {
            QTreeWidgetItem* next = pending.takeLast();
            if (NodeItem* shown = asNodeItem(next); shown && shown->node) {
                if (itemOf(shown->node) == next)
                    items_.erase(shown->node);
                shown->node = nullptr;
            }
            for (int i = 0; i < next->childCount(); ++i)
                pending.append(next->child(i));
        }
        return;
    }
    if (top->isDocument())
        return;
    // A folder without an item of its own may still have items below it.
    for (auto it = items_.begin(); it != items_.end();) {
        // isInside() is called on every key, so items_ must not hold a node that is already
        // destroyed.
        if (it->first->isInside(top)) {
            asNodeItem(it->second)->node = nullptr;
            // erase() gives the next entry, so the iterator is advanced by hand only when nothing
            // was erased.
            it = items_.erase(it);
        } else {
            ++it;
        }
    }
}

void FolderBrowser::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The Enter that ends a label edit comes on here from the label editor.
        if (state() != EditingState)
            notify(NM_RETURN);
        // Enter is kept from QTreeWidget in both cases, during an edit as well.
        return;
    default:
        QTreeWidget::keyPressEvent(event);
    }
}

void FolderBrowser::mouseDoubleClickEvent(QMouseEvent* event) {
    QTreeWidget::mouseDoubleClickEvent(event);
    // A double click on the empty space below the last row hits no item and must not open the
    // selected note.
    if (event->button() == Qt::LeftButton && itemAt(event->position().toPoint()))
        notify(NM_DBLCLK);
}
