/*
 * Implements the tree control's operations on a Qt item model and its view. A handle is the
 * address of a model item, so calls convert it and act on the item directly, while expansion,
 * selection and scrolling go through the view with the item's index. Model, view and image list
 * are reached through the TreeViewState attached to the widget; without it, operations that need
 * it fail with null, zero or FALSE. Selection changes made here are reported by the handler that
 * CreateWidget connects.
 */
#include "platform/ui/TreeCtrl.h"

#include <functional>

#include <QStandardItem>
#include <QTreeView>

#include "platform/ui/ImageList.h"
#include "platform/ui/Text.h"
#include "platform/ui/TreeViewState.h"

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

namespace {
bcui::TreeViewState* StateOf(const CTreeCtrl* tree) {
    return bcui::TreeViewState::StateOf(tree->GetWidget());
}

// The handle is the item's address and nothing checks it, so it must not be used once the item is
// deleted. Null and the TVI_ markers have to be sorted out before the result is dereferenced.
QStandardItem* ItemOf(HTREEITEM item) {
    return reinterpret_cast<QStandardItem*>(item);
}

HTREEITEM HandleOf(QStandardItem* item) {
    return reinterpret_cast<HTREEITEM>(item);
}

// The markers are reserved numbers, not addresses of items. Null is not among them, so callers
// test for it separately.
bool IsSpecial(HTREEITEM item) {
    return item == TVI_ROOT || item == TVI_FIRST || item == TVI_LAST;
}

// The item's parent in the model: the invisible root for top-level items.
QStandardItem* ParentOf(bcui::TreeViewState* state, QStandardItem* item) {
    return item->parent() != nullptr ? item->parent() : state->model.invisibleRootItem();
}

// Copies the picture into the item as its icon. An item without an image index, or a tree without
// a list, gets an empty icon, which also removes an earlier one.
void ShowImage(bcui::TreeViewState* state, QStandardItem* item) {
    const QVariant image = item->data(bcui::TreeImageRole);
    if (state->images != nullptr && image.isValid()) {
        item->setIcon(state->images->Image(image.toInt()));
    } else {
        item->setIcon(QIcon());
    }
}

// Visits each item before its children, at all depths, but not the starting parent itself. The
// visitor must not add or remove rows, since the loops walk by row number.
void ForEachItem(QStandardItem* parent, const std::function<void(QStandardItem*)>& visit) {
    for (int row = 0; row < parent->rowCount(); ++row) {
        QStandardItem* child = parent->child(row);
        visit(child);
        ForEachItem(child, visit);
    }
}
}  // namespace

BOOL CTreeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create("SysTreeView32", "", style, rect, parent, id);
}

// The new item belongs to nobody until insertRow hands it to the model, which deletes it later.
// Its text and image are set before that, so it enters the model complete.
HTREEITEM CTreeCtrl::InsertItem(LPCSTR text, int image, int selectedImage, HTREEITEM parent,
                                HTREEITEM after) {
    bcui::TreeViewState* state = StateOf(this);
    if (state == nullptr) {
        return nullptr;
    }
    QStandardItem* owner =
        parent == TVI_ROOT || parent == nullptr ? state->model.invisibleRootItem() : ItemOf(parent);
    auto* item = new QStandardItem(ToQString(text != nullptr ? text : ""));
    item->setEditable(false);
    // A negative index leaves both roles unset, so the item stays without a picture even when an
    // image list is set later.
    if (image >= 0) {
        item->setData(image, bcui::TreeImageRole);
        item->setData(selectedImage, bcui::TreeSelectedImageRole);
        ShowImage(state, item);
    }
    // TVI_LAST and null keep this position, behind the existing children.
    int row = owner->rowCount();
    if (after == TVI_FIRST) {
        row = 0;
    } else if (!IsSpecial(after) && after != nullptr &&
               ItemOf(after)->parent() == owner->parent()) {
        row = ItemOf(after)->row() + 1;
    }
    owner->insertRow(row, item);
    return HandleOf(item);
}

HTREEITEM CTreeCtrl::InsertItem(LPCSTR text, HTREEITEM parent, HTREEITEM after) {
    return InsertItem(text, -1, -1, parent, after);
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM item) {
    bcui::TreeViewState* state = StateOf(this);
    if (state == nullptr || item == nullptr) {
        return FALSE;
    }
    if (item == TVI_ROOT) {
        return DeleteAllItems();
    }
    QStandardItem* target = ItemOf(item);
    // Removing the row destroys the item and everything below it, so the handles of its
    // descendants end with it.
    ParentOf(state, target)->removeRow(target->row());
    return TRUE;
}

