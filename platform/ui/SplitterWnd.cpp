/*
 * Divides a window into a fixed grid of panes, with bars between the columns that the user can
 * drag. The panes are child windows found by an id computed from row and column, so no separate
 * list of them is kept. Stored column widths and row heights drive RecalcLayout, which runs after
 * a view is created, on a size change and during a drag. The mouse handlers share trackedBar,
 * trackOffset and lastPoint: a press picks the bar, moves change the width of the column to its
 * left, and the release ends the drag.
 */
#include "platform/ui/SplitterWnd.h"

#include <algorithm>

#include <QCursor>
#include <QWidget>

#include "platform/ui/FrameWnd.h"
#include "platform/ui/View.h"

IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_SETCURSOR()
ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {
constexpr int defaultPaneSize = 100;
}

// At most 16 columns fit because IdFromRowCol gives each row 16 ids; a 17th would share its id
// with the first pane of the next row.
BOOL CSplitterWnd::CreateStatic(CWnd* parent, int rows, int cols, DWORD style, UINT id) {
    if (parent == nullptr || rows < 1 || cols < 1 || rows > 16 || cols > 16) {
        return FALSE;
    }
    // The sizes are filled in before the window is created, so a size message sent during creation
    // finds them ready.
    columnWidths.assign(static_cast<std::size_t>(cols), defaultPaneSize);
    columnMinimums.assign(static_cast<std::size_t>(cols), 0);
    rowHeights.assign(static_cast<std::size_t>(rows), defaultPaneSize);
    RECT client{};
    parent->GetClientRect(&client);
    if (!Create(nullptr, nullptr, style | WS_CHILD, client, parent, id)) {
        return FALSE;
    }
    // Qt reports moves without a pressed button only when tracking is on; the cursor over a bar
    // depends on them.
    GetWidget()->setMouseTracking(true);
    return TRUE;
}

// Row 1, column 2 gives AFX_IDW_PANE_FIRST + 18.
int CSplitterWnd::IdFromRowCol(int row, int col) const {
    return static_cast<int>(AFX_IDW_PANE_FIRST) + row * 16 + col;
}

// Null means a position outside the grid or a cell with no view yet.
CWnd* CSplitterWnd::GetPane(int row, int col) const {
    if (row < 0 || col < 0 || row >= GetRowCount() || col >= GetColumnCount()) {
        return nullptr;
    }
    return GetDlgItem(IdFromRowCol(row, col));
}

BOOL CSplitterWnd::CreateView(int row, int col, const CRuntimeClass* viewClass, SIZE initialSize,
                              CCreateContext* context) {
    // GetPane is null for a position outside the grid as well, so the range has to be tested
    // separately. An occupied cell is refused.
    if (viewClass == nullptr || GetPane(row, col) != nullptr || row >= GetRowCount() ||
        col >= GetColumnCount() || row < 0 || col < 0) {
        return FALSE;
    }
    // The last column and the last row take whatever space is left, so their initial size is not
    // stored.
    if (col < GetColumnCount() - 1) {
        columnWidths[static_cast<std::size_t>(col)] = initialSize.cx;
    }
    if (row < GetRowCount() - 1) {
        rowHeights[static_cast<std::size_t>(row)] = initialSize.cy;
    }
    auto* view = CreateObjectOf<CView>(viewClass);
    if (view == nullptr) {
        return FALSE;
    }
    // The view starts with no size; RecalcLayout below gives it its place.
    const RECT none{0, 0, 0, 0};
    // On failure the view has deleted itself with its window.
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, none, this,
                      static_cast<UINT>(IdFromRowCol(row, col)), context)) {
        return FALSE;
    }
    // The splitter need not sit directly in a frame; with another kind of parent this step is
    // skipped.
    if (CWnd* parent = GetParent()) {
        if (auto* frame = dynamic_cast<CFrameWnd*>(FromHandlePermanent(parent->m_hWnd))) {
            frame->UpdateTabOrder();
        }
    }
    RecalcLayout();
    return TRUE;
}

void CSplitterWnd::DeleteView(int row, int col) {
    CWnd* pane = GetPane(row, col);
    if (pane == nullptr) {
        return;
    }
    CWnd* parent = GetParent();
    auto* frame =
        parent != nullptr ? dynamic_cast<CFrameWnd*>(FromHandlePermanent(parent->m_hWnd)) : nullptr;
    // The frame must let go of the view before its window is destroyed, or it would go on pointing
    // to a view that is gone.
    if (frame != nullptr && frame->GetActiveView() == FromHandlePermanent(pane->m_hWnd)) {
        frame->SetActiveView(nullptr, FALSE);
    }
    pane->DestroyWindow();
}

// Negative values become 0. Nothing moves until the next RecalcLayout.
void CSplitterWnd::SetColumnInfo(int col, int ideal, int minimum) {
    if (col >= 0 && col < GetColumnCount()) {
        columnWidths[static_cast<std::size_t>(col)] = std::max(ideal, 0);
        columnMinimums[static_cast<std::size_t>(col)] = std::max(minimum, 0);
    }
}

// The current width is measured on the pane in row 0, so it is 0 while that cell is empty and may
// differ from the ideal width given to SetColumnInfo.
void CSplitterWnd::GetColumnInfo(int col, int& current, int& minimum) const {
    current = 0;
    minimum = 0;
    if (CWnd* pane = GetPane(0, col)) {
        RECT rect{};
        pane->GetClientRect(&rect);
        current = rect.right;
    }
    if (col >= 0 && col < GetColumnCount()) {
        minimum = columnMinimums[static_cast<std::size_t>(col)];
    }
}

