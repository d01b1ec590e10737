#pragma once
// The right pane for a joystick's "joyGetDevCaps()" entry: the capability record the driver
// reports for it, one row per field.

#include "platform/joystick/JoystickRecords.h"
#include "viewer/JoyTableView.h"

class CJoyCapsView : public CJoyTableView {
    DECLARE_DYNCREATE(CJoyCapsView)

public:
    CJoyCapsView();

    // Rebuilds the table from a fresh capability record; only the row names when the driver
    // has none for the joystick.
    void ShowCaps(int joystickIndex);
    // Writes a capability record's values and descriptions into the table's 24 rows: the ids
    // unsigned, the other numbers as signed 32-bit values.
    void ShowRecord(const JOYCAPSA& caps);

    int joystick = 0;

protected:
    int OnCreate(CREATESTRUCT* cs);
    LRESULT OnRefreshView(WPARAM wParam, LPARAM lParam);
    BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()
};
