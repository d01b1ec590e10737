#pragma once
// CSprite: a CDIB with a position and one transparent palette index, laid over other images.

#include "shared/graphics/DIB.h"

class CSprite : public CDIB {
    DECLARE_DYNCREATE(CSprite)

public:
    CSprite() = default;

    // The transparent index becomes the top-left pixel's after a successful load.
    BOOL Load(UINT id) override;
    void GetRect(RECT* rect) const override;

    int GetX() const { return x; }
    int GetY() const { return y; }
    int GetDepth() const { return depth; }
    // Draws into `destination` at the position, skipping the transparent index, within the
    // clip rectangle when one is given. Without one the sprite must lie inside the destination.
    virtual void DrawOnto(CDIB* destination, const RECT* clip);
    virtual void ResetTransparentIndex();
    // Whether the point (in the destination's coordinates) is on one of the sprite's drawn
    // pixels.
    virtual BOOL HitTest(POINT point) const;
    virtual void SetPosition(int newX, int newY);
    void SetTransparentIndex(BYTE index) { transparentIndex = index; }
    BYTE GetTransparentIndex() const { return transparentIndex; }

private:
    int x = 0;
    int y = 0;
    int depth = 50;
    BYTE transparentIndex = 0;
};
