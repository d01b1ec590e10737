/*
 * Makes the window for a canvas and copies the visible part of its image there without scaling.
 */
#include "shared/graphics/CanvasSupport.h"

#include "platform/ui/DeviceContext.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/WndClass.h"
#include "shared/graphics/DIB.h"

namespace {
BOOL RegisterCanvasClass(LPCSTR className) {
    // Registering a name twice fails, so a class that already exists counts as success.
    WNDCLASSA existing{};
    if (GetClassInfoA(nullptr, className, &existing)) {
        return TRUE;
    }
    WNDCLASSA windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpszClassName = className;
    return RegisterClassA(&windowClass) != 0 ? TRUE : FALSE;
}
}  // namespace

void PresentImage(CWnd& window, CDIB& image, const RECT* rect) {
    RECT r;
    if (rect != nullptr) {
        r = *rect;
    } else {
        window.GetClientRect(&r);
    }
    CClientDC dc(&window);
    RECT clip;
    dc.GetClipBox(&clip);
    RECT picture;
    image.GetRect(&picture);
    // The picture is a bound too, because the client area may be larger than the image.
    r.left = std::max({r.left, clip.left, picture.left});
    r.top = std::max({r.top, clip.top, picture.top});
    r.right = std::min({r.right, clip.right, picture.right});
    r.bottom = std::min({r.bottom, clip.bottom, picture.bottom});
    // An empty rectangle must stop here, because CDIB::Draw takes a width or height of 0 as the
    // whole image.
    if (r.left >= r.right || r.top >= r.bottom) {
        return;
    }
    image.Draw(&dc, r.left, r.top, r.right - r.left, r.bottom - r.top, r.left, r.top);
}

BOOL CreateCanvasWindow(CWnd& window, LPCSTR className, LPCSTR text, DWORD style, const RECT& rect,
                        CWnd* parent, UINT id, const CDIB& image) {
    if (!RegisterCanvasClass(className)) {
        return FALSE;
    }
    // With an SM_CXEDGE of 2, an image 100 wide placed at left 10 gets a right side of 112; the
    // caller's right and bottom are ignored.
    const RECT placed{rect.left, rect.top,
                      rect.left + image.GetWidth() + GetSystemMetrics(SM_CXEDGE),
                      rect.top + image.GetHeight() + GetSystemMetrics(SM_CYEDGE)};
    return window.CreateEx(WS_EX_STATICEDGE, className, text, style, placed, parent, id);
}
