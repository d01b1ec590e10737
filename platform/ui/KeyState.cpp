/*
 * Answers a Win32-style key query from the modifier flags Qt holds as of its latest input event,
 * so no key state is stored here; other keys read as up.
 */
#include "platform/ui/KeyState.h"

#include <QGuiApplication>

#include "platform/ui/VirtualKeys.h"

short GetKeyState(int virtualKey) {
    Qt::KeyboardModifier modifier = Qt::NoModifier;
    switch (static_cast<UINT>(virtualKey)) {
        case VK_SHIFT:
            modifier = Qt::ShiftModifier;
            break;
        case VK_CONTROL:
            modifier = Qt::ControlModifier;
            break;
        case VK_MENU:
            modifier = Qt::AltModifier;
            break;
        default:
            return 0;
    }
    return (QGuiApplication::keyboardModifiers() & modifier) != 0 ? static_cast<short>(0x8000) : 0;
}
