// Qt events to window messages, and the framework's own handling of dialog keys, static
// clicks, tooltips and context help.

#include <atomic>

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolTip>

#include "platform/base/UserServices.h"
#include "platform/ui/ControlFactory.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/EventRouter.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/QtInterop.h"
#include "platform/ui/Text.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowTable.h"
#include "platform/ui/WindowTimers.h"
#include "platform/ui/WindowWidget.h"
#include "platform/ui/Wnd.h"

namespace bcui {
namespace {

// Screen position of the latest mouse event, x in the upper 32 bits and y in the lower. One atomic
// value keeps a reader from pairing the x of one event with the y of another.
std::atomic<long long> lastMouse{0};

// Sends to the window's permanent object; TRUE when a handler took it.
bool SendToPermanent(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Without a permanent object there are no handlers to ask, and the event counts as not taken.
    CWnd* wnd = WindowTable::Instance().Permanent(window);
    if (wnd == nullptr) {
        return false;
    }
    LRESULT result = 0;
    // Starts false, so a dispatch that ends before the assignment also counts as not taken.
    bool handled = false;
    DispatchGuarded(window,
                    [&] { handled = wnd->OnWndMsg(message, wParam, lParam, &result) != FALSE; });
    return handled;
}

// Unlike SendToPermanent, this uses the table's Wrapper and hands back the message's result
// instead of whether a handler took it. A window with no wrapper gives 0.
LRESULT Send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    CWnd* wnd = WindowTable::Instance().Wrapper(window);
    return wnd != nullptr ? wnd->SendMessage(message, wParam, lParam) : 0;
}

// Turns one Qt key event into a key message and, on a press, the character messages that follow
// it. Both go out even if the first was handled; the result is true if either was taken.
bool SendKey(HWND window, QKeyEvent* event, bool down) {
    const UINT key = VirtualKeyFromQt(event);
    const bool alt = (event->modifiers() & Qt::AltModifier) != 0 || event->key() == Qt::Key_Alt;
    // Laid out as the platform's key lParam: repeat count 1, bit 29 for Alt, bit 30 for a key that
    // was already down, bit 31 for a release. A first press gives 1, an auto-repeat 0x40000001, a
    // release 0xC0000001.
    LPARAM flags = 1;
    if (alt) {
        flags |= LPARAM{1} << 29;
    }
    if (!down || event->isAutoRepeat()) {
        flags |= LPARAM{1} << 30;
    }
    if (!down) {
        flags |= LPARAM{1} << 31;
    }
    bool handled = false;
    // A key with no virtual code sends no key message, but its text can still produce characters
    // below.
    if (key != 0) {
        const UINT message =
            down ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
        handled = SendToPermanent(window, message, key, flags);
    }
    if (down) {
        for (const char c : FromQString(event->text())) {
            // The cast matters where char is signed: a byte such as 0xE9 would be negative and
            // fail the comparison. Control characters other than Enter, Backspace and Tab are
            // dropped, so Escape's 0x1B arrives as a key message alone.
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\r' || c == '\b' || c == '\t') {
                handled |= SendToPermanent(window, alt ? WM_SYSCHAR : WM_CHAR,
                                           static_cast<unsigned char>(c), flags);
            }
        }
    }
    return handled;
}

// The control's text as its template gave it, for mnemonic lookup.
QString SourceText(QWidget* control) {
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        return button->text();
    }
    // A label's text comes from the stored window data, not from the QLabel. Controls that are
    // neither button nor label give an empty string and so can never match a mnemonic.
    const WindowData* data = WidgetData(control);
    return qobject_cast<QLabel*>(control) != nullptr && data != nullptr ? ToQString(data->text)
                                                                        : QString();
}

QWidget* NextFocusable(QWidget* dialog, QWidget* after) {
    const auto children = dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    bool passed = false;
    for (QWidget* child : children) {
        if (passed && child->isVisible() && child->isEnabled() &&
            child->focusPolicy() != Qt::NoFocus) {
            return child;
        }
        // Updated after the test, so `after` itself is never the answer. The search does not wrap
        // round: nothing suitable behind `after` gives null.
        passed = passed || child == after;
    }
    return nullptr;
}

