#pragma once
// CCrosshairCanvas: an X/Y position as a crosshair over a square background; inactive, it
// shows the inactive background without the crosshair. It moves the crosshair only when a
// coordinate moves by more than 1/128 of the range. UI thread; the canvas owns its images.

#include "platform/ui/Wnd.h"
#include "shared/graphics/DIB.h"
#include "shared/graphics/Sprite.h"

class CCrosshairCanvas : public CWnd {
public:
    using CWnd::Create;
    CCrosshairCanvas();
    ~CCrosshairCanvas() override;

    // As CBarCanvas::Create.
    virtual BOOL Create(LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                        BOOL active);
    void SetRange(DWORD newMin, DWORD newMax);
    void SetActive();
    void SetInactive();
    void Render(const RECT* clip);
    void Present(const RECT* rect);
    void SetPosition(DWORD x, DWORD y);

    // The crosshair's top-left pixel in the picture.
    POINT GetCrosshairPixel() const { return {crosshair.GetX(), crosshair.GetY()}; }
    const CDIB& OffScreen() const { return offScreen; }

protected:
    DECLARE_MESSAGE_MAP()
    void OnPaint();

private:
    // The crosshair's pixel for a clamped coordinate; the origin for a range that is empty.
    int PixelOf(DWORD coordinate, int range) const;

    DWORD min = 0;
    DWORD max = 65535;
    DWORD threshold = 500;
    DWORD lastDrawnX = 0;
    DWORD lastDrawnY = 0;
    BOOL active = FALSE;
    CDIB activeBackground;
    CDIB inactiveBackground;
    CDIB offScreen;
    CSprite crosshair;
    int xRange = 0;
    int yRange = 0;
};
