/*
 * Carries out the list control's operations on a QStandardItemModel and the Qt view that shows it.
 * A call looks up the ListViewState attached to the widget, checks the row or column, then uses
 * the model for data or the view for selection, geometry and widths; without a state it returns
 * its failure value. The image index is what a row stores, and the picture in the decoration role
 * is derived from it. New rows take their number of cells and their alignment from the columns
 * present at that moment, so columns go in first.
 */
#include "platform/ui/ListCtrl.h"

#include <algorithm>
#include <cstring>

#include <QFontMetrics>
#include <QHeaderView>
#include <QTreeView>

#include "platform/ui/ImageList.h"
#include "platform/ui/ListViewState.h"
#include "platform/ui/Text.h"

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

namespace {
bcui::ListViewState* StateOf(const CWnd* wnd) {
    return bcui::ListViewState::StateOf(wnd->GetWidget());
}

CImageList* ShownImages(const bcui::ListViewState* state) {
    return state->reportView ? state->smallImages : state->normalImages;
}

void ApplyImage(bcui::ListViewState* state, QStandardItem* item) {
    const CImageList* images = ShownImages(state);
    // The index stays in its own role even when no list is set, so a list supplied later can still
    // find the picture.
    const QVariant index = item->data(bcui::ImageIndexRole);
    if (images == nullptr || !index.isValid()) {
        item->setData(QVariant(), Qt::DecorationRole);
        return;
    }
    item->setData(images->Image(index.toInt()), Qt::DecorationRole);
}

// Tests the state for null as well, so callers may use the state freely once this returns true.
bool ValidRow(const bcui::ListViewState* state, int item) {
    return state != nullptr && item >= 0 && item < state->model.rowCount();
}
}  // namespace

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create("SysListView32", "", style, rect, parent, id);
}

int CListCtrl::InsertColumn(int column, LPCSTR heading, int format, int width, int /*subItem*/) {
    bcui::ListViewState* state = StateOf(this);
    if (state == nullptr || column < 0) {
        return -1;
    }
    // A position past the end appends: column 9 in a list of 3 columns becomes column 3, and that
    // is the index returned.
    const int at = std::min(column, state->model.columnCount());
    state->model.insertColumn(at);
    auto* header = new QStandardItem(ToQString(heading != nullptr ? heading : ""));
    Qt::Alignment alignment = Qt::AlignLeft;
    if (format == LVCFMT_RIGHT) {
        alignment = Qt::AlignRight;
    } else if (format == LVCFMT_CENTER) {
        alignment = Qt::AlignHCenter;
    }
    header->setTextAlignment(alignment | Qt::AlignVCenter);
    // InsertItem reads the bare horizontal alignment back from this role to align the cells of new
    // rows.
    header->setData(static_cast<int>(alignment), Qt::UserRole + 2);
    state->model.setHorizontalHeaderItem(at, header);
    // The width can be set only now, as SetColumnWidth rejects a column the model does not have
    // yet. A negative width keeps Qt's default.
    if (width >= 0) {
        SetColumnWidth(at, width);
    }
    return at;
}

BOOL CListCtrl::DeleteColumn(int column) {
    bcui::ListViewState* state = StateOf(this);
    if (state == nullptr || column < 0 || column >= state->model.columnCount()) {
        return FALSE;
    }
    return state->model.removeColumn(column) ? TRUE : FALSE;
}

BOOL CListCtrl::SetColumnWidth(int column, int width) {
    bcui::ListViewState* state = StateOf(this);
    // The cast fails for the icon view, which has no column widths.
    auto* tree = state != nullptr ? qobject_cast<QTreeView*>(state->view) : nullptr;
    if (tree == nullptr || column < 0 || column >= state->model.columnCount()) {
        return FALSE;
    }
    tree->setColumnWidth(column, width);
    return TRUE;
}

