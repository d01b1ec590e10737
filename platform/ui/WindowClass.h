#pragma once
// The window classes the framework makes, by the name templates and Create calls give them:
// one row per class with the widget it makes, the CWnd class that wraps its windows and its
// kind (how the framework routes its events). A name that is not registered makes no window.

#include <memory>
#include <string_view>

#include "platform/base/WinTypes.h"

class CWnd;
class QWidget;

namespace bcui {

struct WindowSpec;

enum class WidgetKind { Window, Dialog, Button, Static, Edit, ListBox, ListView };

struct WindowClass {
    const char* name;
    WidgetKind kind;
    // Null for dialogs, which CDialog makes from their templates.
    QWidget* (*makeWidget)(const WindowSpec& desc);
    // The temporary object FromHandle hands out for a window of this class.
    std::unique_ptr<CWnd> (*makeWrapper)();
};

// The class of that name (case-insensitive, as on the platform); null when none is registered.
// UI thread.
const WindowClass* FindWindowClass(std::string_view name);
// The class of windows made without a class name.
const WindowClass& DefaultWindowClass();
const WindowClass& DialogWindowClass();

// Registers an application's own class of plain windows (a frame other processes find by
// class name, say). FALSE when the name is taken. Registered classes stay for the process.
BOOL RegisterWindowClass(LPCSTR name);
// The same with the class's own widget maker.
BOOL RegisterWindowClass(LPCSTR name, QWidget* (*makeWidget)(const WindowSpec& desc));

}  // namespace bcui
