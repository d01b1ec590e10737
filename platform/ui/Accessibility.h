#pragma once
// Names for screen readers of controls that show no text of their own (lists, pictures).

#include <string>

#include "platform/base/WinTypes.h"

class CWnd;

// Replaces the name that the control's text gave it; FALSE for a window without a widget.
BOOL SetAccessibleName(CWnd& control, LPCSTR name);
// What a screen reader calls the control (a label's shown text); empty without a widget.
std::string GetAccessibleName(const CWnd& control);