// Adds up the stored widths and bars before the column: with widths of 100 and 50, column 2 starts
// at 150 + 2 * splitterWidth.
int CSplitterWnd::ColumnLeft(int col) const {
    int left = 0;
    for (int i = 0; i < col; ++i) {
        left += columnWidths[static_cast<std::size_t>(i)] + splitterWidth;
    }
    return left;
}

void CSplitterWnd::RecalcLayout() {
    QWidget* widget = GetWidget();
    // Without a widget there is nothing to lay out yet.
    if (widget == nullptr) {
        return;
    }
    const int width = widget->width();
    const int height = widget->height();
    int top = 0;
    for (int row = 0; row < GetRowCount(); ++row) {
        const bool lastRow = row == GetRowCount() - 1;
        const int rowHeight =
            lastRow ? height - top : std::min(rowHeights[static_cast<std::size_t>(row)], height);
        int left = 0;
        for (int col = 0; col < GetColumnCount(); ++col) {
            const bool lastColumn = col == GetColumnCount() - 1;
            // In a splitter 300 wide with a stored width of 100, the second of two columns starts
            // at 100 + splitterWidth and gets 200 - splitterWidth.
            const int columnWidth =
                lastColumn ? width - left
                           : std::min(columnWidths[static_cast<std::size_t>(col)], width - left);
            if (CWnd* pane = GetPane(row, col)) {
                // Sizes can turn negative in a small window. At a width of 80 a first column
                // stored as 100 gets 80, which leaves -splitterWidth for the last one; it is shown
                // with width 0.
                pane->MoveWindow(left, top, std::max(columnWidth, 0), std::max(rowHeight, 0));
            }
            left += columnWidth + splitterWidth;
        }
        top += rowHeight + splitterWidth;
    }
}

// Views are gathered row by row, left to right, and that is the order of the cycle. Empty cells
// and panes that are not views are left out.
void CSplitterWnd::ActivateNext(BOOL previous) {
    std::vector<CView*> views;
    for (int row = 0; row < GetRowCount(); ++row) {
        for (int col = 0; col < GetColumnCount(); ++col) {
            if (CWnd* pane = GetPane(row, col)) {
                if (auto* view = dynamic_cast<CView*>(FromHandlePermanent(pane->m_hWnd))) {
                    views.push_back(view);
                }
            }
        }
    }
    CWnd* parent = GetParent();
    auto* frame =
        parent != nullptr ? dynamic_cast<CFrameWnd*>(FromHandlePermanent(parent->m_hWnd)) : nullptr;
    if (views.empty() || frame == nullptr) {
        return;
    }
    const auto current = std::find(views.begin(), views.end(), frame->GetActiveView());
    // When the active view is not among the panes, the cycle starts at the first view.
    std::size_t next = 0;
    if (current != views.end()) {
        const std::size_t at = static_cast<std::size_t>(current - views.begin());
        // The size is added before 1 is taken away because the index is unsigned: from view 0 of
        // 3, going back gives (0 + 3 - 1) % 3 = 2.
        next = previous ? (at + views.size() - 1) % views.size() : (at + 1) % views.size();
    }
    frame->SetActiveView(views[next], TRUE);
}

// The last column has no bar to its right, so the loop stops one short. Each bar covers
// splitterWidth pixels from its left edge; -1 means the point is on none.
int CSplitterWnd::BarAt(int x) const {
    for (int col = 0; col + 1 < GetColumnCount(); ++col) {
        const int barLeft = ColumnLeft(col) + columnWidths[static_cast<std::size_t>(col)];
        if (x >= barLeft && x < barLeft + splitterWidth) {
            return col;
        }
    }
    return -1;
}

void CSplitterWnd::OnLButtonDown(UINT /*flags*/, CPoint point) {
    trackedBar = BarAt(point.x);
    if (trackedBar >= 0) {
        // Remembers where on the bar it was caught, so that it does not jump to the pointer. A bar
        // at 100 pressed at 102 gives an offset of 2.
        trackOffset =
            point.x - (ColumnLeft(trackedBar) + columnWidths[static_cast<std::size_t>(trackedBar)]);
    }
}

void CSplitterWnd::OnLButtonUp(UINT /*flags*/, CPoint /*point*/) {
    trackedBar = -1;
}

void CSplitterWnd::OnMouseMove(UINT /*flags*/, CPoint point) {
    // Stored first, because OnSetCursor, called through the message below, reads the position from
    // here.
    lastPoint = point;
    if (trackedBar >= 0) {
        QWidget* widget = GetWidget();
        const int left = ColumnLeft(trackedBar);
        const int maximum = widget->width() - left - splitterWidth;
        // Pointer less offset is the bar's new left edge, and less the column's left edge it is
        // the width. With the offset of 2 in column 0, a move to 130 asks for 128.
        const int width =
            std::clamp(point.x - trackOffset - left,
                       columnMinimums[static_cast<std::size_t>(trackedBar)], std::max(maximum, 0));
        columnWidths[static_cast<std::size_t>(trackedBar)] = width;
        RecalcLayout();
    }
    SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_hWnd), MAKELPARAM(1, WM_MOUSEMOVE));
}

BOOL CSplitterWnd::OnSetCursor(CWnd* /*window*/, UINT /*hitTest*/, UINT /*message*/) {
    QWidget* widget = GetWidget();
    // The split cursor stays during a drag even when the pointer has left the bar.
    if (trackedBar >= 0 || BarAt(lastPoint.x) >= 0) {
        widget->setCursor(Qt::SplitHCursor);
    } else {
        widget->unsetCursor();
    }
    return TRUE;
}

void CSplitterWnd::OnSize(UINT /*type*/, int /*cx*/, int /*cy*/) {
    RecalcLayout();
}
