/*
 * Puts a Win32-style window object over a Qt widget, with the shared window table linking handle,
 * widget and object. Creation fills a CREATESTRUCT, lets PreCreateWindow change it, builds the
 * widget, attaches this object and only then sends WM_CREATE, so that the object's own handlers
 * can hear it. Incoming messages enter at WindowProc, which offers them to OnWndMsg and gives
 * those not taken to DefWindowProc. Code that needs the widget looks it up again by handle instead
 * of keeping a pointer, and has to cope with finding none.
 */
#include "platform/ui/Wnd.h"

#include <algorithm>
#include <cstring>

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include "platform/base/UserServices.h"
#include "platform/ui/CommandRouting.h"
#include "platform/ui/ControlFactory.h"
#include "platform/ui/Font.h"
#include "platform/ui/PaintedWindow.h"
#include "platform/ui/QtInterop.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetText.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowApi.h"
#include "platform/ui/WindowTable.h"
#include "platform/ui/WindowTimers.h"

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

namespace {
// Maps a rectangle by its two corners, each as a plain point, and writes it back only after both
// are done. For a window whose client area starts at (100, 50) on the screen, {110, 60, 150, 80}
// becomes {10, 10, 50, 30} in client coordinates. A null rectangle is ignored.
template <typename MapPoint>
void MapCorners(LPRECT rect, MapPoint map) {
    if (rect == nullptr) {
        return;
    }
    POINT topLeft{rect->left, rect->top};
    POINT bottomRight{rect->right, rect->bottom};
    map(&topLeft);
    map(&bottomRight);
    *rect = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}
}  // namespace

// The map of CWnd itself holds nothing but the end marker, so messages of a plain CWnd find no
// handler here and go on to DefWindowProc.
const MessageMap* CWnd::GetThisMessageMap() {
    static const MessageMapEntry entries[] = {
        {MessageEntryKind::End, 0, nullptr, 0, 0, 0, nullptr}};
    static const MessageMap map = {nullptr, entries};
    return &map;
}

const MessageMap* CWnd::GetMessageMap() const {
    return GetThisMessageMap();
}

CWnd::CWnd() = default;

CWnd::~CWnd() {
    // Wrappers for windows of other processes also carry a handle, but there is nothing here to
    // unregister or delete for them.
    if (m_hWnd == nullptr || !IsLocalWindowHandle(m_hWnd)) {
        return;
    }
    bcui::WindowTable& table = bcui::WindowTable::Instance();
    // The entry is cleared only if it names this object: a wrapper that is not the permanent
    // object must not cut off the one that is. It happens before the widget is deleted, so that
    // messages sent during the deletion do not reach a half-destroyed object.
    if (table.Permanent(m_hWnd) == this) {
        table.SetPermanent(m_hWnd, nullptr);
    }
    // Looked up while the handle is still known, because the next line forgets it.
    QWidget* widget = table.Widget(m_hWnd);
    m_hWnd = nullptr;
    if (ownsWindow) {
        delete widget;
    }
}

QWidget* CWnd::GetWidget() const {
    return bcui::WindowTable::Instance().Widget(m_hWnd);
}

CWnd* CWnd::FromHandlePermanent(HWND window) {
    return bcui::WindowTable::Instance().Permanent(window);
}

CWnd* CWnd::FromHandle(HWND window) {
    if (window == nullptr) {
        return nullptr;
    }
    if (IsLocalWindowHandle(window)) {
        return bcui::WindowTable::Instance().Wrapper(window);
    }
    // Other processes' windows: one wrapper per handle for the life of the process.
    static std::unordered_map<HWND, std::unique_ptr<CWnd>> remote;
    // A new handle gets an empty slot here, filled just below. Entries are not erased, and each
    // wrapper sits behind its own pointer, so a returned CWnd stays valid when the map grows.
    // These wrappers leave ownsWindow false.
    std::unique_ptr<CWnd>& wrapper = remote[window];
    if (!wrapper) {
        wrapper = std::make_unique<CWnd>();
        wrapper->m_hWnd = window;
    }
    return wrapper.get();
}

