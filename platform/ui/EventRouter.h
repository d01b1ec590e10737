#pragma once
// Pieces of event routing that other framework files share.

#include <QPoint>

#include "platform/base/WinTypes.h"

class QHelpEvent;
class QWidget;

namespace bcui {
// Remembers the screen position of the latest mouse event (GetMessagePos).
void NoteMousePosition(const QPoint& global);
QPoint LastMousePosition();
// Asks the control's parent window, when it enabled tool tips, for the text of the tool
// `window` (TTN_NEEDTEXT) and shows it; false when the parent does not take such requests.
bool RequestToolTip(QWidget* control, HWND window, QHelpEvent* event);
}  // namespace bcui
