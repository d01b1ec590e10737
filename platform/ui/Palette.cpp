/*
 * Stores palette colours and matches other colours against them. The two create calls replace the
 * entries and set the created flag, and DeleteObject clears both; the lookups consult only the
 * entries.
 */
#include "platform/ui/Palette.h"

#include <algorithm>

// A rejected record leaves the earlier entries in place.
BOOL CPalette::CreatePalette(const LOGPALETTE* record) {
    if (record == nullptr || record->palNumEntries == 0) {
        return FALSE;
    }
    entries.assign(record->palPalEntry, record->palPalEntry + record->palNumEntries);
    created = true;
    return TRUE;
}

BOOL CPalette::CreateHalftonePalette(CDC* /*dc*/) {
    // The colour cube of the platform's halftone palette: six levels per channel.
    entries.clear();
    for (int red = 0; red < 6; ++red) {
        for (int green = 0; green < 6; ++green) {
            for (int blue = 0; blue < 6; ++blue) {
                // Blue varies fastest, so a colour sits at red * 36 + green * 6 + blue: levels 1,
                // 2, 3 give index 51, holding 51, 102, 153.
                entries.push_back({static_cast<BYTE>(red * 51), static_cast<BYTE>(green * 51),
                                   static_cast<BYTE>(blue * 51), 0});
            }
        }
    }
    while (entries.size() < 256) {
        // The cube fills 216 entries; the other 40 run from grey 0 at index 216 to 255 at index
        // 255.
        const auto grey = static_cast<BYTE>((entries.size() - 216) * 255 / 39);
        entries.push_back({grey, grey, grey, 0});
    }
    created = true;
    return TRUE;
}

BOOL CPalette::DeleteObject() {
    const bool had = created;
    entries.clear();
    created = false;
    return had ? TRUE : FALSE;
}

UINT CPalette::GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* out) const {
    if (start >= entries.size() || out == nullptr) {
        return 0;
    }
    // The check above keeps this subtraction from wrapping. With 256 entries, start 250 and count
    // 10 copy 6.
    const UINT copied = std::min<UINT>(count, static_cast<UINT>(entries.size()) - start);
    std::copy_n(entries.begin() + start, copied, out);
    return copied;
}

UINT CPalette::GetNearestPaletteIndex(COLORREF colour) const {
    // A top byte of 1 marks an index in the low 16 bits: 0x01000005 gives 5, or 0 if there is no
    // such entry.
    if ((colour & 0xFF000000u) == 0x01000000u) {
        const UINT index = colour & 0xFFFFu;
        return index < entries.size() ? index : 0;
    }
    const int red = static_cast<int>(colour & 0xFF);
    const int green = static_cast<int>((colour >> 8) & 0xFF);
    const int blue = static_cast<int>((colour >> 16) & 0xFF);
    UINT best = 0;
    int bestDistance = -1;
    for (UINT i = 0; i < entries.size(); ++i) {
        const int dr = entries[i].peRed - red;
        const int dg = entries[i].peGreen - green;
        const int db = entries[i].peBlue - blue;
        const int distance = dr * dr + dg * dg + db * db;
        // A distance of -1 means no candidate yet. Ties keep the lower index, so black in the
        // halftone palette gives 0, not 216.
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}
