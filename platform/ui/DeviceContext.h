#pragma once
// Device contexts: CDC draws into a window's client area (CClientDC, CPaintDC) or holds a
// bitmap as a memory context that BitBlt copies from. Windows of registered window classes
// keep what is drawn (WindowClass.h); other windows give a context that draws nothing.
// UI thread.

#include <memory>

#include "platform/ui/Bitmap.h"
#include "platform/ui/GdiTypes.h"
#include "platform/ui/Geometry.h"

class CPalette;
class CWnd;

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
};

class CDC {
public:
    CDC();
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC m_hDC = nullptr;
    HDC GetSafeHdc() const { return m_hDC; }

    // A memory context; `dc` is not needed on true-colour screens and may be null.
    BOOL CreateCompatibleDC(CDC* dc);
    // The previously selected bitmap (null for none).
    CBitmap* SelectObject(CBitmap* bitmap);
    CPalette* SelectPalette(CPalette* palette, BOOL forceBackground);
    // The number of entries mapped into the system palette: 0 on true-colour screens.
    UINT RealizePalette();
    // The drawable part in client coordinates: NULLREGION when it is empty, else SIMPLEREGION.
    int GetClipBox(LPRECT rect) const;
    // Copies from a memory context into this window context (SRCCOPY only), clipped to the
    // clip box.
    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY,
                DWORD rop);

    struct State;

protected:
    std::unique_ptr<State> state;
    void AttachWindow(CWnd* window, bool inPaint);
};

// The whole client area, outside the paint cycle; what it draws is shown at the next paint.
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* window);
};

// BeginPaint and EndPaint around a WM_PAINT handler: the clip box is the part to repaint.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* window);
    PAINTSTRUCT m_ps{};
};

// The colour table of the DIB section selected into a memory context; the count copied.
UINT GetDIBColorTable(HDC dc, UINT start, UINT count, RGBQUAD* colours);
