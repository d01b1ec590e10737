#pragma once
// Message maps: a table of handlers keyed by message, by command id and notification code,
// or by notification code and control id, filled by the class that owns it and chained to
// its base class's table. Handlers are named without their class:
//
//     // in the class:       DECLARE_MESSAGE_MAP()
//     BEGIN_MESSAGE_MAP(CControllerListDlg, CDialog)
//         ON_BN_CLICKED(1019, RunDeviceSelection)
//         ON_NOTIFY(NM_CLICK, 1030, OnClickList)
//         ON_REGISTERED_MESSAGE(driverChangeMessage, OnDriverChange)
//         ON_WM_DESTROY()
//     END_MESSAGE_MAP()
//
// The first matching entry of the most derived table wins; a handler that should also get the
// base class's processing calls the base handler itself, as in MFC.

#include <cstddef>

#include "platform/base/Object.h"
#include "platform/base/WinTypes.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/WindowMessages.h"

enum class MessageEntryKind { End, Message, RegisteredMessage, Command, Notify };

struct MessageMapEntry {
    MessageEntryKind kind;
    UINT message;                 // Message
    const UINT* messageVariable;  // RegisteredMessage: read at dispatch time
    UINT code;                    // Command, Notify: the notification code
    UINT firstId;                 // Command, Notify: control or command ids firstId..lastId
    UINT lastId;
    // Returns TRUE when the message was handled; a handler's LRESULT goes to *result.
    BOOL (*handler)(CCmdTarget& target, WPARAM wParam, LPARAM lParam, LRESULT* result);
};

struct MessageMap {
    const MessageMap* (*base)();  // null for the root
    const MessageMapEntry* entries;
};

// The window-message entry for `message`, or null.
const MessageMapEntry* FindMessageEntry(const MessageMap* map, UINT message);
// Runs the command handler for (id, code); FALSE when no entry matches.
BOOL DispatchCommand(const MessageMap* map, CCmdTarget& target, UINT id, UINT code);
// Runs the notification handler for the record from the control `id` (the control id of
// the record's hwndFrom: 0 for a tooltip's text request); FALSE when none matches or every
// matching handler declined.
BOOL DispatchNotify(const MessageMap* map, CCmdTarget& target, UINT id, const NMHDR* header,
                    LRESULT* result);

#define DECLARE_MESSAGE_MAP()                         \
protected:                                            \
    static const MessageMap* GetThisMessageMap();     \
    const MessageMap* GetMessageMap() const override; \
                                                      \
private:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)          \
    const MessageMap* theClass::GetMessageMap() const { \
        return GetThisMessageMap();                     \
    }                                                   \
    const MessageMap* theClass::GetThisMessageMap() {   \
        using ThisClass = theClass;                     \
        using TheBaseClass = baseClass;                 \
        static const MessageMapEntry entries[] = {
#define END_MESSAGE_MAP()                                                      \
    { MessageEntryKind::End, 0, nullptr, 0, 0, 0, nullptr }                    \
    }                                                                          \
    ;                                                                          \
    static const MessageMap map = {&TheBaseClass::GetThisMessageMap, entries}; \
    return &map;                                                               \
    }

#define BC_HANDLER(body)                                                                     \
    [](CCmdTarget& bcTarget, [[maybe_unused]] WPARAM wParam, [[maybe_unused]] LPARAM lParam, \
       [[maybe_unused]] LRESULT* bcResult) -> BOOL {                                         \
        [[maybe_unused]] ThisClass& self = static_cast<ThisClass&>(bcTarget);                \
        body;                                                                                \
        return TRUE;                                                                         \
    }
#define BC_MESSAGE(msg, body) {MessageEntryKind::Message, msg, nullptr, 0, 0, 0, BC_HANDLER(body)},

// Commands (menus, buttons): `void fn()`; ranges: `void fn(UINT id)`.
#define ON_COMMAND(id, fn) ON_CONTROL(0, id, fn)
#define ON_COMMAND_RANGE(first, last, fn) ON_CONTROL_RANGE(0, first, last, fn)
#define ON_CONTROL(code, id, fn) \
    {MessageEntryKind::Command,  \
     0,                          \
     nullptr,                    \
     static_cast<UINT>(code),    \
     static_cast<UINT>(id),      \
     static_cast<UINT>(id),      \
     BC_HANDLER(self.fn())},
#define ON_CONTROL_RANGE(code, first, last, fn) \
    {MessageEntryKind::Command,                 \
     0,                                         \
     nullptr,                                   \
     static_cast<UINT>(code),                   \
     static_cast<UINT>(first),                  \
     static_cast<UINT>(last),                   \
     BC_HANDLER(self.fn(static_cast<UINT>(LOWORD(wParam))))},
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_STN_CLICKED(id, fn) ON_CONTROL(STN_CLICKED, id, fn)
#define ON_LBN_SELCHANGE(id, fn) ON_CONTROL(LBN_SELCHANGE, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)

// Notifications: `void fn(NMHDR*, LRESULT*)`; the _EX forms `BOOL fn(UINT id, NMHDR*,
// LRESULT*)` and decline with FALSE so that processing continues.
#define ON_NOTIFY(code, id, fn) \
    {MessageEntryKind::Notify,  \
     0,                         \
     nullptr,                   \
     static_cast<UINT>(code),   \
     static_cast<UINT>(id),     \
     static_cast<UINT>(id),     \
     BC_HANDLER(self.fn(reinterpret_cast<NMHDR*>(lParam), bcResult))},
