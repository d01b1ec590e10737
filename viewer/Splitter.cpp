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
    CWnd* pane = GetPane(row, col);
    auto* oldView =
        pane != nullptr ? dynamic_cast<CView*>(FromHandlePermanent(pane->m_hWnd)) : nullptr;
    if (oldView == nullptr) {
        return FALSE;
    }
    if (oldView->IsKindOf(viewClass)) {
        return TRUE;
    }
    CDocument* document = oldView->GetDocument();
    CFrameWnd* frame = oldView->GetParentFrame();
    const bool activate = frame != nullptr &&
                          (frame->GetActiveView() == nullptr || frame->GetActiveView() == oldView);
    // The document must survive losing its view.
    if (document != nullptr) {
        const BOOL autoDelete = document->m_bAutoDelete;
        document->m_bAutoDelete = FALSE;
        DeleteView(row, col);
        document->m_bAutoDelete = autoDelete;
    } else {
        DeleteView(row, col);
    }
    CCreateContext context;
    context.m_pNewViewClass = viewClass;
    context.m_pCurrentDoc = document;
    CreateView(row, col, viewClass, size, &context);
    CWnd* newPane = GetPane(row, col);
    auto* newView =
        newPane != nullptr ? dynamic_cast<CView*>(FromHandlePermanent(newPane->m_hWnd)) : nullptr;
    if (newView == nullptr) {
        return FALSE;
    }
    if (activate) {
        frame->SetActiveView(newView, FALSE);
    }
    if (frame != nullptr) {
        frame->SetWindowText(LoadStringA(AFX_IDS_APP_TITLE).c_str());
    }
    RecalcLayout();
    return TRUE;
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
