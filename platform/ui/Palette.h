#pragma once
// CPalette: a logical palette. On this platform's true-colour screens a palette changes no
// pixel; it keeps the entries so that colours can be matched against them.

#include <vector>

#include "platform/ui/GdiTypes.h"
#include "platform/ui/SystemMetrics.h"

class CDC;

class CPalette {
public:
    CPalette() = default;
    CPalette(const CPalette&) = delete;
    CPalette& operator=(const CPalette&) = delete;

    // FALSE for a null record or one without entries.
    BOOL CreatePalette(const LOGPALETTE* record);
    // The platform's 256-colour halftone palette.
    BOOL CreateHalftonePalette(CDC* dc);
    BOOL DeleteObject();
    // Whether a palette has been created.
    BOOL IsCreated() const { return created; }
    UINT GetEntryCount() const { return static_cast<UINT>(entries.size()); }
    UINT GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* out) const;
    // The index of the entry closest to the colour (0x00BBGGRR; a PALETTEINDEX value names
    // its index); 0 for an empty palette.
    UINT GetNearestPaletteIndex(COLORREF colour) const;

private:
    std::vector<PALETTEENTRY> entries;
    bool created = false;
};
