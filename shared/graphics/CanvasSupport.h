#pragma once
// What both canvases share: clamping, the repaint rule, their window and the copy to it.

#include <algorithm>

#include "platform/base/WinTypes.h"
#include "platform/ui/Geometry.h"

class CDIB;
class CWnd;

inline DWORD ClampToRange(DWORD value, DWORD min, DWORD max) {
    return std::max(min, std::min(value, max));
}

// Strictly more than the threshold away from what was painted.
inline bool MovedBeyond(DWORD value, DWORD lastDrawn, DWORD threshold) {
    const DWORD distance = value > lastDrawn ? value - lastDrawn : lastDrawn - value;
    return distance > threshold;
}

// `rect`, or the whole client area, within the window's clip box and the image, copied from
// the same place of the image.
void PresentImage(CWnd& window, CDIB& image, const RECT* rect);

// Creates the canvas window with the static edge, the size of the image plus the 3-D edge.
// The window class is registered at the first Create in the process: redrawn whole when
// resized, no cursor, no background brush, no icon.
BOOL CreateCanvasWindow(CWnd& window, LPCSTR className, LPCSTR text, DWORD style, const RECT& rect,
                        CWnd* parent, UINT id, const CDIB& image);
