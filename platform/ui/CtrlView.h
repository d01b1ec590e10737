#pragma once
// CCtrlView: a view that is a control of a registered window class. The derived view's control
// object names the view's own window while it exists, so the control's operations act on the
// view and the control's notifications come to the view by reflection.

#include "platform/ui/View.h"

class CCtrlView : public CView {
    DECLARE_DYNAMIC(CCtrlView)

public:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // `viewControl` names the view's window without owning it or receiving its messages; it may
    // still be under construction here, as it is only used once the window exists.
    CCtrlView(LPCSTR className, CWnd& viewControl)
        : controlClass(className), control(viewControl) {}

private:
    LPCSTR controlClass;
    CWnd& control;
};
