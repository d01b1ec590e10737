#pragma once
// CWnd: a window of the framework, over one Qt widget. Its HWND names the window from any
// thread of the process and, for top-level windows, from other processes (through the
// window directory). Widgets are touched only on the UI thread; PostMessage and SendMessage
// from other threads are queued onto it.
//
// A CWnd is either permanent (created by Create/DoModal, or attached with SubclassDlgItem /
// DDX_Control) and then receives the window's messages through its message map, or a
// temporary wrapper that FromHandle/GetDlgItem hand out; temporaries belong to the framework
// and live as long as their window.

#include <string>

#include "platform/base/Object.h"
#include "platform/base/WinTypes.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowMessages.h"
#include "platform/ui/WindowStyles.h"

class QWidget;
class CFont;

inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_SHOWNA = 8;
inline constexpr int SW_RESTORE = 9;

struct CREATESTRUCT {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    LPVOID hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;  // a registered window class (WindowClass.h); null for a plain window
    DWORD dwExStyle;
};

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)

public:
    CWnd();
    // Destroys the window when this object created it; detaches it otherwise. Messages no
    // longer reach this object from that moment, so OnDestroy does not run here.
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;
    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    // The permanent object of a window of this process, else a temporary wrapper (also for
    // other processes' windows); null for null. UI thread.
    static CWnd* FromHandle(HWND window);
    static CWnd* FromHandlePermanent(HWND window);
    // Finds a top-level window by exact title (and class name unless null): this process
    // first, then the others.
    static CWnd* FindWindow(LPCSTR className, LPCSTR windowName);
    static CWnd* GetFocus();
    static CWnd* GetActiveWindow();

    // Makes this the permanent object of an existing window.
    BOOL Attach(HWND window);
    HWND Detach();
    BOOL SubclassDlgItem(UINT id, CWnd* parent);

    virtual BOOL Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect,
                        CWnd* parent, UINT id);
    virtual BOOL CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style,
                          const RECT& rect, CWnd* parent, UINT id);
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual BOOL DestroyWindow();

    // Relations and ids.
    CWnd* GetParent() const;
    CWnd* GetDlgItem(int id) const;
    int GetDlgCtrlID() const;
    void SetDlgCtrlID(int id);
    CWnd* GetLastActivePopup() const;

    // Text: the system's single-byte texts (see Text.h for the encoding).
    void SetWindowText(LPCSTR text);
    int GetWindowText(LPSTR buffer, int bufferSize) const;
    std::string GetWindowText() const;
    int GetWindowTextLength() const;
    void SetDlgItemText(int id, LPCSTR text);
    std::string GetDlgItemText(int id) const;

    // State.
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const;
    BOOL IsIconic() const;
    BOOL SetForegroundWindow();
    CWnd* SetFocus();
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    void SetFont(CFont* font, BOOL redraw = TRUE);
    BOOL EnableToolTips(BOOL enable = TRUE);

    // Geometry, in pixels.
    void GetWindowRect(LPRECT rect) const;
    void GetClientRect(LPRECT rect) const;
    void ScreenToClient(LPRECT rect) const;
    void ScreenToClient(LPPOINT point) const;
    void ClientToScreen(LPRECT rect) const;
    void ClientToScreen(LPPOINT point) const;
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
    void Invalidate(BOOL erase = TRUE);
    void UpdateWindow();
    void CenterWindow(CWnd* alternateOwner = nullptr);

    // Messages. Send runs the handler now (on the window's thread, waiting for it from
    // another thread); Post queues it and returns at once. Both work from any thread.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Window timers: WM_TIMER with the id every `elapseMs`, on the window's thread, driven by
    // the multimedia timer service (so the test clock drives them too). Ticks do not pile up.
    UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs, void* reserved = nullptr);
    BOOL KillTimer(UINT_PTR id);

    // Owned by this window; a null caption is the calling module's application name (see
    // AfxGetApp). 0 when a quit request ends it.
    __attribute__((visibility("hidden"))) int MessageBox(LPCSTR text, LPCSTR caption = nullptr,
                                                         UINT type = 0) {
        if (caption == nullptr) {
            const CWinApp* app = AfxGetApp();
            caption = app != nullptr ? app->m_pszAppName : "";
        }
        return MessageBoxCaptioned(text, caption, type);
    }
    int MessageBoxCaptioned(LPCSTR text, LPCSTR caption, UINT type);

    // The framework's dispatch, overridable as in MFC.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual BOOL OnCmdMsg(UINT id, UINT code);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // The widget behind a window of this process (null otherwise); UI thread.
    QWidget* GetWidget() const;

    // Runs last when the window has gone, after WM_DESTROY, with m_hWnd already null: objects
    // that own themselves (views, frames) delete themselves here.
    virtual void PostNcDestroy() {}
    // A notification this control sent to its parent comes back here first (ON_NOTIFY_REFLECT
    // entries); TRUE when the control took it.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // Whether this window's message map has a command handler for the id.
    bool HasCommandHandler(UINT id) const;

protected:
    static const MessageMap* GetThisMessageMap();
    virtual const MessageMap* GetMessageMap() const;

    // The framework's own handling, for handlers that pass messages on.
    void OnDestroy() {}
    void OnShowWindow(BOOL /*show*/, UINT /*status*/) {}
    void OnSetFocus(CWnd* /*oldWindow*/) {}
    void OnKillFocus(CWnd* /*newWindow*/) {}
    void OnTimer(UINT_PTR /*id*/) {}
    void OnSysColorChange() {}
    BOOL OnHelpInfo(HELPINFO* /*info*/) { return FALSE; }
    void OnContextMenu(CWnd* /*window*/, CPoint /*point*/) {}

    // Set by Create and by the dialog for windows this object made, so that the destructor
    // destroys them.
    bool ownsWindow = false;
};