// Finds the first visible, enabled direct child whose text has the typed letter or digit after its
// '&'. A button is clicked; for another control the focus goes to the next child that accepts it,
// so 'n' on a label "&Name" lands in the field behind the label.
bool Mnemonic(QWidget* dialog, QKeyEvent* event) {
    const QString typed = event->text().toLower();
    if (typed.size() != 1 || !typed[0].isLetterOrNumber()) {
        return false;
    }
    for (QWidget* child : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isVisible() || !child->isEnabled()) {
            continue;
        }
        const QString text = SourceText(child);
        const qsizetype marker = text.indexOf(u'&');
        if (marker < 0 || marker + 1 >= text.size() || text[marker + 1].toLower() != typed[0]) {
            continue;
        }
        if (auto* button = qobject_cast<QAbstractButton*>(child)) {
            // click() does not move the focus, so it is set first, as a real click would.
            button->setFocus(Qt::ShortcutFocusReason);
            button->click();
        } else if (QWidget* next = NextFocusable(dialog, child)) {
            next->setFocus(Qt::ShortcutFocusReason);
        }
        // The key is used up even when a label has no focusable control after it.
        return true;
    }
    return false;
}

void ContextHelp(QWidget* control, HWND window);

bool DialogKey(QWidget* dialog, HWND window, QKeyEvent* event) {
    if (!dialog->isWindow()) {
        return false;  // child panels leave keys to the window around them
    }
    // Enter on the numeric pad carries KeypadModifier; masking it lets that key count as
    // unmodified.
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_F1 && modifiers == Qt::NoModifier) {
        QWidget* focus = dialog->focusWidget();
        const HWND focusHandle = HandleFromWidget(focus);
        if (focusHandle != nullptr) {
            ContextHelp(focus, focusHandle);
        } else {
            ContextHelp(dialog, window);
        }
        return true;
    }
    if (event->key() == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        // Sent as a command, so Escape cancels even in a dialog that has no Cancel button.
        Send(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return true;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        modifiers == Qt::NoModifier) {
        auto* focused = qobject_cast<QPushButton*>(dialog->focusWidget());
        // A focused push button takes Enter ahead of the default one, provided it is a direct
        // child and not a toggle.
        if (focused != nullptr && focused->parentWidget() == dialog && !focused->isCheckable()) {
            focused->click();
            return true;
        }
        // The default button, else the one numbered IDOK; a disabled one makes Enter do
        // nothing, as it would on the platform.
        QPushButton* target = nullptr;
        for (auto* button : dialog->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
            // A default button replaces an IDOK button found earlier, while IDOK is taken only
            // when nothing has been found yet, so the order of the children does not matter
            // between the two.
            if (button->isDefault() || (target == nullptr && ControlId(button) == IDOK)) {
                target = button;
            }
        }
        if (target == nullptr) {
            Send(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        } else if (target->isVisible() && target->isEnabled()) {
            target->click();
        } else {
            QApplication::beep();
        }
        return true;
    }
    QWidget* focus = dialog->focusWidget();
    const bool inEdit = qobject_cast<QLineEdit*>(focus) != nullptr ||
                        qobject_cast<QPlainTextEdit*>(focus) != nullptr;
    // In an edit a plain letter is typing, so a mnemonic needs Alt there; elsewhere the letter
    // alone is enough.
    if (modifiers == Qt::AltModifier || (modifiers == Qt::NoModifier && !inEdit)) {
        return Mnemonic(dialog, event);
    }
    return false;
}

bool ShowToolTip(QWidget* control, HWND window, QHelpEvent* event) {
    QWidget* parent = control->parentWidget();
    const HWND parentHandle = HandleFromWidget(parent);
    const WindowData* parentData = WindowTable::Instance().Data(parentHandle);
    if (parentData == nullptr || !parentData->toolTips) {
        return false;
    }
    TOOLTIPTEXTA request{};
    request.hdr.code = TTN_NEEDTEXT;
    request.hdr.idFrom = reinterpret_cast<UINT_PTR>(window);
    request.uFlags = TTF_IDISHWND;
    // The send is synchronous: the handler has filled szText or set lpszText by the time it
    // returns, so the request can live on the stack.
    Send(parentHandle, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&request));
    // Ends the buffer even if the handler filled it completely. A pointer in lpszText takes
    // precedence over the buffer.
    request.szText[sizeof(request.szText) - 1] = '\0';
    const char* text = request.lpszText != nullptr ? request.lpszText : request.szText;
    // An empty answer hides any tip on show, yet the event still counts as dealt with.
    if (*text == '\0') {
        QToolTip::hideText();
    } else {
        QToolTip::showText(event->globalPos(), ToQString(text), control);
    }
    return true;
}