CWnd* CWnd::FindWindow(LPCSTR className, LPCSTR windowName) {
    return FromHandle(FindWindowA(className, windowName));
}

CWnd* CWnd::GetFocus() {
    // Qt may give the focus to an inner widget that has no handle of its own, so the search climbs
    // to the nearest ancestor that has one.
    for (QWidget* widget = QApplication::focusWidget(); widget != nullptr;
         widget = widget->parentWidget()) {
        if (const HWND window = HandleFromWidget(widget)) {
            return FromHandle(window);
        }
    }
    return nullptr;
}

CWnd* CWnd::GetActiveWindow() {
    QWidget* active = QApplication::activeWindow();
    return active != nullptr ? FromHandle(HandleFromWidget(active)) : nullptr;
}

// Refuses when this object already has a window, when the table does not know the handle, or when
// the window already has a permanent object; a refusal changes nothing. Ownership is not taken:
// ownsWindow stays as it was, so a window that is merely attached outlives this object.
BOOL CWnd::Attach(HWND window) {
    bcui::WindowTable& table = bcui::WindowTable::Instance();
    if (m_hWnd != nullptr || !table.Contains(window) || table.Permanent(window) != nullptr) {
        return FALSE;
    }
    table.SetPermanent(window, this);
    m_hWnd = window;
    return TRUE;
}

// Gives the window up without destroying it. Since ownsWindow is cleared too, the caller who
// receives the handle is left to look after the window. Returns null if there was no window.
HWND CWnd::Detach() {
    const HWND window = m_hWnd;
    if (window != nullptr && bcui::WindowTable::Instance().Permanent(window) == this) {
        bcui::WindowTable::Instance().SetPermanent(window, nullptr);
    }
    m_hWnd = nullptr;
    ownsWindow = false;
    return window;
}

// Fails when the parent is null, when it has no such control, or when Attach refuses because the
// control already has a permanent object.
BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    CWnd* item = parent != nullptr ? parent->GetDlgItem(static_cast<int>(id)) : nullptr;
    return item != nullptr && Attach(item->m_hWnd);
}

BOOL CWnd::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                  UINT id) {
    return CreateEx(0, className, windowName, style, rect, parent, id);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style,
                    const RECT& rect, CWnd* parent, UINT id) {
    if (m_hWnd != nullptr) {
        return FALSE;
    }
    // The structure starts zeroed, and the rectangle's edges become a position and a size: {10,
    // 20, 110, 70} gives x 10, y 20, cx 100, cy 50.
    CREATESTRUCT cs{};
    cs.hwndParent = parent != nullptr ? parent->m_hWnd : nullptr;
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    cs.style = static_cast<LONG>(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;
    // The control id travels in the menu field, as on the platform for child windows, and is read
    // back from there after PreCreateWindow.
    cs.hMenu = reinterpret_cast<LPVOID>(static_cast<UINT_PTR>(id));
    // An override may change any field or refuse the window altogether. From here on the values
    // are taken from cs, not from the parameters, so that such changes count.
    if (!PreCreateWindow(cs)) {
        return FALSE;
    }
    bcui::WindowSpec desc;
    desc.className = cs.lpszClass != nullptr ? cs.lpszClass : "";
    desc.text = cs.lpszName != nullptr ? cs.lpszName : "";
    const auto finalStyle = static_cast<DWORD>(cs.style);
    // The widget is made without WS_VISIBLE, so that WM_CREATE is handled before anything appears.
    // The full style is kept in finalStyle for the show step below.
    desc.style = finalStyle & ~WS_VISIBLE;
    desc.exStyle = cs.dwExStyle;
    desc.rect = QRect(cs.x, cs.y, cs.cx, cs.cy);
    desc.parent = cs.hwndParent != nullptr ? WidgetFromHandle(cs.hwndParent) : nullptr;
    desc.id = static_cast<int>(reinterpret_cast<UINT_PTR>(cs.hMenu));
    const HWND window = bcui::CreateWindowWidget(desc);
    // Attaching comes before WM_CREATE, because the message can reach this object's handlers only
    // once it is the permanent object.
    if (window == nullptr || !Attach(window)) {
        return FALSE;
    }
    ownsWindow = true;
    bcui::StoreStyle(GetWidget(), finalStyle, cs.dwExStyle);
    // A handler vetoes the creation by returning -1. An unhandled WM_CREATE gives 0 from
    // DefWindowProc, so the creation goes on.
    if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow();
        return FALSE;
    }
    if ((finalStyle & WS_VISIBLE) != 0) {
        QWidget* widget = GetWidget();
        widget->show();
        // A child created visible hears so at once, as on the platform, even while its parent
        // is still hidden.
        bcui::WindowData* data = bcui::WindowTable::Instance().Data(m_hWnd);
        // Checked after show(): if the window is already marked as shown by then, no second
        // WM_SHOWWINDOW is sent from here. Top-level windows are left out of this step.
        if (!widget->isWindow() && data != nullptr && !data->shown) {
            data->shown = true;
            SendMessage(WM_SHOWWINDOW, TRUE, 0);
        }
    }
    return TRUE;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& /*cs*/) {
    return TRUE;
}

