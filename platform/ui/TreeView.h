#pragma once
// CTreeView: a view that is a tree control; GetTreeCtrl reaches the control's operations on
// the view's own window, so its notifications come to the view by reflection.

#include "platform/ui/CtrlView.h"
#include "platform/ui/TreeCtrl.h"

class CTreeView : public CCtrlView {
    DECLARE_DYNAMIC(CTreeView)

public:
    CTreeView() : CCtrlView("SysTreeView32", treeCtrl) {}

    CTreeCtrl& GetTreeCtrl() const { return treeCtrl; }

private:
    mutable CTreeCtrl treeCtrl;
};
