#pragma once
// Qt keys to the platform's virtual-key codes (US layout for the punctuation keys).

#include <QKeyEvent>

#include "platform/base/WinTypes.h"

namespace bcui {
// 0 for keys without a code.
UINT VirtualKeyFromQt(const QKeyEvent* event);
}  // namespace bcui