int CListCtrl::GetColumnWidth(int column) const {
    bcui::ListViewState* state = StateOf(this);
    auto* tree = state != nullptr ? qobject_cast<QTreeView*>(state->view) : nullptr;
    return tree != nullptr ? tree->columnWidth(column) : 0;
}

int CListCtrl::InsertItem(int item, LPCSTR text, int image) {
    bcui::ListViewState* state = StateOf(this);
    if (state == nullptr || item < 0) {
        return -1;
    }
    const int row = std::min(item, state->model.rowCount());
    // An icon view may have no columns at all, yet the label needs a cell, so a row gets at least
    // one.
    const int columns = std::max(1, state->model.columnCount());
    QList<QStandardItem*> cells;
    for (int column = 0; column < columns; ++column) {
        // Each column gets a real item, even an empty one, because SetItemText fails on a cell
        // without an item.
        auto* cell = new QStandardItem;
        cell->setEditable(false);
        const QVariant alignment =
            state->model.horizontalHeaderItem(column) != nullptr
                ? state->model.horizontalHeaderItem(column)->data(Qt::UserRole + 2)
                : QVariant();
        if (alignment.isValid()) {
            cell->setTextAlignment(Qt::Alignment(alignment.toInt()) | Qt::AlignVCenter);
        }
        cells.push_back(cell);
    }
    cells[0]->setText(ToQString(text != nullptr ? text : ""));
    if (image >= 0) {
        cells[0]->setData(image, bcui::ImageIndexRole);
    }
    ApplyImage(state, cells[0]);
    // The model takes ownership of the cells. Inserting them last means that the view first sees
    // the row with its text and image in place.
    state->model.insertRow(row, cells);
    return row;
}

BOOL CListCtrl::DeleteItem(int item) {
    bcui::ListViewState* state = StateOf(this);
    return ValidRow(state, item) && state->model.removeRow(item);
}

BOOL CListCtrl::DeleteAllItems() {
    bcui::ListViewState* state = StateOf(this);
    if (state == nullptr) {
        return FALSE;
    }
    // Removing rows keeps the columns and their headers, which the model's clear() would drop. An
    // already empty list still counts as success.
    state->model.removeRows(0, state->model.rowCount());
    return TRUE;
}

int CListCtrl::GetItemCount() const {
    bcui::ListViewState* state = StateOf(this);
    return state != nullptr ? state->model.rowCount() : 0;
}

BOOL CListCtrl::SetItemText(int item, int subItem, LPCSTR text) {
    bcui::ListViewState* state = StateOf(this);
    if (!ValidRow(state, item) || subItem < 0 ||
        subItem >= std::max(1, state->model.columnCount())) {
        return FALSE;
    }
    QStandardItem* cell = state->model.item(item, subItem);
    if (cell == nullptr) {
        return FALSE;
    }
    cell->setText(ToQString(text != nullptr ? text : ""));
    return TRUE;
}

std::string CListCtrl::GetItemText(int item, int subItem) const {
    bcui::ListViewState* state = StateOf(this);
    if (!ValidRow(state, item)) {
        return {};
    }
    const QStandardItem* cell = state->model.item(item, subItem);
    return cell != nullptr ? FromQString(cell->text()) : std::string();
}

