/*
 * Turns a WindowSpec into a live widget and keeps the per-window record that other code reads
 * back. CreateWindowWidget looks up the class, makes the widget and registers it before
 * DescribeWidget fills the record, because the record is found through the handle that
 * registration gives. The id and style accessors read that record and return 0 for a widget
 * without one. NotifyParent builds its WM_COMMAND from the stored id, so a control must be
 * described before it notifies.
 */
#include "platform/ui/ControlFactory.h"

#include <cstdio>

#include <QWidget>

#include "platform/ui/Dispatch.h"
#include "platform/ui/QtInterop.h"
#include "platform/ui/ResourceImages.h"
#include "platform/ui/Text.h"
#include "platform/ui/WindowData.h"
#include "platform/ui/WindowStyles.h"
#include "platform/ui/WindowTable.h"
#include "platform/ui/Wnd.h"

namespace bcui {
namespace {
// The record of a framework widget; null for other widgets.
WindowData* DataOf(const QWidget* widget) {
    WindowTable& table = WindowTable::Instance();
    return table.Data(table.Handle(widget));
}
}  // namespace

int ControlId(const QWidget* widget) {
    const WindowData* data = DataOf(widget);
    return data != nullptr ? data->controlId : 0;
}

DWORD StoredStyle(const QWidget* widget) {
    const WindowData* data = DataOf(widget);
    return data != nullptr ? data->style : 0;
}

DWORD StoredExStyle(const QWidget* widget) {
    const WindowData* data = DataOf(widget);
    return data != nullptr ? data->exStyle : 0;
}

void StoreStyle(QWidget* widget, DWORD style, DWORD exStyle) {
    if (WindowData* data = DataOf(widget)) {
        data->style = style;
        data->exStyle = exStyle;
    }
}

WindowData* WidgetData(const QWidget* widget) {
    return DataOf(widget);
}

QString StaticDisplayText(const std::string& text, DWORD style) {
    QString raw = ToQString(text);
    if ((style & SS_NOPREFIX) != 0) {
        return raw;
    }
    QString shown;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        // The marker is dropped and the character after it is taken as it is: "&Open" shows "Open"
        // and "A && B" shows "A & B". An ampersand at the very end has nothing to mark and stays.
        if (raw[i] == u'&' && i + 1 < raw.size()) {
            ++i;
        }
        shown += raw[i];
    }
    return shown;
}

void DescribeWidget(QWidget* widget, int id, DWORD style, DWORD exStyle, const std::string& text) {
    if (WindowData* data = DataOf(widget)) {
        data->controlId = id;
        data->style = style;
        data->exStyle = exStyle;
        data->text = text;
    }
    // The id stays visible to tools that see only the widgets (tests, accessibility).
    widget->setObjectName(QStringLiteral("id:%1").arg(id));
    // Style 0 leaves out SS_NOPREFIX, so the accessible name loses its markers even for a static
    // that displays them.
    widget->setAccessibleName(StaticDisplayText(text, 0));
}

void NotifyParent(QWidget* control, unsigned code) {
    const HWND self = HandleFromWidget(control);
    const HWND parent = HandleFromWidget(control->parentWidget());
    if (self == nullptr || parent == nullptr) {
        return;
    }
    // The id goes into the low word and the code into the high word. Both are cut to 16 bits, so
    // an id of 70000 would arrive as 4464.
    const WPARAM command =
        MAKEWPARAM(static_cast<WORD>(ControlId(control)), static_cast<WORD>(code));
    DispatchGuarded(self, [&] {
        WindowTable::Instance().Wrapper(parent)->SendMessage(WM_COMMAND, command,
                                                             reinterpret_cast<LPARAM>(self));
    });
}

HWND CreateWindowWidget(const WindowSpec& desc) {
    const WindowClass* windowClass =
        desc.className.empty() ? &DefaultWindowClass() : FindWindowClass(desc.className);
    if (windowClass == nullptr || windowClass->makeWidget == nullptr) {
        std::fprintf(stderr, "no window class \"%s\": window %d not created\n",
                     desc.className.c_str(), desc.id);
        return nullptr;
    }
    QWidget* widget = windowClass->makeWidget(desc);
    const HWND handle = WindowTable::Instance().Register(widget, *windowClass);
    DescribeWidget(widget, desc.id, desc.style, desc.exStyle, desc.text);
    // The type bits have other meanings in other window classes, so the kind must be checked
    // before they are read as SS_ICON.
    if ((desc.style & SS_TYPEMASK) == SS_ICON && desc.imageId != 0 &&
        windowClass->kind == WidgetKind::Static) {
        // The template's icon is the static's current icon (a shared handle).
        WidgetData(widget)->icon = LoadIconA(desc.module, desc.imageId);
    }
    // For a top-level window move() places the corner of the frame, while setGeometry() would
    // place the client area. A child has no such frame and takes the rectangle directly.
    if ((desc.style & WS_CHILD) != 0 || desc.parent != nullptr) {
        widget->setGeometry(desc.rect);
    } else {
        widget->resize(desc.rect.size());
        widget->move(desc.rect.topLeft());
    }
    widget->setEnabled((desc.style & WS_DISABLED) == 0);
    if ((desc.style & WS_VISIBLE) != 0) {
        // Qt shows children along with their parent unless they were hidden explicitly, so a child
        // without WS_VISIBLE needs this call.
        widget->show();
    } else if (desc.parent != nullptr) {
        widget->hide();
    }
    return handle;
}

}  // namespace bcui