BOOL CTreeCtrl::DeleteAllItems() {
    bcui::TreeViewState* state = StateOf(this);
    if (state == nullptr) {
        return FALSE;
    }
    // Row removal, not a reset: the selection model reports the selected item going.
    state->model.removeRows(0, state->model.rowCount());
    return TRUE;
}

// Walks the whole tree on each call; items under collapsed parents count too.
UINT CTreeCtrl::GetCount() const {
    bcui::TreeViewState* state = StateOf(this);
    if (state == nullptr) {
        return 0;
    }
    UINT count = 0;
    ForEachItem(state->model.invisibleRootItem(), [&count](QStandardItem*) { ++count; });
    return count;
}

// The code is compared as a whole value, so a combination with other flag bits returns FALSE. TRUE
// means the request was passed on, even if the item was already in that state.
BOOL CTreeCtrl::Expand(HTREEITEM item, UINT code) {
    bcui::TreeViewState* state = StateOf(this);
    if (state == nullptr || item == nullptr || IsSpecial(item)) {
        return FALSE;
    }
    const QModelIndex index = ItemOf(item)->index();
    switch (code) {
        case TVE_EXPAND:
            state->view->expand(index);
            return TRUE;
        case TVE_COLLAPSE:
            state->view->collapse(index);
            return TRUE;
        case TVE_TOGGLE:
            state->view->setExpanded(index, !state->view->isExpanded(index));
            return TRUE;
        default:
            return FALSE;
    }
}

// Null clears the selection through an invalid index. A real change sends TVN_SELCHANGED before
// setCurrentIndex returns; selecting the current item again sends none.
BOOL CTreeCtrl::SelectItem(HTREEITEM item) {
    bcui::TreeViewState* state = StateOf(this);
    if (state == nullptr || IsSpecial(item)) {
        return FALSE;
    }
    const QModelIndex index = item != nullptr ? ItemOf(item)->index() : QModelIndex();
    state->view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    if (index.isValid()) {
        // Scrolling also expands collapsed ancestors, so the selected item becomes visible.
        state->view->scrollTo(index);
    }
    return TRUE;
}

HTREEITEM CTreeCtrl::GetSelectedItem() const {
    bcui::TreeViewState* state = StateOf(this);
    if (state == nullptr) {
        return nullptr;
    }
    // The current index stands for the selection; the handler connected in CreateWidget keeps the
    // two together.
    const QModelIndex current = state->view->selectionModel()->currentIndex();
    return current.isValid() ? HandleOf(state->model.itemFromIndex(current)) : nullptr;
}

BOOL CTreeCtrl::SelectSetFirstVisible(HTREEITEM item) {
    bcui::TreeViewState* state = StateOf(this);
    if (state == nullptr || item == nullptr || IsSpecial(item)) {
        return FALSE;
    }
    // Only the scroll position and collapsed ancestors are affected; the selection stays.
    state->view->scrollTo(ItemOf(item)->index(), QAbstractItemView::PositionAtTop);
    return TRUE;
}

HTREEITEM CTreeCtrl::GetFirstVisibleItem() const {
    bcui::TreeViewState* state = StateOf(this);
    if (state == nullptr) {
        return nullptr;
    }
    // A point just inside the top left corner of the viewport hits the top row. In an empty tree
    // nothing is hit, and GetRootItem then gives null.
    const QModelIndex top = state->view->indexAt(QPoint(1, 1));
    return top.isValid() ? HandleOf(state->model.itemFromIndex(top)) : GetRootItem();
}

HTREEITEM CTreeCtrl::GetRootItem() const {
    bcui::TreeViewState* state = StateOf(this);
    return state != nullptr ? HandleOf(state->model.item(0)) : nullptr;
}

// Null and TVI_ROOT both mean the top level, so a walk can start without a real item. An item
// without children gives null.
HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM item) const {
    if (item == nullptr || item == TVI_ROOT) {
        return GetRootItem();
    }
    return IsSpecial(item) ? nullptr : HandleOf(ItemOf(item)->child(0));
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM item) const {
    bcui::TreeViewState* state = StateOf(this);
    if (state == nullptr || item == nullptr || IsSpecial(item)) {
        return nullptr;
    }
    QStandardItem* target = ItemOf(item);
    // Past the last row child() gives null, which ends a walk over the siblings.
    return HandleOf(ParentOf(state, target)->child(target->row() + 1));
}

HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM item) const {
    bcui::TreeViewState* state = StateOf(this);
    if (state == nullptr || item == nullptr || IsSpecial(item)) {
        return nullptr;
    }
    QStandardItem* target = ItemOf(item);
    return target->row() > 0 ? HandleOf(ParentOf(state, target)->child(target->row() - 1))
                             : nullptr;
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM item) const {
    // Qt reports no parent for a top-level item, so the model's invisible root is not handed out
    // as a handle.
    return item == nullptr || IsSpecial(item) ? nullptr : HandleOf(ItemOf(item)->parent());
}

// TVGN_ROOT, TVGN_FIRSTVISIBLE and TVGN_CARET ignore the item; the other codes start from it.
HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM item, UINT code) const {
    switch (code) {
        case TVGN_ROOT:
            return GetRootItem();
        case TVGN_NEXT:
            return GetNextSiblingItem(item);
        case TVGN_PREVIOUS:
            return GetPrevSiblingItem(item);
        case TVGN_PARENT:
            return GetParentItem(item);
        case TVGN_CHILD:
            return GetChildItem(item);
        case TVGN_FIRSTVISIBLE:
            return GetFirstVisibleItem();
        case TVGN_CARET:
            return GetSelectedItem();
        default:
            return nullptr;
    }
}

// An empty string means either an empty text or no real item. Characters that Windows-1252 lacks
// come back as '?'.
std::string CTreeCtrl::GetItemText(HTREEITEM item) const {
    return item == nullptr || IsSpecial(item) ? std::string() : FromQString(ItemOf(item)->text());
}

BOOL CTreeCtrl::SetItemText(HTREEITEM item, LPCSTR text) {
    if (item == nullptr || IsSpecial(item)) {
        return FALSE;
    }
    ItemOf(item)->setText(ToQString(text != nullptr ? text : ""));
    return TRUE;
}

// An item without images reports 0 for both, the same as one that uses image 0. On FALSE the
// outputs are left untouched.
BOOL CTreeCtrl::GetItemImage(HTREEITEM item, int& image, int& selectedImage) const {
    if (item == nullptr || IsSpecial(item)) {
        return FALSE;
    }
    const QVariant normal = ItemOf(item)->data(bcui::TreeImageRole);
    const QVariant selected = ItemOf(item)->data(bcui::TreeSelectedImageRole);
    image = normal.isValid() ? normal.toInt() : 0;
    selectedImage = selected.isValid() ? selected.toInt() : 0;
    return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM item, int image, int selectedImage) {
    bcui::TreeViewState* state = StateOf(this);
    if (state == nullptr || item == nullptr || IsSpecial(item)) {
        return FALSE;
    }
    ItemOf(item)->setData(image, bcui::TreeImageRole);
    ItemOf(item)->setData(selectedImage, bcui::TreeSelectedImageRole);
    // ShowImage reads the index from the item, so the roles have to be stored first.
    ShowImage(state, ItemOf(item));
    return TRUE;
}

// Built from the view on each call. An expanded, selected item has 0x20 | 0x02 = 0x22; with the
// mask TVIS_SELECTED the result is 0x02.
UINT CTreeCtrl::GetItemState(HTREEITEM item, UINT mask) const {
    bcui::TreeViewState* state = StateOf(this);
    if (state == nullptr || item == nullptr || IsSpecial(item)) {
        return 0;
    }
    const QModelIndex index = ItemOf(item)->index();
    UINT result = 0;
    if (state->view->isExpanded(index)) {
        result |= TVIS_EXPANDED;
    }
    if (state->view->selectionModel()->currentIndex() == index) {
        result |= TVIS_SELECTED;
    }
    return result & mask;
}

// Stores the pointer without taking ownership, so the list must outlive its use by the tree. A
// null list removes the icons; any kind but TVSIL_NORMAL changes nothing.
CImageList* CTreeCtrl::SetImageList(CImageList* images, int kind) {
    bcui::TreeViewState* state = StateOf(this);
    if (state == nullptr || kind != TVSIL_NORMAL) {
        return nullptr;
    }
    CImageList* previous = state->images;
    state->images = images;
    RefreshImages();
    return previous;
}

CImageList* CTreeCtrl::GetImageList(int kind) const {
    bcui::TreeViewState* state = StateOf(this);
    return state != nullptr && kind == TVSIL_NORMAL ? state->images : nullptr;
}

void CTreeCtrl::RefreshImages() {
    bcui::TreeViewState* state = StateOf(this);
    if (state == nullptr) {
        return;
    }
    // Items hold icons copied from the list, so later changes to the list show only after this
    // pass.
    ForEachItem(state->model.invisibleRootItem(),
                [state](QStandardItem* item) { ShowImage(state, item); });
}
