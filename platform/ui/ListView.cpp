#include "platform/ui/ListView.h"

IMPLEMENT_DYNAMIC(CListView, CView)

BOOL CListView::PreCreateWindow(CREATESTRUCT& cs) {
    cs.lpszClass = "SysListView32";
    return CView::PreCreateWindow(cs);
}

LRESULT CListView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        listCtrl.m_hWnd = m_hWnd;
    } else if (message == WM_DESTROY) {
        listCtrl.m_hWnd = nullptr;
    }
    return CView::WindowProc(message, wParam, lParam);
}