int CListCtrl::GetItemText(int item, int subItem, LPSTR buffer, int length) const {
    if (buffer == nullptr || length <= 0) {
        return 0;
    }
    const std::string text = GetItemText(item, subItem);
    // One byte is kept for the terminator: with length 5 the text "Report" is stored as "Repo" and
    // 4 is returned.
    const std::size_t count = std::min(text.size(), static_cast<std::size_t>(length - 1));
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

// Only the bits named in mask change; state gives their new values. Focus is Qt's current index
// and is kept apart from the selection. Changes raise the selection model's signals, which
// ConnectSelection turns into LVN_ITEMCHANGED.
BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask) {
    bcui::ListViewState* list = StateOf(this);
    if (!ValidRow(list, item)) {
        return FALSE;
    }
    QItemSelectionModel* selection = list->view->selectionModel();
    const QModelIndex index = list->model.index(item, 0);
    if ((mask & LVIS_SELECTED) != 0) {
        const auto rows = QItemSelectionModel::Rows;
        if ((state & LVIS_SELECTED) != 0) {
            // The selection model does not enforce the view's single selection mode, so the old
            // row has to be cleared here. In extended mode the row joins those already selected.
            if (list->view->selectionMode() == QAbstractItemView::SingleSelection) {
                selection->select(index, QItemSelectionModel::ClearAndSelect | rows);
            } else {
                selection->select(index, QItemSelectionModel::Select | rows);
            }
        } else {
            selection->select(index, QItemSelectionModel::Deselect | rows);
        }
    }
    // NoUpdate moves the focus without touching the selection, and focus is removed only if this
    // row has it.
    if ((mask & LVIS_FOCUSED) != 0) {
        if ((state & LVIS_FOCUSED) != 0) {
            selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        } else if (selection->currentIndex().row() == item) {
            selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        }
    }
    return TRUE;
}

UINT CListCtrl::GetItemState(int item, UINT mask) const {
    bcui::ListViewState* list = StateOf(this);
    if (!ValidRow(list, item)) {
        return 0;
    }
    QItemSelectionModel* selection = list->view->selectionModel();
    UINT state = 0;
    if (selection->isRowSelected(item, QModelIndex())) {
        state |= LVIS_SELECTED;
    }
    if (selection->currentIndex().isValid() && selection->currentIndex().row() == item) {
        state |= LVIS_FOCUSED;
    }
    return state & mask;
}

int CListCtrl::GetItemImage(int item) const {
    bcui::ListViewState* state = StateOf(this);
    if (!ValidRow(state, item)) {
        return -1;
    }
    const QVariant image = state->model.item(item, 0)->data(bcui::ImageIndexRole);
    return image.isValid() ? image.toInt() : -1;
}

int CListCtrl::GetNextItem(int start, int flags) const {
    const int count = GetItemCount();
    UINT wanted = 0;
    if ((flags & LVNI_SELECTED) != 0) {
        wanted |= LVIS_SELECTED;
    }
    if ((flags & LVNI_FOCUSED) != 0) {
        wanted |= LVIS_FOCUSED;
    }
    for (int item = start < 0 ? 0 : start + 1; item < count; ++item) {
        // With both flags a row must be selected and focused; with LVNI_ALL wanted is 0 and the
        // test passes for the very next row.
        if ((GetItemState(item, wanted) & wanted) == wanted) {
            return item;
        }
    }
    return -1;
}

int CListCtrl::HitTest(LVHITTESTINFO* info) const {
    bcui::ListViewState* state = StateOf(this);
    if (info == nullptr || state == nullptr) {
        return -1;
    }
    // The results are reset first, so a miss leaves LVHT_NOWHERE and row -1 behind.
    info->flags = LVHT_NOWHERE;
    info->iItem = -1;
    info->iSubItem = 0;
    QAbstractItemView* view = state->view;
    // The point counts from the view's corner, while indexAt wants viewport coordinates. The two
    // differ by the frame and, in report mode, the header, so a point on the header is a miss.
    const QPoint inViewport = view->viewport()->mapFrom(view, QPoint(info->pt.x, info->pt.y));
    if (!view->viewport()->rect().contains(inViewport)) {
        return -1;
    }
    const QModelIndex index = view->indexAt(inViewport);
    if (!index.isValid()) {
        return -1;
    }
    info->iItem = index.row();
    info->iSubItem = index.column();
    const QRect cell = view->visualRect(state->model.index(index.row(), 0));
    const QSize icon = view->iconSize();
    const bool hasImage = state->model.item(index.row(), 0)->data(Qt::DecorationRole).isValid();
    bool onImage = false;
    // With a 16 pixel icon in a report cell starting at x = 0, x from 0 to 19 hits the image and
    // 20 the label; other columns count as label.
    if (hasImage && index.column() == 0) {
        // The decoration sits at the cell's leading edge (report) or top (icon view).
        onImage = state->reportView ? inViewport.x() < cell.left() + icon.width() + 4
                                    : inViewport.y() < cell.top() + icon.height() + 4;
    }
    info->flags = onImage ? LVHT_ONITEMICON : LVHT_ONITEMLABEL;
    return info->iItem;
}

