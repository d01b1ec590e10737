#pragma once
// CFrameWnd: a program's main window. LoadFrame takes the title, menu, icon and accelerator
// table of one resource number; the client area holds the first pane (a view or a splitter)
// beside the control bars, which line up along the right edge. Commands from the menu and
// the keys go to the active view (and its document), then the frame, then the application.
// The minimum tracking size comes from WM_GETMINMAXINFO. Frames own themselves: closing the
// window (WM_CLOSE, destroyed once the close request's event is done) deletes the object.

#include <memory>
#include <vector>

#include "platform/ui/CreateContext.h"
#include "platform/ui/FrameworkIds.h"
#include "platform/ui/Wnd.h"

class CDialogBar;
class CDocument;
class CView;

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)

public:
    CFrameWnd();
    ~CFrameWnd() override;

    virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* parent = nullptr, CCreateContext* context = nullptr);
    // Creates the context's view as the first pane; FALSE when that fails.
    virtual BOOL OnCreateClient(CREATESTRUCT* cs, CCreateContext* context);
    CView* CreateView(CCreateContext* context, UINT id = AFX_IDW_PANE_FIRST);

    CView* GetActiveView() const { return activeView; }
    // With `notify` the view also gets the focus.
    void SetActiveView(CView* view, BOOL notify = TRUE);
    CDocument* GetActiveDocument() const;

    void AddControlBar(CDialogBar* bar);
    void RemoveControlBar(CDialogBar* bar);
    // Shows or hides the bar and lays the frame out again (`delay` is accepted, never used).
    void ShowControlBar(CDialogBar* bar, BOOL show, BOOL delay);
    // No docking sites: bars stay where their alignment puts them.
    void EnableDocking(DWORD /*style*/) {}
    virtual void RecalcLayout(BOOL notify = TRUE);
    // Orders the focus chain, each time a pane's view or a bar is made: Tab runs through the
    // client area's panes (a splitter's row by row), then the control bars in the order they
    // were added, then back to the first pane. Each pane and bar keeps its own order inside.
    void UpdateTabOrder();

    // With FWS_ADDTOTITLE: "<document> - <application>".
    virtual void OnUpdateFrameTitle(BOOL addToTitle);
    // Gives every view of the document its initial update and shows the frame.
    void InitialUpdateFrame(CDocument* document, BOOL makeVisible);
    BOOL RedrawWindow(LPCRECT update = nullptr, void* region = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);

    // Menus and accelerators (no control behind them) send commands with code 0 and 1;
    // both reach the ON_COMMAND handlers.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnCmdMsg(UINT id, UINT code) override;
    // Whether a command with the id reaches a handler along the frame's route.
    bool RoutesCommand(UINT id) const;
    // The framework's idle update: controls of the bars without a command handler are shown
    // disabled (automatic check boxes, radio buttons and group boxes excepted). Runs once
    // the events of the moment are done, after every command and bar change; a frame that
    // updates more of its own calls this one too.
    virtual void OnIdleUpdateCmdUI();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

protected:
    int OnCreate(CREATESTRUCT* cs);
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    struct Decorations;
    std::unique_ptr<Decorations> decorations;
    CCreateContext* creationContext = nullptr;
    CView* activeView = nullptr;
    std::vector<CDialogBar*> bars;
    bool idleUpdatePending = false;

    void LoadDecorations(UINT resourceId);
    void ApplyMinMaxInfo();
    void ScheduleIdleUpdate();
};
