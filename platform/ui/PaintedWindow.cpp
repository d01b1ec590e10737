/*
 * Keeps a window's client pixels in an image and copies them to the widget when Qt paints. Drawn
 * records parts already drawn and schedules an update; paintEvent sends WM_PAINT only when
 * something outside those parts is asked for. Regions are kept in client coordinates and shifted
 * by the edge width for the widget.
 */
#include "platform/ui/PaintedWindow.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include "platform/ui/QtInterop.h"
#include "platform/ui/WindowMessages.h"
#include "platform/ui/WindowTable.h"
#include "platform/ui/Wnd.h"

namespace bcui {

PaintedWindow::PaintedWindow(QWidget* parent, bool staticEdge)
    : WindowWidget<QWidget>(parent), edge(staticEdge ? 1 : 0) {
    // Every pixel comes from the surface: Qt must not clear behind it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
}

QRect PaintedWindow::ClientRect() const {
    return {0, 0, std::max(0, width() - 2 * edge), std::max(0, height() - 2 * edge)};
}

void PaintedWindow::Drawn(const QRect& clientPart) {
    // During a paint, asked is about to be copied anyway. Without subtracting it, drawing from
    // WM_PAINT would schedule another paint each time.
    const QRegion rest = QRegion(clientPart & ClientRect()) - asked;
    if (rest.isEmpty()) {
        return;
    }
    drawnByDc += rest;
    update(rest.translated(edge, edge));
}

void PaintedWindow::paintEvent(QPaintEvent* event) {
    asked = event->region().translated(-edge, -edge) & ClientRect();
    const QRegion stale = asked - drawnByDc;
    // Cleared before WM_PAINT is sent, so that what the handler draws outside asked is recorded
    // for the next paint.
    drawnByDc = QRegion();
    if (!stale.isEmpty()) {
        // One rectangle around all stale parts, so it can also cover pixels that are already
        // drawn.
        paintRect = stale.boundingRect();
        if (CWnd* wnd = WindowTable::Instance().Permanent(HandleFromWidget(this))) {
            wnd->SendMessage(WM_PAINT);
        }
        paintRect = QRect();
    }
    // The copy follows WM_PAINT so that it shows what the handler has just drawn.
    QPainter painter(this);
    for (const QRect& part : asked) {
        painter.drawImage(part.topLeft() + QPoint(edge, edge), surface, part);
    }
    asked = QRegion();
    if (edge > 0) {
        const QRect outer = rect().adjusted(0, 0, -1, -1);
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(outer.topLeft(), outer.topRight());
        painter.drawLine(outer.topLeft(), outer.bottomLeft());
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(outer.bottomLeft(), outer.bottomRight());
        painter.drawLine(outer.topRight(), outer.bottomRight());
    }
}

void PaintedWindow::resizeEvent(QResizeEvent* event) {
    const QSize size = ClientRect().size();
    if (surface.size() != size) {
        // Existing pixels stay at the top left; gained area starts black and lost area is cut off.
        QImage resized(size, QImage::Format_RGB32);
        resized.fill(Qt::black);
        QPainter painter(&resized);
        painter.drawImage(0, 0, surface);
        painter.end();
        surface = std::move(resized);
    }
    WindowWidget<QWidget>::resizeEvent(event);
}

PaintedWindow* AsPaintedWindow(QWidget* widget) {
    return dynamic_cast<PaintedWindow*>(widget);
}

}  // namespace bcui
