#pragma once
// CListView: a view that is a list control; GetListCtrl reaches the control's operations on
// the view's own window, so its notifications come to the view by reflection. The list's
// style (LVS_REPORT and the like) is the view's creation style.

#include "platform/ui/ListCtrl.h"
#include "platform/ui/View.h"

class CListView : public CView {
    DECLARE_DYNAMIC(CListView)

public:
    CListCtrl& GetListCtrl() const { return listCtrl; }

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // Names the view's window without owning it or receiving its messages.
    mutable CListCtrl listCtrl;
};
