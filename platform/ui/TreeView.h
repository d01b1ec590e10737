#pragma once
// CTreeView: a view that is a tree control; GetTreeCtrl reaches the control's operations on
// the view's own window, so its notifications come to the view by reflection.

#include "platform/ui/TreeCtrl.h"
#include "platform/ui/View.h"

class CTreeView : public CView {
    DECLARE_DYNAMIC(CTreeView)

public:
    CTreeCtrl& GetTreeCtrl() const { return treeCtrl; }

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // Names the view's window without owning it or receiving its messages.
    mutable CTreeCtrl treeCtrl;
};
