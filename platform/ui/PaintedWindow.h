#pragma once
// The widget of windows of registered window classes (WindowClass.h). It holds the client
// area's pixels; device contexts draw into them, and a paint copies them to the screen.
// Parts that Qt asks for and no device context has drawn since the last paint are first
// asked of the window's code with WM_PAINT. WS_EX_STATICEDGE draws a one-pixel edge around
// the client area. UI thread.

#include <QImage>
#include <QRegion>

#include "platform/ui/WindowWidget.h"

namespace bcui {

class PaintedWindow : public WindowWidget<QWidget> {
public:
    PaintedWindow(QWidget* parent, bool staticEdge);

    QImage& Surface() { return surface; }
    // Client coordinates: (0, 0) is the first pixel inside the edge.
    QRect ClientRect() const;
    // Drawing outside the paint cycle: shown at the next paint without asking WM_PAINT.
    void Drawn(const QRect& clientPart);
    // Inside WM_PAINT: the part to draw, in client coordinates; else empty.
    QRect PaintRect() const { return paintRect; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int edge = 0;
    QImage surface;
    QRegion drawnByDc;
    QRegion asked;  // while a paint runs: what it copies to the screen anyway
    QRect paintRect;
};

// The painted window behind a widget, or null.
PaintedWindow* AsPaintedWindow(QWidget* widget);

}  // namespace bcui
