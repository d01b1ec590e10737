#pragma once
// The right pane for the tree's "Devices" entry: the sixteen joystick slots with the status
// the driver gives each when the table is filled.

#include "viewer/JoyTableView.h"

class CJoysticksView : public CJoyTableView {
    DECLARE_DYNCREATE(CJoysticksView)

public:
    CJoysticksView();

    // Rebuilds the table and reads every joystick's status afresh.
    void ShowStatus();

protected:
    int OnCreate(CREATESTRUCT* cs);
    LRESULT OnRefreshView(WPARAM wParam, LPARAM lParam);
    BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()
};
