#pragma once
// The applet's dialogs answer the tooltip-text request by the control the pointer is over.

#include "platform/ui/WindowApi.h"
#include "platform/ui/WindowMessages.h"

// The control id of a TTN_NEEDTEXT request, whose tool is named by its window handle or id.
inline int ToolTipControlId(const NMHDR* header) {
    const auto* request = reinterpret_cast<const TOOLTIPTEXTA*>(header);
    if ((request->uFlags & TTF_IDISHWND) != 0) {
        return GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom));
    }
    return static_cast<int>(header->idFrom);
}
