#pragma once
// CBarCanvas: one axis value as a vertical bar under an overlay. The dark red column shrinks
// from the bottom as the value grows. It repaints only when the value moves by more than
// 1/128 of the range. UI thread; the canvas owns its images.

#include "shared/graphics/Canvas.h"
#include "shared/graphics/DIB.h"
#include "shared/graphics/Sprite.h"

class CBarCanvas : public CCanvas {
public:
    using CCanvas::Create;
    CBarCanvas();
    ~CBarCanvas() override;

    BOOL Create(LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                BOOL active) override;
    void SetActive() override;
    void SetInactive() override;
    void Render(const RECT* clip) override;
    // The value held before the call.
    DWORD SetValue(DWORD newValue);

    DWORD GetValue() const { return value; }

private:
    DWORD value = 65535;
    DWORD lastDrawn = 0;
    BOOL firstPaint = TRUE;
    CDIB background;
    CSprite activeOverlay;
    CSprite inactiveOverlay;
    int width = 0;
    int height = 0;
};