BOOL CWnd::DestroyWindow() {
    QWidget* widget = GetWidget();
    if (widget == nullptr) {
        return FALSE;
    }
    // Cleared first because the widget is now disposed of here. If this object is destroyed during
    // the deletion, or before a deferred deletion runs, its destructor must not delete the widget
    // a second time.
    ownsWindow = false;
    // From inside one of its own handlers the widget is still in use further up the stack
    // (a button's click, a key event): it goes once control is back in the event loop.
    if (const bcui::WindowData* data = bcui::WindowTable::Instance().Data(m_hWnd);
        data != nullptr && data->dispatchDepth > 0) {
        widget->hide();
        widget->deleteLater();
        return TRUE;
    }
    // Nothing of this object is touched afterwards: a permanent object hears WM_DESTROY and
    // forgets the window on the way, and a temporary one is deleted with it.
    delete widget;
    return TRUE;
}

CWnd* CWnd::GetParent() const {
    QWidget* widget = GetWidget();
    if (widget == nullptr) {
        return nullptr;
    }
    // Widgets without a handle, such as plain Qt containers, are skipped, so the result is the
    // nearest ancestor known as a window.
    for (QWidget* parent = widget->parentWidget(); parent != nullptr;
         parent = parent->parentWidget()) {
        if (const HWND window = HandleFromWidget(parent)) {
            return FromHandle(window);
        }
    }
    return nullptr;
}

CWnd* CWnd::GetDlgItem(int id) const {
    return FromHandle(::GetDlgItem(m_hWnd, id));
}

int CWnd::GetDlgCtrlID() const {
    return ::GetDlgCtrlID(m_hWnd);
}

void CWnd::SetDlgCtrlID(int id) {
    if (QWidget* widget = GetWidget()) {
        // The widget's description is written as a whole, so the stored styles and the accessible
        // name are read and passed back in to change nothing but the id.
        bcui::DescribeWidget(widget, id, bcui::StoredStyle(widget), bcui::StoredExStyle(widget),
                             FromQString(widget->accessibleName()));
    }
}

CWnd* CWnd::GetLastActivePopup() const {
    return FromHandle(::GetLastActivePopup(m_hWnd));
}

void CWnd::SetWindowText(LPCSTR text) {
    if (QWidget* widget = GetWidget()) {
        bcui::SetWidgetText(widget, text != nullptr ? text : "");
    }
}

std::string CWnd::GetWindowText() const {
    QWidget* widget = GetWidget();
    return widget != nullptr ? bcui::WidgetText(widget) : std::string();
}

