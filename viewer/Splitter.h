#pragma once
// The frame's splitter: the tree on the left, the right pane's view swapped by ReplaceView.

#include "platform/ui/SplitterWnd.h"

class CDocument;
class CView;

class CSplitter : public CSplitterWnd {
    DECLARE_DYNAMIC(CSplitter)

public:
    // Makes a view of the class current in pane (row, col), keeping a view that is already
    // of that class with all its state. FALSE when the splitter has no such pane or the new
    // view cannot be made; the pane is then empty until the next replacement fills it.
    BOOL ReplaceView(int row, int col, const CRuntimeClass* viewClass, SIZE size);

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    void OnMouseMove(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    CView* PaneView(int row, int col) const;
    CDocument* DocumentOfPanes() const;
};
