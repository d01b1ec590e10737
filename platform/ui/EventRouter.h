#pragma once
// Pieces of event routing that other framework files share.

#include <QPoint>

class QWidget;

namespace bcui {
// Remembers the screen position of the latest mouse event (GetMessagePos).
void NoteMousePosition(const QPoint& global);
QPoint LastMousePosition();
}  // namespace bcui
