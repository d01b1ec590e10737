#pragma once
// CEdit: single- and multi-line edits (read-only, auto-scroll, want-return). Positions count
// characters of the text as the system sees it, with "\r\n" line breaks.

#include "platform/ui/Wnd.h"

class QWidget;
namespace bcui {
struct WindowSpec;
}

class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)

public:
    // The widget of a new window of this class (see WindowClass.h).
    static QWidget* CreateWidget(const bcui::WindowSpec& desc);
    using CWnd::Create;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // EM_SETSEL; -1 as start removes the selection, -1 as end means the end of the text.
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    void GetSel(int& start, int& end) const;
    // EM_REPLACESEL.
    void ReplaceSel(LPCSTR text, BOOL canUndo = FALSE);
    // EM_SCROLLCARET.
    void ScrollCaret();
    void SetReadOnly(BOOL readOnly = TRUE);

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