// A control's own notifications, reflected back from its parent: `void fn(NMHDR*, LRESULT*)`.
inline constexpr UINT reflectedNotifyId = 0xFFFFFFFFu;
#define ON_NOTIFY_REFLECT(code, fn) ON_NOTIFY(code, reflectedNotifyId, fn)
#define ON_NOTIFY_EX(code, id, fn) ON_NOTIFY_EX_RANGE(code, id, id, fn)
#define ON_NOTIFY_EX_RANGE(code, first, last, fn)                                                 \
    {MessageEntryKind::Notify,                                                                    \
     0,                                                                                           \
     nullptr,                                                                                     \
     static_cast<UINT>(code),                                                                     \
     static_cast<UINT>(first),                                                                    \
     static_cast<UINT>(last),                                                                     \
     [](CCmdTarget& bcTarget, WPARAM wParam, LPARAM lParam, LRESULT* bcResult) -> BOOL {          \
         return static_cast<ThisClass&>(bcTarget).fn(static_cast<UINT>(wParam),                   \
                                                     reinterpret_cast<NMHDR*>(lParam), bcResult); \
     }},

// Any message: `LRESULT fn(WPARAM, LPARAM)`.
#define ON_MESSAGE(msg, fn) BC_MESSAGE(msg, *bcResult = self.fn(wParam, lParam))
// A registered message whose number is in the variable `var` when messages arrive.
#define ON_REGISTERED_MESSAGE(var, fn)    \
    {MessageEntryKind::RegisteredMessage, \
     0,                                   \
     &(var),                              \
     0,                                   \
     0,                                   \
     0,                                   \
     BC_HANDLER(*bcResult = self.fn(wParam, lParam))},

#define ON_WM_CREATE() \
    BC_MESSAGE(WM_CREATE, *bcResult = self.OnCreate(reinterpret_cast<CREATESTRUCT*>(lParam)))
#define ON_WM_DESTROY() BC_MESSAGE(WM_DESTROY, self.OnDestroy())
#define ON_WM_CLOSE() BC_MESSAGE(WM_CLOSE, self.OnClose())
#define ON_WM_PAINT() BC_MESSAGE(WM_PAINT, self.OnPaint())
#define ON_WM_TIMER() BC_MESSAGE(WM_TIMER, self.OnTimer(static_cast<UINT_PTR>(wParam)))
#define ON_WM_SHOWWINDOW()    \
    BC_MESSAGE(WM_SHOWWINDOW, \
               self.OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam)))
#define ON_WM_SIZE() \
    BC_MESSAGE(WM_SIZE, self.OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)))
#define ON_WM_SETFOCUS() \
    BC_MESSAGE(WM_SETFOCUS, self.OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))))
#define ON_WM_KILLFOCUS() \
    BC_MESSAGE(WM_KILLFOCUS, self.OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))))
#define ON_WM_SYSCOLORCHANGE() BC_MESSAGE(WM_SYSCOLORCHANGE, self.OnSysColorChange())
#define ON_WM_HELPINFO() \
    BC_MESSAGE(WM_HELP, *bcResult = self.OnHelpInfo(reinterpret_cast<HELPINFO*>(lParam)))
#define ON_WM_CONTEXTMENU()                                                         \
    BC_MESSAGE(WM_CONTEXTMENU,                                                      \
               self.OnContextMenu(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), \
                                  CPoint(static_cast<short>(LOWORD(lParam)),        \
                                         static_cast<short>(HIWORD(lParam)))))
#define BC_KEY_MESSAGE(msg, fn)                                                            \
    BC_MESSAGE(msg, self.fn(static_cast<UINT>(wParam), static_cast<UINT>(lParam & 0xFFFF), \
                            static_cast<UINT>((lParam >> 16) & 0xFFFF)))
#define ON_WM_KEYDOWN() BC_KEY_MESSAGE(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() BC_KEY_MESSAGE(WM_KEYUP, OnKeyUp)
#define ON_WM_CHAR() BC_KEY_MESSAGE(WM_CHAR, OnChar)
#define ON_WM_SYSKEYDOWN() BC_KEY_MESSAGE(WM_SYSKEYDOWN, OnSysKeyDown)
#define ON_WM_SYSKEYUP() BC_KEY_MESSAGE(WM_SYSKEYUP, OnSysKeyUp)
#define ON_WM_SYSCHAR() BC_KEY_MESSAGE(WM_SYSCHAR, OnSysChar)
#define ON_WM_SYSDEADCHAR() BC_KEY_MESSAGE(WM_SYSDEADCHAR, OnSysDeadChar)
#define BC_MOUSE_MESSAGE(msg, fn)                                                            \
    BC_MESSAGE(msg,                                                                          \
               self.fn(static_cast<UINT>(wParam), CPoint(static_cast<short>(LOWORD(lParam)), \
                                                         static_cast<short>(HIWORD(lParam)))))
#define ON_WM_MOUSEMOVE() BC_MOUSE_MESSAGE(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() BC_MOUSE_MESSAGE(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() BC_MOUSE_MESSAGE(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() BC_MOUSE_MESSAGE(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() BC_MOUSE_MESSAGE(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() BC_MOUSE_MESSAGE(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_GETMINMAXINFO() \
    BC_MESSAGE(WM_GETMINMAXINFO, self.OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam)))
#define ON_WM_SETCURSOR()                                                                     \
    BC_MESSAGE(WM_SETCURSOR,                                                                  \
               *bcResult = self.OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), \
                                            LOWORD(lParam), HIWORD(lParam)))