bool Mouse(QWidget* widget, HWND window, QMouseEvent* event) {
    // Recorded before dispatch, so a handler that asks for the last position gets the one of this
    // event.
    NoteMousePosition(event->globalPosition().toPoint());
    const QPoint at = event->position().toPoint();
    // Widget-relative coordinates cut to 16 bits: an x of -1, possible while dragging outside,
    // travels as 0xFFFF and must be read back as signed.
    const LPARAM position = MAKELPARAM(static_cast<WORD>(at.x()), static_cast<WORD>(at.y()));
    WPARAM keys = 0;
    // buttons() is the state after the event, so the release of the left button arrives without
    // MK_LBUTTON.
    if ((event->buttons() & Qt::LeftButton) != 0) {
        keys |= MK_LBUTTON;
    }
    if ((event->buttons() & Qt::RightButton) != 0) {
        keys |= MK_RBUTTON;
    }
    if ((event->modifiers() & Qt::ShiftModifier) != 0) {
        keys |= MK_SHIFT;
    }
    if ((event->modifiers() & Qt::ControlModifier) != 0) {
        keys |= MK_CONTROL;
    }
    const bool left = event->button() == Qt::LeftButton;
    const bool right = event->button() == Qt::RightButton;
    UINT message = 0;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            // Other buttons leave the message at 0, and nothing is sent for them.
            message = left ? WM_LBUTTONDOWN : right ? WM_RBUTTONDOWN : 0;
            break;
        case QEvent::MouseButtonRelease:
            message = left ? WM_LBUTTONUP : right ? WM_RBUTTONUP : 0;
            break;
        case QEvent::MouseButtonDblClick:
            message = left ? WM_LBUTTONDBLCLK : 0;
            break;
        case QEvent::MouseMove:
            message = WM_MOUSEMOVE;
            break;
        default:
            break;
    }
    const bool handled = message != 0 && SendToPermanent(window, message, keys, position);
    const bool notifies = WindowTable::Instance().Kind(window) == WidgetKind::Static &&
                          (StoredStyle(widget) & SS_NOTIFY) != 0 && left;
    // The notification follows the mouse message whether or not a handler took that one. A release
    // outside the control is no click.
    if (notifies && event->type() == QEvent::MouseButtonRelease && widget->rect().contains(at)) {
        NotifyParent(widget, STN_CLICKED);
        return true;
    }
    if (notifies && event->type() == QEvent::MouseButtonDblClick) {
        NotifyParent(widget, STN_DBLCLK);
        return true;
    }
    return handled;
}