int CListCtrl::HitTest(POINT point, UINT* flags) const {
    LVHITTESTINFO info{};
    info.pt = point;
    const int item = HitTest(&info);
    if (flags != nullptr) {
        *flags = info.flags;
    }
    return item;
}

BOOL CListCtrl::GetItemRect(int item, LPRECT rect, UINT /*code*/) const {
    bcui::ListViewState* state = StateOf(this);
    if (!ValidRow(state, item) || rect == nullptr) {
        return FALSE;
    }
    QAbstractItemView* view = state->view;
    QRect cell = view->visualRect(state->model.index(item, 0));
    for (int column = 1; column < state->model.columnCount(); ++column) {
        cell = cell.united(view->visualRect(state->model.index(item, column)));
    }
    // The result is in view coordinates, as HitTest expects them. Right and bottom are computed
    // from width and height because a RECT excludes its far edge, whereas QRect::right() is one
    // less.
    const QPoint topLeft = view->viewport()->mapTo(view, cell.topLeft());
    *rect = RECT{topLeft.x(), topLeft.y(), topLeft.x() + cell.width(), topLeft.y() + cell.height()};
    return TRUE;
}

int CListCtrl::GetStringWidth(LPCSTR text) const {
    QWidget* widget = GetWidget();
    if (widget == nullptr || text == nullptr) {
        return 0;
    }
    return QFontMetrics(widget->font()).horizontalAdvance(ToQString(text));
}

CImageList* CListCtrl::SetImageList(CImageList* images, int kind) {
    bcui::ListViewState* state = StateOf(this);
    if (state == nullptr) {
        return nullptr;
    }
    // A kind other than LVSIL_SMALL means the normal list. The slot holds only a pointer, so the
    // list must outlive its use here; the previous one goes back to the caller.
    CImageList*& slot = kind == LVSIL_SMALL ? state->smallImages : state->normalImages;
    CImageList* previous = slot;
    slot = images;
    // The icon size follows only the list on display; storing the other one must not resize the
    // icons.
    if (images != nullptr && ShownImages(state) == images && images->Width() > 0) {
        state->view->setIconSize(QSize(images->Width(), images->Height()));
    }
    RefreshImages();
    return previous;
}

CImageList* CListCtrl::GetImageList(int kind) const {
    bcui::ListViewState* state = StateOf(this);
    if (state == nullptr) {
        return nullptr;
    }
    return kind == LVSIL_SMALL ? state->smallImages : state->normalImages;
}

DWORD CListCtrl::SetExtendedStyle(DWORD exStyle) {
    bcui::ListViewState* state = StateOf(this);
    if (state == nullptr) {
        return 0;
    }
    const DWORD previous = state->extendedStyle;
    state->extendedStyle = exStyle;
    // LVS_EX_FULLROWSELECT is the one bit acted on, and just in report mode; the others are only
    // kept for GetExtendedStyle.
    if (auto* tree = qobject_cast<QTreeView*>(state->view)) {
        tree->setAllColumnsShowFocus((exStyle & LVS_EX_FULLROWSELECT) != 0);
    }
    return previous;
}

DWORD CListCtrl::GetExtendedStyle() const {
    bcui::ListViewState* state = StateOf(this);
    return state != nullptr ? state->extendedStyle : 0;
}

void CListCtrl::RefreshImages() {
    bcui::ListViewState* state = StateOf(this);
    if (state == nullptr) {
        return;
    }
    for (int row = 0; row < state->model.rowCount(); ++row) {
        ApplyImage(state, state->model.item(row, 0));
    }
}
