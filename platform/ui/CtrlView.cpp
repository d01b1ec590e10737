/*
 * Creates a view as a window of the given control class and lends the view's handle to the control
 * object.
 */
#include "platform/ui/CtrlView.h"

IMPLEMENT_DYNAMIC(CCtrlView, CView)

BOOL CCtrlView::PreCreateWindow(CREATESTRUCT& cs) {
    cs.lpszClass = controlClass;
    return CView::PreCreateWindow(cs);
}

LRESULT CCtrlView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        // Set before the base class runs, so a WM_CREATE handler can already use the control; a
        // WM_DESTROY handler finds it cleared.
        control.m_hWnd = m_hWnd;
    } else if (message == WM_DESTROY) {
        control.m_hWnd = nullptr;
    }
    return CView::WindowProc(message, wParam, lParam);
}