void ContextHelp(QWidget* control, HWND window) {
    // Help goes to the top-level window, with the control described in HELPINFO, rather than to
    // the control itself.
    QWidget* top = control->window();
    const HWND topHandle = HandleFromWidget(top);
    if (topHandle == nullptr) {
        return;
    }
    HELPINFO info{};
    info.cbSize = sizeof(info);
    info.iContextType = HELPINFO_WINDOW;
    info.iCtrlId = ControlId(control);
    info.hItemHandle = window;
    // The position comes from the last mouse event seen here, so help asked for with F1 carries it
    // too.
    const QPoint cursor = LastMousePosition();
    info.MousePos = POINT{cursor.x(), cursor.y()};
    Send(topHandle, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
}

// Refreshes what other processes see of a top-level window (title, state, owner).
void PublishTopLevel(QWidget* widget) {
    const HWND window = HandleFromWidget(widget);
    if (window == nullptr) {
        return;
    }
    // Only a top-level widget has an owner here: the top-level window around its Qt parent. A
    // child panel is published without one.
    QWidget* ownerWidget = widget->isWindow() ? widget->parentWidget() : nullptr;
    const HWND owner = ownerWidget != nullptr ? HandleFromWidget(ownerWidget->window()) : nullptr;
    WindowTable::Instance().UpdateTopLevel(window, widget->isWindow(),
                                           FromQString(widget->windowTitle()),
                                           widget->isMinimized(), widget->isVisible(), owner);
}

}  // namespace

// The way in for other files, since ShowToolTip is local to this one.
bool RequestToolTip(QWidget* control, HWND window, QHelpEvent* event) {
    return ShowToolTip(control, window, event);
}

void NoteMousePosition(const QPoint& global) {
    // The unsigned cast keeps a negative y from spreading its sign over x. The point (5, -1) packs
    // to 0x00000005FFFFFFFF; LastMousePosition shifts out 5 and reads the lower half back as -1.
    lastMouse = (static_cast<long long>(global.x()) << 32) |
                static_cast<long long>(static_cast<std::uint32_t>(global.y()));
}

QPoint LastMousePosition() {
    // Loaded once, so both halves come from the same event.
    const long long packed = lastMouse.load();
    return {static_cast<int>(packed >> 32), static_cast<int>(static_cast<std::int32_t>(packed))};
}

