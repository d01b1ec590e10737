#pragma once
// CCrosshairCanvas: an X/Y position as a crosshair over a square background; inactive, it
// shows the inactive background without the crosshair. It moves the crosshair only when a
// coordinate moves by more than 1/128 of the range. UI thread; the canvas owns its images.

#include "shared/graphics/Canvas.h"
#include "shared/graphics/DIB.h"
#include "shared/graphics/Sprite.h"

class CCrosshairCanvas : public CCanvas {
public:
    using CCanvas::Create;
    CCrosshairCanvas();
    ~CCrosshairCanvas() override;

    BOOL Create(LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                BOOL active) override;
    void SetActive() override;
    void SetInactive() override;
    void Render(const RECT* clip) override;
    void SetPosition(DWORD x, DWORD y);

    // The crosshair's top-left pixel in the picture.
    POINT GetCrosshairPixel() const { return {crosshair.GetX(), crosshair.GetY()}; }

private:
    // The crosshair's pixel for a clamped coordinate; the origin for a range that is empty.
    int PixelOf(DWORD coordinate, int range) const;

    DWORD lastDrawnX = 0;
    DWORD lastDrawnY = 0;
    CDIB activeBackground;
    CDIB inactiveBackground;
    CSprite crosshair;
    int xRange = 0;
    int yRange = 0;
};
