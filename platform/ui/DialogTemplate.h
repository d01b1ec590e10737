#pragma once
// Dialog templates as C++ tables, written like resource scripts: a deliverable defines them
// in its resources/ folder and lists them in its ResourceModule. Geometry is in dialog units
// of the template's font.
//
//     inline constexpr DialogControl aboutControls[] = {
//         rc::CText("Brindlecraft Stickbay", 1067, 7, 7, 203, 12, SS_NOPREFIX),
//         rc::Bitmap(132, IDC_STATIC, 7, 56, 71, 30, SS_SUNKEN),
//         rc::DefPushButton("OK", IDOK, 160, 71, 50, 12),
//     };
//     inline constexpr DialogTemplate aboutBox = rc::Dialog(100, "About Stickbay",
//         217, 90, rc::modalFrame, aboutControls);

#include <cstddef>
#include <span>

#include "platform/base/UserServices.h"
#include "platform/base/WinTypes.h"
#include "platform/ui/WindowStyles.h"

inline constexpr int IDC_STATIC = -1;

struct DialogControl {
    const char* className;  // a registered window class (WindowClass.h): "Button", "Static", ...
    const char* text;       // caption; empty for controls without one
    int id;                 // IDC_STATIC for controls without a number
    short x, y, cx, cy;
    DWORD style;  // complete, WS_CHILD and WS_VISIBLE included
    DWORD exStyle;
    UINT imageId;  // icon or bitmap resource of SS_ICON / SS_BITMAP statics

    // Created without WS_VISIBLE.
    constexpr DialogControl Hidden() const {
        DialogControl copy = *this;
        copy.style &= ~WS_VISIBLE;
        return copy;
    }
    constexpr DialogControl Disabled() const {
        DialogControl copy = *this;
        copy.style |= WS_DISABLED;
        return copy;
    }
};

struct DialogTemplate {
    UINT id;
    const char* caption;
    short x, y, cx, cy;
    DWORD style;
    DWORD exStyle;
    const char* fontFace;
    int fontPoints;
    const DialogControl* controls;
    std::size_t controlCount;
};

// The template with the number from the module (the current one when null); null if none.
struct ResourceModule;
const DialogTemplate* FindDialogTemplate(UINT id, const ResourceModule* module = nullptr);

// Resource-script statements with the default styles of the resource compiler; `style` is
// added to them.
namespace rc {
inline constexpr DWORD child = WS_CHILD | WS_VISIBLE;
inline constexpr DWORD modalFrame = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
inline constexpr DWORD modalFrameWithHelp = modalFrame | DS_CONTEXTHELP;
inline constexpr DWORD childPanel = DS_CONTROL | WS_CHILD;

// CONTROL: any registered class by name.
constexpr DialogControl Control(const char* className, const char* text, int id, DWORD style,
                                short x, short y, short cx, short cy, DWORD exStyle = 0) {
    return {className, text, id, x, y, cx, cy, child | style, exStyle, 0};
}
constexpr DialogControl PushButton(const char* text, int id, short x, short y, short cx, short cy,
                                   DWORD style = 0) {
    return Control("Button", text, id, BS_PUSHBUTTON | WS_TABSTOP | style, x, y, cx, cy);
}
constexpr DialogControl DefPushButton(const char* text, int id, short x, short y, short cx,
                                      short cy, DWORD style = 0) {
    return Control("Button", text, id, BS_DEFPUSHBUTTON | WS_TABSTOP | style, x, y, cx, cy);
}
constexpr DialogControl AutoCheckBox(const char* text, int id, short x, short y, short cx, short cy,
                                     DWORD style = 0) {
    return Control("Button", text, id, BS_AUTOCHECKBOX | WS_TABSTOP | style, x, y, cx, cy);
}
constexpr DialogControl Auto3State(const char* text, int id, short x, short y, short cx, short cy,
                                   DWORD style = 0) {
    return Control("Button", text, id, BS_AUTO3STATE | WS_TABSTOP | style, x, y, cx, cy);
}
constexpr DialogControl AutoRadioButton(const char* text, int id, short x, short y, short cx,
                                        short cy, DWORD style = 0) {
    return Control("Button", text, id, BS_AUTORADIOBUTTON | style, x, y, cx, cy);
}
constexpr DialogControl GroupBox(const char* text, int id, short x, short y, short cx, short cy,
                                 DWORD style = 0) {
    return Control("Button", text, id, BS_GROUPBOX | style, x, y, cx, cy);
}
constexpr DialogControl LText(const char* text, int id, short x, short y, short cx, short cy,
                              DWORD style = 0) {
    return Control("Static", text, id, SS_LEFT | WS_GROUP | style, x, y, cx, cy);
}
constexpr DialogControl CText(const char* text, int id, short x, short y, short cx, short cy,
                              DWORD style = 0) {
    return Control("Static", text, id, SS_CENTER | WS_GROUP | style, x, y, cx, cy);
}
constexpr DialogControl BlackFrame(int id, short x, short y, short cx, short cy, DWORD style = 0) {
    return Control("Static", "", id, SS_BLACKFRAME | style, x, y, cx, cy);
}
constexpr DialogControl Icon(UINT iconId, int id, short x, short y, short cx, short cy,
                             DWORD style = 0) {
    DialogControl control = Control("Static", "", id, SS_ICON | style, x, y, cx, cy);
    control.imageId = iconId;
    return control;
}
constexpr DialogControl Bitmap(UINT bitmapId, int id, short x, short y, short cx, short cy,
                               DWORD style = 0) {
    DialogControl control = Control("Static", "", id, SS_BITMAP | style, x, y, cx, cy);
    control.imageId = bitmapId;
    return control;
}
constexpr DialogControl EditText(int id, short x, short y, short cx, short cy, DWORD style = 0) {
    return Control("Edit", "", id, ES_LEFT | WS_BORDER | WS_TABSTOP | style, x, y, cx, cy);
}
constexpr DialogControl ListBox(int id, short x, short y, short cx, short cy, DWORD style = 0) {
    return Control("ListBox", "", id, LBS_NOTIFY | WS_BORDER | style, x, y, cx, cy);
}
constexpr DialogControl ListView(int id, short x, short y, short cx, short cy, DWORD style = 0) {
    return Control("SysListView32", "", id, style, x, y, cx, cy);
}

template <std::size_t N>
constexpr DialogTemplate Dialog(UINT id, const char* caption, short cx, short cy, DWORD style,
                                const DialogControl (&controls)[N],
                                const char* fontFace = "MS Sans Serif", int fontPoints = 8) {
    return {id, caption, 0, 0, cx, cy, style | DS_SETFONT, 0, fontFace, fontPoints, controls, N};
}
// The same over controls built elsewhere; they must outlive the template.
constexpr DialogTemplate Dialog(UINT id, const char* caption, short cx, short cy, DWORD style,
                                std::span<const DialogControl> controls,
                                const char* fontFace = "MS Sans Serif", int fontPoints = 8) {
    return {id,
            caption,
            0,
            0,
            cx,
            cy,
            style | DS_SETFONT,
            0,
            fontFace,
            fontPoints,
            controls.data(),
            controls.size()};
}
}  // namespace rc
