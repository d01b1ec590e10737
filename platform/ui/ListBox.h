#pragma once
// CListBox: unsorted single-selection list box; LBN_SELCHANGE reaches the parent when the
// user changes the selection (LBS_NOTIFY), never for changes made by code.

#include <string>

#include "platform/ui/Wnd.h"

class QWidget;
namespace bcui {
struct WindowSpec;
}

inline constexpr int LB_ERR = -1;

class CListBox : public CWnd {
    DECLARE_DYNAMIC(CListBox)

public:
    // The widget of a new window of this class (see WindowClass.h).
    static QWidget* CreateWidget(const bcui::WindowSpec& desc);
    int AddString(LPCSTR text);
    // Inserts before `index`; -1 appends.
    int InsertString(int index, LPCSTR text);
    int DeleteString(int index);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    // LB_ERR for a bad index; otherwise the text's length.
    int GetText(int index, LPSTR buffer) const;
    int GetTextLen(int index) const;
    std::string GetText(int index) const;
    // The first row after `startAfter` (-1: from the top, wrapping) that begins with `prefix`,
    // ignoring case; LB_ERR when none.
    int FindString(int startAfter, LPCSTR prefix) const;
};