// True means the event was dealt with here, false that it was not. Focus, size, show and
// activation messages are notices: these cases return false whatever the handler answered.
bool RouteEvent(QWidget* widget, QEvent* event) {
    const HWND window = HandleFromWidget(widget);
    if (window == nullptr) {
        return false;
    }
    switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            // The window's own handlers come first; the dialog's handling gets only what they
            // leave.
            if (SendKey(window, key, true)) {
                return true;
            }
            // Alt+letter is the dialog's before any control sees it, edits included.
            QWidget* top = widget->window();
            if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier && top != widget &&
                WindowTable::Instance().Kind(HandleFromWidget(top)) == WidgetKind::Dialog &&
                Mnemonic(top, key)) {
                return true;
            }
            // Qt passes a key its target did not accept on to the parent widget, which is how keys
            // pressed in a control reach the dialog here. That also explains `top != widget`
            // above: the dialog itself tries mnemonics in DialogKey.
            return WindowTable::Instance().Kind(window) == WidgetKind::Dialog &&
                   DialogKey(widget, window, key);
        }
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(event);
            // Qt reports a held key as release and press pairs, while the platform repeats only
            // the key-down, so the releases in between are dropped.
            return !key->isAutoRepeat() && SendKey(window, key, false);
        }
        case QEvent::Show:
        case QEvent::Hide:
            PublishTopLevel(widget);
            if (event->type() == QEvent::Show && widget->isWindow()) {
                WindowTable::Instance().NoteActivated(window);
            }
            // A top-level window is told each time. For a child, isHidden() reflects its own
            // state: when the parent hides, it stays false while `shown` is true, so nothing is
            // sent. When the child itself is hidden, both are true, which means the record is out
            // of date, and the message goes out.
            if (widget->isWindow()) {
                SendToPermanent(window, WM_SHOWWINDOW, event->type() == QEvent::Show ? TRUE : FALSE,
                                0);
            } else if (WindowData* data = WindowTable::Instance().Data(window);
                       data != nullptr && data->shown == widget->isHidden()) {
                // A child hears only of its own showing and hiding, not of its parent's.
                data->shown = !widget->isHidden();
                // The record is already updated, so a handler that changes the visibility again is
                // compared with the current state.
                SendToPermanent(window, WM_SHOWWINDOW, data->shown ? TRUE : FALSE, 0);
            }
            return false;
        case QEvent::WindowTitleChange:
        case QEvent::WindowStateChange:
            PublishTopLevel(widget);
            return false;
        case QEvent::WindowActivate:
            WindowTable::Instance().NoteActivated(window);
            // Qt also delivers activation events to the children of a window; the active state is
            // kept for top-level windows alone.
            if (widget->isWindow()) {
                WindowTable::Instance().NoteActive(window, true);
            }
            // Activating a dialog gives it the focus, which it hands to its control.
            if (WindowTable::Instance().Kind(window) == WidgetKind::Dialog) {
                SendToPermanent(window, WM_SETFOCUS, 0, 0);
            }
            return false;
        case QEvent::WindowDeactivate:
            if (widget->isWindow()) {
                WindowTable::Instance().NoteActive(window, false);
            }
            return false;
        case QEvent::ApplicationPaletteChange:
            if (widget->isWindow()) {
                SendToPermanent(window, WM_SYSCOLORCHANGE, 0, 0);
            }
            return false;
        case QEvent::FocusIn:
            SendToPermanent(window, WM_SETFOCUS, 0, 0);
            return false;
        case QEvent::FocusOut:
            SendToPermanent(window, WM_KILLFOCUS, 0, 0);
            return false;
        case QEvent::Close:
            // Closing is the window's decision: dialogs turn it into IDCANCEL.
            event->ignore();
            Send(window, WM_CLOSE);
            // True even if the window chose to stay open, so the close goes no further.
            return true;
        case QEvent::Resize:
            SendToPermanent(window, WM_SIZE, 0,
                            MAKELPARAM(static_cast<WORD>(widget->width()),
                                       static_cast<WORD>(widget->height())));
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            return Mouse(widget, window, static_cast<QMouseEvent*>(event));
        case QEvent::ContextMenu: {
            // Screen coordinates, unlike the widget-relative ones in the mouse messages.
            const QPoint at = static_cast<QContextMenuEvent*>(event)->globalPos();
            return SendToPermanent(
                window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window),
                MAKELPARAM(static_cast<WORD>(at.x()), static_cast<WORD>(at.y())));
        }
        case QEvent::ToolTip:
            return ShowToolTip(widget, window, static_cast<QHelpEvent*>(event));
        case QEvent::WhatsThis:
            ContextHelp(widget, window);
            return true;
        default:
            return false;
    }
}

// Takes a window apart in a fixed order: timers stop, WM_DESTROY runs while the object still has
// its handle, the two are detached, and PostNcDestroy comes last because an object may delete
// itself there. Nothing may touch `wnd` after that call.
void WidgetDestroying(QWidget* widget) {
    const HWND window = HandleFromWidget(widget);
    if (window == nullptr) {
        return;
    }
    WindowTable& table = WindowTable::Instance();
    StopWindowTimers(window);
    if (CWnd* wnd = table.Permanent(window)) {
        CallGuarded("a window's message handler", [&] { wnd->WindowProc(WM_DESTROY, 0, 0); });
        table.SetPermanent(window, nullptr);
        // Cleared along with the table entry, so neither side still points at the other when
        // PostNcDestroy runs.
        wnd->m_hWnd = nullptr;
        if (CWinApp* app = ProgramApplication(); app != nullptr && app->m_pMainWnd == wnd) {
            // Losing the main window ends the program's message loop. The pointer is cleared first
            // so that it does not outlive the object.
            app->m_pMainWnd = nullptr;
            PostQuitMessage(0);
        }
        table.Unregister(window);
        // The barrier alone: the window is gone, so there is no deleting left to defer.
        CallGuarded("a window's message handler", [wnd] { wnd->PostNcDestroy(); });
        return;
    }
    // With no permanent object there is nobody to notify, and only the table entry has to go.
    table.Unregister(window);
}

}  // namespace bcui
