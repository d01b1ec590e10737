#pragma once
// CStatic: text, icon, bitmap and frame statics. SS_NOTIFY statics report clicks to their
// parent as STN_CLICKED.

#include "platform/ui/QtInterop.h"
#include "platform/ui/Wnd.h"

class QWidget;
namespace bcui {
struct WindowSpec;
}

class CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)

public:
    // The widget of a new window of this class (see WindowClass.h).
    static QWidget* CreateWidget(const bcui::WindowSpec& desc);
    using CWnd::Create;
    BOOL Create(LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF);
    // STM_SETICON; returns the previous icon.
    HICON SetIcon(HICON icon);
    HICON GetIcon() const;
    // STM_SETIMAGE with IMAGE_BITMAP; returns the previous bitmap.
    HBITMAP SetBitmap(HBITMAP bitmap);
    HBITMAP GetBitmap() const;

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