int CWnd::GetWindowText(LPSTR buffer, int bufferSize) const {
    if (buffer == nullptr || bufferSize <= 0) {
        return 0;
    }
    const std::string text = GetWindowText();
    // One byte is kept for the terminator. "Hello" with a buffer of 4 copies three bytes, "Hel",
    // and returns 3; longer text is cut without any other sign.
    const std::size_t count = std::min(text.size(), static_cast<std::size_t>(bufferSize - 1));
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

// Counts bytes without the terminator, so a buffer for the whole text needs one more. The text is
// built in full for each call.
int CWnd::GetWindowTextLength() const {
    return static_cast<int>(GetWindowText().size());
}

void CWnd::SetDlgItemText(int id, LPCSTR text) {
    if (CWnd* item = GetDlgItem(id)) {
        item->SetWindowText(text);
    }
}

// A missing control gives an empty string, the same as a control without text.
std::string CWnd::GetDlgItemText(int id) const {
    CWnd* item = GetDlgItem(id);
    return item != nullptr ? item->GetWindowText() : std::string();
}

BOOL CWnd::EnableWindow(BOOL enable) {
    return ::EnableWindow(m_hWnd, enable);
}

BOOL CWnd::IsWindowEnabled() const {
    QWidget* widget = GetWidget();
    return widget != nullptr && widget->isEnabled();
}

BOOL CWnd::ShowWindow(int command) {
    QWidget* widget = GetWidget();
    if (widget == nullptr) {
        // Without a local widget the request goes on by handle, since this may be a wrapper for
        // another process's window.
        return ::ShowWindow(m_hWnd, command);
    }
    // The result tells whether the window was visible before the call, not whether the call
    // succeeded, so it is read before anything changes.
    const BOOL wasVisible = widget->isVisible();
    switch (command) {
        case SW_HIDE:
            widget->hide();
            break;
        case SW_MINIMIZE:
        case SW_SHOWMINIMIZED:
            widget->showMinimized();
            break;
        case SW_SHOWMAXIMIZED:
            widget->showMaximized();
            break;
        case SW_RESTORE:
        case SW_SHOWNORMAL:
            if (widget->isWindow()) {
                widget->showNormal();
            } else {
                widget->show();
            }
            break;
        default:
            widget->show();
            break;
    }
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const {
    QWidget* widget = GetWidget();
    return widget != nullptr && widget->isVisible();
}

BOOL CWnd::IsIconic() const {
    return ::IsIconic(m_hWnd);
}

BOOL CWnd::SetForegroundWindow() {
    return ::SetForegroundWindow(m_hWnd);
}

CWnd* CWnd::SetFocus() {
    // Read before the focus moves, since the caller gets the previous holder, or null if no window
    // had it.
    CWnd* previous = GetFocus();
    if (QWidget* widget = GetWidget()) {
        widget->setFocus(Qt::OtherFocusReason);
    }
    return previous;
}

DWORD CWnd::GetStyle() const {
    QWidget* widget = GetWidget();
    if (widget == nullptr) {
        return 0;
    }
    // The stored visible and enabled bits may be out of date, because Qt code can show, hide or
    // enable the widget directly. Both are dropped and taken from the widget's present state.
    DWORD style = bcui::StoredStyle(widget) & ~(WS_VISIBLE | WS_DISABLED);
    // Asks whether the widget itself was hidden, not whether it can be seen: a child shown inside
    // a hidden parent still has WS_VISIBLE, while IsWindowVisible returns FALSE for it.
    if (!widget->isHidden()) {
        style |= WS_VISIBLE;
    }
    if (!widget->isEnabled()) {
        style |= WS_DISABLED;
    }
    return style;
}

DWORD CWnd::GetExStyle() const {
    QWidget* widget = GetWidget();
    return widget != nullptr ? bcui::StoredExStyle(widget) : 0;
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT /*flags*/) {
    QWidget* widget = GetWidget();
    if (widget == nullptr) {
        return FALSE;
    }
    const DWORD before = GetStyle();
    // Bits are removed first and added second, so a bit named in both ends up set. FALSE means
    // either no widget or no change.
    const DWORD after = (before & ~remove) | add;
    if (after == before) {
        return FALSE;
    }
    bcui::StoreStyle(widget, after, GetExStyle());
    widget->setVisible((after & WS_VISIBLE) != 0);
    widget->setEnabled((after & WS_DISABLED) == 0);
    return TRUE;
}

void CWnd::SetFont(CFont* font, BOOL redraw) {
    QWidget* widget = GetWidget();
    if (widget == nullptr || font == nullptr || !font->IsCreated()) {
        return;
    }
    // The same font again changes nothing and needs no repaint (a paint may set it again).
    if (widget->font() == font->Font() && widget->testAttribute(Qt::WA_SetFont)) {
        // Equal fonts alone are not enough for this exit: a font merely inherited from the parent
        // must still be set explicitly, or a later change of the parent's font would alter this
        // window too.
        return;
    }
    widget->setFont(font->Font());
    if (redraw) {
        widget->update();
    }
}

BOOL CWnd::EnableToolTips(BOOL enable) {
    bcui::WindowData* data = bcui::WindowTable::Instance().Data(m_hWnd);
    if (data == nullptr) {
        return FALSE;
    }
    // The previous setting is returned, so FALSE can mean that tool tips were off as well as that
    // the window is unknown.
    const bool previous = data->toolTips;
    data->toolTips = enable != FALSE;
    return previous;
}

void CWnd::GetWindowRect(LPRECT rect) const {
    QWidget* widget = GetWidget();
    if (widget == nullptr || rect == nullptr) {
        return;
    }
    // A top-level window is measured with its frame, while a child has its origin mapped to the
    // screen. The far edges are computed as left plus width because QRect's right() is one less:
    // left 10 and width 100 give 110 here, where right() gives 109.
    const QRect frame = widget->isWindow()
                            ? widget->frameGeometry()
                            : QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    *rect =
        RECT{frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height()};
}

void CWnd::GetClientRect(LPRECT rect) const {
    QWidget* widget = GetWidget();
    if (widget == nullptr || rect == nullptr) {
        return;
    }
    if (const bcui::PaintedWindow* painted = bcui::AsPaintedWindow(widget)) {
        // A painted window states its own client area. Only its size is used, since client
        // coordinates start at (0, 0).
        const QRect client = painted->ClientRect();
        *rect = RECT{0, 0, client.width(), client.height()};
        return;
    }
    *rect = RECT{0, 0, widget->width(), widget->height()};
}

// Leaves the point untouched when there is no widget, so callers cannot tell this from a
// successful conversion.
void CWnd::ScreenToClient(LPPOINT point) const {
    QWidget* widget = GetWidget();
    if (widget == nullptr || point == nullptr) {
        return;
    }
    const QPoint local = widget->mapFromGlobal(QPoint(point->x, point->y));
    *point = POINT{local.x(), local.y()};
}

void CWnd::ScreenToClient(LPRECT rect) const {
    MapCorners(rect, [this](LPPOINT point) { ScreenToClient(point); });
}

void CWnd::ClientToScreen(LPPOINT point) const {
    QWidget* widget = GetWidget();
    if (widget == nullptr || point == nullptr) {
        return;
    }
    const QPoint global = widget->mapToGlobal(QPoint(point->x, point->y));
    *point = POINT{global.x(), global.y()};
}

void CWnd::ClientToScreen(LPRECT rect) const {
    MapCorners(rect, [this](LPPOINT point) { ClientToScreen(point); });
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
    QWidget* widget = GetWidget();
    if (widget == nullptr) {
        return;
    }
    if (widget->isWindow()) {
        // For a top-level window move() places the outer frame, whereas setGeometry() would place
        // the area inside it and shift the window by the size of its title bar and borders.
        widget->move(x, y);
        widget->resize(width, height);
    } else {
        widget->setGeometry(x, y, width, height);
    }
    if (repaint) {
        widget->update();
    }
}

// The rectangle is read without a check and must not be null.
void CWnd::MoveWindow(LPCRECT rect, BOOL repaint) {
    MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

void CWnd::Invalidate(BOOL /*erase*/) {
    if (QWidget* widget = GetWidget()) {
        // Only schedules a paint; several calls before the event loop runs can merge into one.
        // UpdateWindow, by contrast, paints before it returns.
        widget->update();
    }
}

void CWnd::UpdateWindow() {
    if (QWidget* widget = GetWidget()) {
        widget->repaint();
    }
}

void CWnd::CenterWindow(CWnd* alternateOwner) {
    QWidget* widget = GetWidget();
    if (widget == nullptr) {
        return;
    }
    QWidget* owner =
        alternateOwner != nullptr ? alternateOwner->GetWidget() : widget->parentWidget();
    QRect area;
    if (owner != nullptr) {
        // Centres over the whole top-level window, even when the owner given is a control inside
        // it. Without an owner the primary screen's available area is used.
        owner = owner->window();
        area = QRect(owner->mapToGlobal(QPoint(0, 0)), owner->size());
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    const QRect frame = widget->frameGeometry();
    // An owner area of 400 by 300 at (100, 100) has its centre at (299, 249) in QRect's integer
    // arithmetic, so a frame of 200 by 100 goes to (199, 199).
    widget->move(area.center() - QPoint(frame.width() / 2, frame.height() / 2));
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapseMs, void* /*reserved*/) {
    // A timer needs a window to deliver WM_TIMER to, so without one nothing is started and the
    // result is 0.
    return m_hWnd != nullptr ? bcui::StartWindowTimer(m_hWnd, id, elapseMs) : 0;
}

BOOL CWnd::KillTimer(UINT_PTR id) {
    return bcui::StopWindowTimer(m_hWnd, id);
}

int CWnd::MessageBoxCaptioned(LPCSTR text, LPCSTR caption, UINT type) {
    return MessageBoxA(m_hWnd, text, caption, type);
}

// The result counts only when OnWndMsg returns TRUE; otherwise DefWindowProc's value replaces it.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result)) {
        result = DefWindowProc(message, wParam, lParam);
    }
    return result;
}

// WM_COMMAND and WM_NOTIFY have their own paths and are not looked up as ordinary messages. For
// the others a handler can still return FALSE after running, and then the default handling
// follows.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_COMMAND) {
        if (OnCommand(wParam, lParam)) {
            *result = 1;
            return TRUE;
        }
        return FALSE;
    }
    if (message == WM_NOTIFY) {
        return OnNotify(wParam, lParam, result);
    }
    const MessageMapEntry* entry = FindMessageEntry(GetMessageMap(), message);
    return entry != nullptr && entry->handler(*this, wParam, lParam, result);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM /*lParam*/) {
    // The low word is the command or control id and the high word the notification code:
    // 0x00010002 means id 2 with code 1.
    return OnCmdMsg(LOWORD(wParam), HIWORD(wParam));
}

