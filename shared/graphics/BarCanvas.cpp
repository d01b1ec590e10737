/*
 * Paints a value into an image of its own, copies that into the off-screen picture, lays the
 * active or inactive overlay on top and presents the result. Create must load the images first,
 * because it takes the size and the transparent indexes from them. After that SetValue drives the
 * drawing, while SetActive and SetInactive change the overlay and then ask for the value 65535.
 */
#include "shared/graphics/BarCanvas.h"

#include <cstring>

#include "platform/ui/DeviceContext.h"
#include "platform/ui/SystemMetrics.h"
#include "shared/graphics/CanvasSupport.h"

namespace {
constexpr UINT IDB_BAR = 181;
constexpr UINT IDB_BAR_ACTIVE_OVERLAY = 186;
constexpr UINT IDB_BAR_INACTIVE_OVERLAY = 187;
constexpr COLORREF pureBlue = RGB(0, 0, 255);
constexpr const char* className = "BcBarCanvas";
}  // namespace

CBarCanvas::CBarCanvas() = default;
CBarCanvas::~CBarCanvas() = default;

BOOL CBarCanvas::Create(LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                        BOOL makeActive) {
    active = makeActive;
    if (!offScreen.Load(IDB_BAR) || !background.Load(IDB_BAR) ||
        !activeOverlay.Load(IDB_BAR_ACTIVE_OVERLAY) ||
        !inactiveOverlay.Load(IDB_BAR_INACTIVE_OVERLAY)) {
        return FALSE;
    }
    // Each overlay looks up the index nearest to pure blue in its own palette, as the same colour
    // may have another index in the other one.
    activeOverlay.SetTransparentIndex(
        static_cast<BYTE>(activeOverlay.GetPalette()->GetNearestPaletteIndex(pureBlue)));
    inactiveOverlay.SetTransparentIndex(
        static_cast<BYTE>(inactiveOverlay.GetPalette()->GetNearestPaletteIndex(pureBlue)));
    width = offScreen.GetWidth();
    height = offScreen.GetHeight();
    return CreateWindowForPicture(className, text, style, rect, parent, id);
}

void CBarCanvas::SetActive() {
    active = TRUE;
    activeOverlay.DrawOnto(&offScreen, nullptr);
    Present(nullptr);
    SetValue(65535);
}

void CBarCanvas::SetInactive() {
    active = FALSE;
    inactiveOverlay.DrawOnto(&offScreen, nullptr);
    Present(nullptr);
    SetValue(65535);
}

void CBarCanvas::Render(const RECT* clip) {
    RECT r;
    background.GetRect(&r);
    if (clip != nullptr) {
        r = RECT{std::max(r.left, clip->left), std::max(r.top, clip->top),
                 std::min(r.right, clip->right), std::min(r.bottom, clip->bottom)};
    }
    // An empty range (max at or below min) shows the empty bar instead of dividing by zero.
    const int greyRows = max > min ? static_cast<int>(static_cast<double>(value - min) /
                                                      static_cast<double>(max - min) * height)
                                   : height;
    CPalette* colours = background.GetPalette();
    const auto grey = static_cast<BYTE>(colours->GetNearestPaletteIndex(RGB(192, 192, 192)));
    const auto darkRed = static_cast<BYTE>(colours->GetNearestPaletteIndex(RGB(128, 0, 0)));
    // Rows count from the top: for the range 0 to 65535, a value of 32768 and a height of 100,
    // greyRows is 50, so rows 0 to 49 are grey and 50 to 99 dark red.
    for (int y = 0; y < height; ++y) {
        std::memset(background.GetPixelAddress(0, y), y < greyRows ? grey : darkRed,
                    static_cast<std::size_t>(width));
    }
    if (r.left < r.right && r.top < r.bottom) {
        background.CopyTo(&offScreen, r.left, r.top, r.right - r.left, r.bottom - r.top, r.left,
                          r.top, -1);
    }
    (active ? activeOverlay : inactiveOverlay).DrawOnto(&offScreen, nullptr);
}

// A value within the threshold of the last accepted one is dropped, and GetValue keeps the older
// value; the first call is accepted whatever its distance. In a hidden window the value is still
// stored, and the next WM_PAINT draws it.
DWORD CBarCanvas::SetValue(DWORD newValue) {
    const DWORD previous = value;
    const DWORD clamped = ClampToRange(newValue, min, max);
    if (firstPaint || MovedBeyond(clamped, lastDrawn, threshold)) {
        firstPaint = FALSE;
        value = clamped;
        if (IsWindowVisible()) {
            Render(nullptr);
            Present(nullptr);
        }
        lastDrawn = clamped;
    }
    return previous;
}
