#pragma once
// CButton: push buttons (default, two-line), push-like and plain radio buttons, check boxes
// (automatic, three-state) and group boxes.

#include "platform/ui/Wnd.h"

class QWidget;
namespace bcui {
struct WindowSpec;
}

class CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)

public:
    // The widget of a new window of this class (see WindowClass.h).
    static QWidget* CreateWidget(const bcui::WindowSpec& desc);
    using CWnd::Create;
    BOOL Create(LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE.
    int GetCheck() const;
    void SetCheck(int check);
    // BM_SETSTYLE: BS_DEFPUSHBUTTON makes it the dialog's default button.
    void SetButtonStyle(UINT style, BOOL redraw = TRUE);
    UINT GetButtonStyle() const;
    // Presses the button as the user would (BN_CLICKED reaches the parent).
    void Click();

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
