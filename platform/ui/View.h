#pragma once
// CView: a child window that shows a document, inside a frame or a splitter pane. Views are
// made by class (CRuntimeClass::CreateObject) and own themselves: destroying the window
// deletes the object. Each paint of the view runs OnDraw first.

#include "platform/ui/CreateContext.h"
#include "platform/ui/Wnd.h"

class CDC;
class CDocument;
class CFrameWnd;
class CSplitterWnd;

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)

public:
    using CWnd::Create;
    // Registers the view with the context's document while it is created.
    virtual BOOL Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect,
                        CWnd* parent, UINT id, CCreateContext* context);

    CDocument* GetDocument() const { return document; }
    CFrameWnd* GetParentFrame() const;
    CSplitterWnd* GetParentSplitter() const;

    virtual void OnInitialUpdate();
    // The document changed (UpdateAllViews); repaints by default.
    virtual void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject);
    virtual void OnDraw(CDC* dc);

    // The view first, then its document.
    BOOL OnCmdMsg(UINT id, UINT code) override;
    bool RoutesCommand(UINT id) const;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

protected:
    // F6 and Shift+F6: the next or previous pane of the splitter.
    void OnNextPaneCmd(UINT id);
    void OnSetFocus(CWnd* oldWindow);
    DECLARE_MESSAGE_MAP()

private:
    friend class CDocument;
    CDocument* document = nullptr;
    CCreateContext* creationContext = nullptr;
};
