/*
 * Turns a paint request into a full Render of the off-screen picture followed by Present, so a
 * derived class only has to draw.
 */
#include "shared/graphics/Canvas.h"

#include "platform/ui/Accessibility.h"
#include "platform/ui/DeviceContext.h"
#include "shared/graphics/CanvasSupport.h"

BEGIN_MESSAGE_MAP(CCanvas, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

CCanvas::CCanvas() = default;
CCanvas::~CCanvas() = default;

void CCanvas::SetRange(DWORD newMin, DWORD newMax) {
    min = newMin;
    max = newMax;
    // A max of 65535 gives 511, so 512 is the smallest move that repaints; a max below 128 gives
    // 0.
    threshold = max >> 7;
    Invalidate(TRUE);
}

void CCanvas::Present(const RECT* rect) {
    PresentImage(*this, offScreen, rect);
}

void CCanvas::NameAfter(const CWnd& label) {
    SetAccessibleName(*this, GetAccessibleName(label).c_str());
}

void CCanvas::OnPaint() {
    // Needed though nothing is drawn through it: its construction validates the window, without
    // which WM_PAINT would keep coming.
    CPaintDC dc(this);
    Render(nullptr);
    Present(nullptr);
}

BOOL CCanvas::CreateWindowForPicture(LPCSTR className, LPCSTR text, DWORD style, const RECT& rect,
                                     CWnd* parent, UINT id) {
    return CreateCanvasWindow(*this, className, text, style, rect, parent, id, offScreen);
}
