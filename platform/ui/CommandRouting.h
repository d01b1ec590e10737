#pragma once
// Whether a message map (or one of its bases) has a command handler for an id: what the
// framework's idle update asks before it leaves a control enabled.

#include "platform/base/WinTypes.h"

struct MessageMap;

bool HasCommandEntry(const MessageMap* map, UINT id);
