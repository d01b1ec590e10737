/*
 * Reads and writes the accessible name of a window's Qt widget, converting between the system's
 * text and QString.
 */
#include "platform/ui/Accessibility.h"

#include <QWidget>

#include "platform/ui/Text.h"
#include "platform/ui/Wnd.h"

BOOL SetAccessibleName(CWnd& control, LPCSTR name) {
    QWidget* widget = control.GetWidget();
    // An empty name is accepted and set; only a null one is refused.
    if (widget == nullptr || name == nullptr) {
        return FALSE;
    }
    widget->setAccessibleName(ToQString(name));
    return TRUE;
}

std::string GetAccessibleName(const CWnd& control) {
    const QWidget* widget = control.GetWidget();
    return widget != nullptr ? FromQString(widget->accessibleName()) : std::string();
}
