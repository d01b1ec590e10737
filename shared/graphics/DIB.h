#pragma once
// CDIB: a 256-colour device-independent image whose pixel bytes the program addresses
// directly, with a palette made from its own colour table. One byte per pixel (a palette
// index), rows padded to 4 bytes, the bottom row first in memory; coordinates are top-down.

#include "platform/ui/Bitmap.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Palette.h"

class CDC;

class CDIB : public CBitmap {
    DECLARE_DYNCREATE(CDIB)

public:
    CDIB();
    ~CDIB() override;

    // Replaces the image by the deliverable's bitmap resource `id`.
    virtual BOOL Load(UINT id);
    // Copies the part at (sourceX, sourceY) to (x, y) of the context, with this image's
    // palette selected; a width or height of 0 means the image's.
    virtual BOOL Draw(CDC* dc, int x, int y, int width, int height, int sourceX, int sourceY);
    virtual int GetWidth() const;
    virtual int GetHeight() const;
    virtual void GetRect(RECT* rect) const;
    // Copies pixels into `destination` bottom row first. `transparent` is -1 for an opaque
    // copy, else a PALETTEINDEX value whose index is skipped. A width or height of 0, or a
    // rectangle not wholly inside its image, copies nothing.
    virtual void CopyTo(CDIB* destination, int destX, int destY, int width, int height, int sourceX,
                        int sourceY, LONG transparent) const;

    // Null outside the image.
    BYTE* GetPixelAddress(int x, int y) const;
    int GetStride() const;
    CPalette* GetPalette() { return &palette; }
    void Free();
    BOOL AttachBitmap(HBITMAP bitmap);
    BOOL BuildPalette(CPalette* out);

protected:
    BITMAP record{};
    CPalette palette;
};
