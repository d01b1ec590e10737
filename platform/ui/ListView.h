#pragma once
// CListView: a view that is a list control; GetListCtrl reaches the control's operations on
// the view's own window, so its notifications come to the view by reflection. The list's
// style (LVS_REPORT and the like) is the view's creation style.

#include "platform/ui/CtrlView.h"
#include "platform/ui/ListCtrl.h"

class CListView : public CCtrlView {
    DECLARE_DYNAMIC(CListView)

public:
    CListView() : CCtrlView("SysListView32", listCtrl) {}

    CListCtrl& GetListCtrl() const { return listCtrl; }

private:
    mutable CListCtrl listCtrl;
};
