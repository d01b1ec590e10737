#pragma once
// CBarCanvas: one axis value as a vertical bar under an overlay. The dark red column shrinks
// from the bottom as the value grows. It repaints only when the value moves by more than
// 1/128 of the range. UI thread; the canvas owns its images.

#include "platform/ui/Wnd.h"
#include "shared/graphics/DIB.h"
#include "shared/graphics/Sprite.h"

class CBarCanvas : public CWnd {
public:
    using CWnd::Create;
    CBarCanvas();
    ~CBarCanvas() override;

    // Only the rectangle's left and top are used: the size is the images' plus the edge.
    // FALSE when an image cannot be loaded or the window cannot be made.
    virtual BOOL Create(LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                        BOOL active);
    void SetRange(DWORD newMin, DWORD newMax);
    void SetActive();
    void SetInactive();
    void Render(const RECT* clip);
    void Present(const RECT* rect);
    // The value held before the call.
    DWORD SetValue(DWORD newValue);

    DWORD GetValue() const { return value; }
    const CDIB& OffScreen() const { return offScreen; }

protected:
    DECLARE_MESSAGE_MAP()
    void OnPaint();

private:
    DWORD min = 0;
    DWORD max = 65535;
    DWORD value = 65535;
    DWORD threshold = 500;
    DWORD lastDrawn = 0;
    BOOL firstPaint = TRUE;
    BOOL active = FALSE;
    CDIB background;
    CDIB offScreen;
    CSprite activeOverlay;
    CSprite inactiveOverlay;
    int width = 0;
    int height = 0;
};
