#include "platform/ui/WindowClass.h"

#include <strings.h>
#include <deque>
#include <string>

#include <QWidget>

#include "platform/ui/Button.h"
#include "platform/ui/ControlFactory.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/Static.h"
#include "platform/ui/Text.h"
#include "platform/ui/TreeCtrl.h"
#include "platform/ui/WindowWidget.h"

namespace bcui {
namespace {

template <class Wrapper>
std::unique_ptr<CWnd> MakeWrapper() {
    return std::make_unique<Wrapper>();
}

// A control class: its CWnd class makes the widget (static CreateWidget) and wraps it.
template <class Control>
constexpr WindowClass Row(const char* name, WidgetKind kind) {
    return {name, kind, &Control::CreateWidget, &MakeWrapper<Control>};
}

QWidget* MakePlainWindow(const WindowSpec& desc) {
    auto* widget = new WindowWidget<QWidget>(desc.parent);
    if (desc.parent == nullptr) {
        widget->setWindowTitle(ToQString(desc.text));
    }
    return widget;
}

constexpr WindowClass plainWindow = {"BcWindow", WidgetKind::Window, &MakePlainWindow,
                                     &MakeWrapper<CWnd>};
constexpr WindowClass dialog = {"#32770", WidgetKind::Dialog, nullptr, &MakeWrapper<CDialog>};

// The framework's classes. To add a kind of control: write its CWnd class with a static
// `QWidget* CreateWidget(const bcui::WindowSpec&)` that makes and wires its widget, add a
// WidgetKind when the event routing must tell it apart, and add its row here.
constexpr WindowClass builtIn[] = {
    Row<CButton>("Button", WidgetKind::Button),
    Row<CStatic>("Static", WidgetKind::Static),
    Row<CEdit>("Edit", WidgetKind::Edit),
    Row<CListBox>("ListBox", WidgetKind::ListBox),
    Row<CListCtrl>("SysListView32", WidgetKind::ListView),
    Row<CTreeCtrl>("SysTreeView32", WidgetKind::Window),
    dialog,
    plainWindow,
};

// Applications' own classes; a deque keeps the rows where they are as it grows.
std::deque<std::string>& RegisteredNames() {
    static std::deque<std::string> names;
    return names;
}

std::deque<WindowClass>& Registered() {
    static std::deque<WindowClass> classes;
    return classes;
}

}  // namespace

const WindowClass* FindWindowClass(std::string_view name) {
    const std::string key(name);
    for (const WindowClass& row : builtIn) {
        if (strcasecmp(row.name, key.c_str()) == 0) {
            return &row;
        }
    }
    for (const WindowClass& row : Registered()) {
        if (strcasecmp(row.name, key.c_str()) == 0) {
            return &row;
        }
    }
    return nullptr;
}

const WindowClass& DefaultWindowClass() {
    return plainWindow;
}

const WindowClass& DialogWindowClass() {
    return dialog;
}

BOOL RegisterWindowClass(LPCSTR name) {
    return RegisterWindowClass(name, plainWindow.makeWidget);
}

BOOL RegisterWindowClass(LPCSTR name, QWidget* (*makeWidget)(const WindowSpec& desc)) {
    if (name == nullptr || *name == '\0' || makeWidget == nullptr ||
        FindWindowClass(name) != nullptr) {
        return FALSE;
    }
    const std::string& stored = RegisteredNames().emplace_back(name);
    Registered().push_back(
        {stored.c_str(), WidgetKind::Window, makeWidget, plainWindow.makeWrapper});
    return TRUE;
}

}  // namespace bcui
