/*
 * Swaps the view in a splitter pane while keeping the document alive. ReplaceView finds the
 * document and the active view first, deletes the old view, then creates, initialises and perhaps
 * activates the new one. The mouse handlers pass straight to the base class.
 */
#include "viewer/Splitter.h"

#include "platform/base/ResourceModule.h"
#include "platform/ui/Document.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/View.h"

IMPLEMENT_DYNAMIC(CSplitter, CSplitterWnd)

BEGIN_MESSAGE_MAP(CSplitter, CSplitterWnd)
ON_WM_LBUTTONDOWN()
ON_WM_SETCURSOR()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

BOOL CSplitter::ReplaceView(int row, int col, const CRuntimeClass* viewClass, SIZE size) {
    if (row < 0 || col < 0 || row >= GetRowCount() || col >= GetColumnCount()) {
        return FALSE;
    }
    CView* oldView = PaneView(row, col);
    // A view of the class, or of one derived from it, stays as it is: no initial update and no
    // title reset. Callers wanting a fresh view must go through another class first.
    if (oldView != nullptr && oldView->IsKindOf(viewClass)) {
        return TRUE;
    }
    // A pane left empty by a failed replacement is filled again with the other panes' document.
    CDocument* document = DocumentOfPanes();
    auto* frame = dynamic_cast<CFrameWnd*>(FromHandlePermanent(GetParent()->m_hWnd));
    // Decided before the old view is deleted, while it can still be compared. The new view becomes
    // active only if the old one was or none was, so the tree keeps the focus when it is the
    // active view.
    const bool activate = frame != nullptr &&
                          (frame->GetActiveView() == nullptr || frame->GetActiveView() == oldView);
    if (oldView != nullptr) {
        // The document must survive losing its view.
        const BOOL autoDelete = document != nullptr ? document->m_bAutoDelete : FALSE;
        if (document != nullptr) {
            document->m_bAutoDelete = FALSE;
        }
        DeleteView(row, col);
        if (document != nullptr) {
            document->m_bAutoDelete = autoDelete;
        }
    }
    CCreateContext context;
    context.m_pNewViewClass = viewClass;
    context.m_pCurrentDoc = document;
    CreateView(row, col, viewClass, size, &context);
    CView* newView = PaneView(row, col);
    // The old view is already gone at this point, so a failure leaves the pane empty until a later
    // call fills it.
    if (newView == nullptr) {
        return FALSE;
    }
    // The frame gave its initial update to the views it started with; a view made later gets
    // it here (a form view binds its controls in it).
    newView->OnInitialUpdate();
    if (activate) {
        frame->SetActiveView(newView, FALSE);
    }
    if (frame != nullptr) {
        frame->SetWindowText(LoadStringA(AFX_IDS_APP_TITLE).c_str());
    }
    RecalcLayout();
    return TRUE;
}

CView* CSplitter::PaneView(int row, int col) const {
    CWnd* pane = GetPane(row, col);
    return pane != nullptr ? dynamic_cast<CView*>(FromHandlePermanent(pane->m_hWnd)) : nullptr;
}

// Takes the first document found, row by row; null when no pane has a view with one.
CDocument* CSplitter::DocumentOfPanes() const {
    for (int row = 0; row < GetRowCount(); ++row) {
        for (int col = 0; col < GetColumnCount(); ++col) {
            if (CView* view = PaneView(row, col);
                view != nullptr && view->GetDocument() != nullptr) {
                return view->GetDocument();
            }
        }
    }
    return nullptr;
}

void CSplitter::OnLButtonDown(UINT flags, CPoint point) {
    CSplitterWnd::OnLButtonDown(flags, point);
}

BOOL CSplitter::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
    return CSplitterWnd::OnSetCursor(window, hitTest, message);
}

void CSplitter::OnMouseMove(UINT flags, CPoint point) {
    CSplitterWnd::OnMouseMove(flags, point);
}
