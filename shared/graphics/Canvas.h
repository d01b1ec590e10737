#pragma once
// CCanvas: what the bar and the crosshair canvases share: a picture drawn off screen and copied
// to a window with the static edge, a range of values with the change that is worth a repaint,
// and the active or inactive look. Screen readers name a canvas after the label under it. UI
// thread; the canvas owns its images.

#include "platform/ui/Wnd.h"
#include "shared/graphics/DIB.h"

class CCanvas : public CWnd {
public:
    using CWnd::Create;
    CCanvas();
    ~CCanvas() override;

    // Only the rectangle's left and top are used: the size is the images' plus the edge.
    // FALSE when an image cannot be loaded or the window cannot be made.
    virtual BOOL Create(LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                        BOOL active) = 0;
    // Repaints only on a change of more than 1/128 of the range.
    void SetRange(DWORD newMin, DWORD newMax);
    virtual void SetActive() = 0;
    virtual void SetInactive() = 0;
    // Draws the off-screen picture, within `clip` when given.
    virtual void Render(const RECT* clip) = 0;
    void Present(const RECT* rect);
    // The label's text, as shown, becomes the canvas's name for screen readers.
    void NameAfter(const CWnd& label);

    const CDIB& OffScreen() const { return offScreen; }

protected:
    void OnPaint();
    // The window, sized to the off-screen picture.
    BOOL CreateWindowForPicture(LPCSTR className, LPCSTR text, DWORD style, const RECT& rect,
                                CWnd* parent, UINT id);

    DWORD min = 0;
    DWORD max = 65535;
    DWORD threshold = 500;
    BOOL active = FALSE;
    CDIB offScreen;

    DECLARE_MESSAGE_MAP()
};
