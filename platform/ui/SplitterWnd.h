#pragma once
// CSplitterWnd: a static splitter, a grid of panes whose sizes the user changes by dragging
// the bars between them. Pane (row, col) is the child with the id IdFromRowCol(row, col);
// the last row and column take what the others leave. F6 and Shift+F6 in a view move to the
// next or previous pane.

#include <vector>

#include "platform/ui/CreateContext.h"
#include "platform/ui/FrameworkIds.h"
#include "platform/ui/Wnd.h"

class CSplitterWnd : public CWnd {
    DECLARE_DYNAMIC(CSplitterWnd)

public:
    static constexpr int splitterWidth = 6;

    BOOL CreateStatic(CWnd* parent, int rows, int cols, DWORD style = WS_CHILD | WS_VISIBLE,
                      UINT id = AFX_IDW_PANE_FIRST);
    // Makes a view of the class in the pane; `initialSize` becomes the pane's ideal width and
    // height where it is not the last column or row.
    virtual BOOL CreateView(int row, int col, const CRuntimeClass* viewClass, SIZE initialSize,
                            CCreateContext* context);
    virtual void DeleteView(int row, int col);

    CWnd* GetPane(int row, int col) const;
    int IdFromRowCol(int row, int col) const;
    int GetRowCount() const { return static_cast<int>(rowHeights.size()); }
    int GetColumnCount() const { return static_cast<int>(columnWidths.size()); }
    void SetColumnInfo(int col, int ideal, int minimum);
    void GetColumnInfo(int col, int& current, int& minimum) const;

    virtual void RecalcLayout();
    // Activates the next (or previous) pane that holds a view, and gives it the focus.
    virtual void ActivateNext(BOOL previous = FALSE);

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    std::vector<int> columnWidths;  // ideal widths; the last column's is ignored
    std::vector<int> columnMinimums;
    std::vector<int> rowHeights;
    int trackedBar = -1;  // the column left of the bar being dragged
    int trackOffset = 0;
    CPoint lastPoint;

    // The column left of the bar under x, or -1.
    int BarAt(int x) const;
    int ColumnLeft(int col) const;
};
