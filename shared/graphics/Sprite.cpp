/*
 * Places a palette image at a position, draws it clipped and tests points against it. Loading
 * takes the transparent index from the corner pixel, and both drawing and hit testing then rely on
 * it.
 */
#include "shared/graphics/Sprite.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CSprite, CDIB)

BOOL CSprite::Load(UINT id) {
    if (!CDIB::Load(id)) {
        return FALSE;
    }
    ResetTransparentIndex();
    return TRUE;
}

void CSprite::GetRect(RECT* rect) const {
    *rect = RECT{x, y, x + GetWidth(), y + GetHeight()};
}

void CSprite::DrawOnto(CDIB* destination, const RECT* clip) {
    RECT r;
    GetRect(&r);
    if (clip != nullptr) {
        r = RECT{std::max(r.left, clip->left), std::max(r.top, clip->top),
                 std::min(r.right, clip->right), std::min(r.bottom, clip->bottom)};
        if (r.left >= r.right || r.top >= r.bottom) {
            return;
        }
    }
    // The source offset follows the clipping: with x = 10 and clip->left = 15, copying starts at
    // source column 5.
    CopyTo(destination, r.left, r.top, r.right - r.left, r.bottom - r.top, r.left - x, r.top - y,
           static_cast<LONG>(PALETTEINDEX(transparentIndex)));
}

void CSprite::ResetTransparentIndex() {
    if (const BYTE* corner = GetPixelAddress(0, 0)) {
        transparentIndex = *corner;
    }
}

BOOL CSprite::HitTest(POINT point) const {
    // A null address counts as a miss.
    const BYTE* pixel = GetPixelAddress(point.x - x, point.y - y);
    return pixel != nullptr && *pixel != transparentIndex;
}

void CSprite::SetPosition(int newX, int newY) {
    x = newX;
    y = newY;
}
