/*
 * Answers the system's metric and colour queries from fixed values, one environment variable and
 * Qt's application palette.
 */
#include "platform/ui/SystemMetrics.h"

#include <cstdlib>
#include <cstring>

#include <QApplication>
#include <QPalette>

int GetSystemMetrics(int index) {
    switch (index) {
        case SM_CXEDGE:
        case SM_CYEDGE:
            return 2;
        case SM_SLOWMACHINE: {
            const char* slow = std::getenv("BRINDLECRAFT_SLOW_MACHINE");
            // The text must be exactly "1": unset, empty or "01" all give 0.
            return slow != nullptr && std::strcmp(slow, "1") == 0 ? 1 : 0;
        }
        default:
            return 0;
    }
}

COLORREF GetSysColor(int index) {
    const QPalette palette = QApplication::palette();
    QColor color;
    switch (index) {
        case COLOR_WINDOW:
            color = palette.color(QPalette::Base);
            break;
        case COLOR_WINDOWTEXT:
            color = palette.color(QPalette::Text);
            break;
        default:
            // COLOR_BTNFACE and unknown indexes share the button colour.
            color = palette.color(QPalette::Button);
            break;
    }
    // Red goes in the low byte: red 0x12, green 0x34, blue 0x56 give 0x563412.
    return RGB(static_cast<BYTE>(color.red()), static_cast<BYTE>(color.green()),
               static_cast<BYTE>(color.blue()));
}
