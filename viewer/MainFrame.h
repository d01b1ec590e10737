#pragma once
// The viewer's main window: the splitter with the tree and the right pane, and the two flag
// bars at the right edge, both hidden at first and shown one at a time by the tree.

#include "platform/ui/DialogBar.h"
#include "platform/ui/FrameWnd.h"
#include "viewer/Splitter.h"

// Posted to the right pane's view after the configuration changed.
inline constexpr UINT WM_REFRESH_VIEW = WM_USER + 100;

class CMainFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)

public:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCreateClient(CREATESTRUCT* cs, CCreateContext* context) override;

    void ShowFlagsBar(BOOL show);
    void ShowConfigBar(BOOL show);

    CSplitter splitter;
    CDialogBar flagsBar;
    CDialogBar configBar;

protected:
    int OnCreate(CREATESTRUCT* cs);
    void OnGetMinMaxInfo(MINMAXINFO* info);
    LRESULT OnDriverChange(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
