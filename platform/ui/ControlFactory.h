#pragma once
// Makes the widget of a window from its class name and styles (template controls and
// CWnd::Create alike) and registers it in the window table; the classes are in WindowClass.h.

#include <string>

#include <QRect>

#include "platform/base/ResourceModule.h"
#include "platform/base/WinTypes.h"

class QWidget;

namespace bcui {

struct WindowSpec {
    std::string className;  // a registered class (WindowClass.h); empty for a plain window
    std::string text;
    DWORD style = 0;
    DWORD exStyle = 0;
    QRect rect;  // pixels in the parent's client area (screen for top-level windows)
    QWidget* parent = nullptr;
    int id = 0;
    UINT imageId = 0;  // SS_ICON / SS_BITMAP statics
    const ResourceModule* module = nullptr;
};

// The new window's handle; null (and a line on stderr) when the class is not registered.
HWND CreateWindowWidget(const WindowSpec& desc);
// Stores the control id, styles and accessible name on a registered widget.
void DescribeWidget(QWidget* widget, int id, DWORD style, DWORD exStyle, const std::string& text);
// Sends WM_COMMAND (id, code) from the control to its parent window (Dispatch.h: the control
// counts as inside its own handler meanwhile).
void NotifyParent(QWidget* control, unsigned code);
// The control's id, style and extended style as stored by DescribeWidget.
int ControlId(const QWidget* widget);
DWORD StoredStyle(const QWidget* widget);
DWORD StoredExStyle(const QWidget* widget);
void StoreStyle(QWidget* widget, DWORD style, DWORD exStyle);
// The framework's record of a widget it made; null for other widgets.
struct WindowData;
WindowData* WidgetData(const QWidget* widget);
// The text a static shows for a template text: mnemonic markers removed unless SS_NOPREFIX.
QString StaticDisplayText(const std::string& text, DWORD style);

}  // namespace bcui
