/*
 * Composes the picture from a background and, when active, a crosshair sprite, and presents it.
 * SetPosition turns clamped coordinates into the sprite's pixel position, using the travel that
 * Create works out from the image sizes. The sprite keeps that position, so a later Render draws
 * it in the same place. Switching the look redraws everything, because both the background and the
 * crosshair change.
 */
#include "shared/graphics/CrosshairCanvas.h"

#include "platform/ui/DeviceContext.h"
#include "shared/graphics/CanvasSupport.h"

namespace {
constexpr UINT IDB_XY_ACTIVE = 171;
constexpr UINT IDB_CROSSHAIR = 178;
constexpr UINT IDB_XY_INACTIVE = 182;
constexpr const char* className = "BcCrosshairCanvas";
}  // namespace

CCrosshairCanvas::CCrosshairCanvas() = default;
CCrosshairCanvas::~CCrosshairCanvas() = default;

BOOL CCrosshairCanvas::Create(LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                              BOOL makeActive) {
    active = makeActive;
    if (!offScreen.Load(IDB_XY_INACTIVE) || !activeBackground.Load(IDB_XY_ACTIVE) ||
        !inactiveBackground.Load(IDB_XY_INACTIVE) || !crosshair.Load(IDB_CROSSHAIR)) {
        return FALSE;
    }
    // The travel leaves room for the crosshair itself, so at the maximum its far edge meets the
    // picture's.
    xRange = offScreen.GetWidth() - crosshair.GetWidth();
    yRange = offScreen.GetHeight() - crosshair.GetHeight();
    return CreateWindowForPicture(className, text, style, rect, parent, id);
}

void CCrosshairCanvas::SetActive() {
    active = TRUE;
    Render(nullptr);
    Present(nullptr);
}

void CCrosshairCanvas::SetInactive() {
    active = FALSE;
    Render(nullptr);
    Present(nullptr);
}

void CCrosshairCanvas::Render(const RECT* clip) {
    CDIB& background = active ? activeBackground : inactiveBackground;
    RECT r;
    background.GetRect(&r);
    if (clip != nullptr) {
        r = RECT{std::max(r.left, clip->left), std::max(r.top, clip->top),
                 std::min(r.right, clip->right), std::min(r.bottom, clip->bottom)};
    }
    if (r.left >= r.right || r.top >= r.bottom) {
        return;
    }
    // The opaque copy also wipes the crosshair drawn last time, so it must come before the new
    // one.
    background.CopyTo(&offScreen, r.left, r.top, r.right - r.left, r.bottom - r.top, r.left, r.top,
                      -1);
    if (active) {
        crosshair.DrawOnto(&offScreen, &r);
    }
}

int CCrosshairCanvas::PixelOf(DWORD coordinate, int range) const {
    // An empty range (max 0, or at or below min) puts the crosshair at the origin instead of
    // dividing by zero.
    if (max == 0 || max <= min) {
        return 0;
    }
    // With a max of 65535 and a travel of 90, 32768 gives pixel 45 and 65535 gives 90. The product
    // is a 32-bit DWORD, so max times range must stay below 2^32.
    return static_cast<int>(coordinate * static_cast<DWORD>(range) / max);
}

void CCrosshairCanvas::SetPosition(DWORD x, DWORD y) {
    x = ClampToRange(x, min, max);
    y = ClampToRange(y, min, max);
    const bool moveX = MovedBeyond(x, lastDrawnX, threshold);
    const bool moveY = MovedBeyond(y, lastDrawnY, threshold);
    if (!moveX && !moveY) {
        return;
    }
    crosshair.SetPosition(PixelOf(moveX ? x : lastDrawnX, xRange),
                          PixelOf(moveY ? y : lastDrawnY, yRange));
    if (IsWindowVisible()) {
        Render(nullptr);
        Present(nullptr);
    }
    lastDrawnX = x;
    lastDrawnY = y;
}
