#pragma once
// The Qt widget classes behind framework windows: each one turns its Qt events into window
// messages and, while it is being destroyed (its children still alive), sends WM_DESTROY,
// so destruction runs parent first as on the platform.

#include <QEvent>
#include <QWidget>

namespace bcui {

// True when the event was consumed by the framework or a message handler.
bool RouteEvent(QWidget* widget, QEvent* event);
void WidgetDestroying(QWidget* widget);

template <class Base>
class WindowWidget : public Base {
public:
    using Base::Base;
    ~WindowWidget() override { WidgetDestroying(this); }
    WindowWidget(const WindowWidget&) = delete;
    WindowWidget& operator=(const WindowWidget&) = delete;

protected:
    bool event(QEvent* event) override { return RouteEvent(this, event) || Base::event(event); }
};

}  // namespace bcui