BOOL CWnd::OnCmdMsg(UINT id, UINT code) {
    return DispatchCommand(GetMessageMap(), *this, id, code);
}

BOOL CWnd::OnNotify(WPARAM /*wParam*/, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header == nullptr) {
        return FALSE;
    }
    // The id comes from the sending window itself, not from wParam; a header that names no sender
    // counts as id 0.
    const UINT id =
        header->hwndFrom != nullptr ? static_cast<UINT>(::GetDlgCtrlID(header->hwndFrom)) : 0;
    return DispatchNotify(GetMessageMap(), *this, id, header, result);
}

// Reached only for messages that OnWndMsg did not take. A WM_CLOSE handler that returns TRUE
// therefore keeps the window open, because the deletion below does not happen.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE:
            // Deferred: the close request arrives inside the widget's own event.
            if (QWidget* widget = GetWidget()) {
                widget->deleteLater();
            }
            return 0;
        case WM_SETTEXT:
            SetWindowText(reinterpret_cast<LPCSTR>(lParam));
            return TRUE;
        case WM_GETTEXT:
            // Here wParam is the buffer size including the terminator, and the result is the
            // number of bytes copied.
            return GetWindowText(reinterpret_cast<LPSTR>(lParam), static_cast<int>(wParam));
        default:
            return 0;
    }
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM /*wParam*/, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // Looks in the same map as OnNotify but under reflectedNotifyId, which keeps the control's own
    // reflected notifications apart from those of its children.
    return message == WM_NOTIFY && header != nullptr &&
           DispatchNotify(GetMessageMap(), *this, reflectedNotifyId, header, result);
}

// Consults the message map alone, so commands handled purely in an overridden OnCommand or
// OnCmdMsg are not seen.
bool CWnd::HasCommandHandler(UINT id) const {
    return HasCommandEntry(GetMessageMap(), id);
}
