#pragma once
// The right pane for a joystick's "joyGetPosEx()" and "JOYREGHWCONFIG structure" entries,
// with the operations on the frame's flag bars that its live position and configuration
// tables use. The tables come with the live data view; for now it holds what it shows.

#include "platform/joystick/JoystickRecords.h"
#include "platform/ui/View.h"

class CDialogBar;

class CJoyListView : public CView {
    DECLARE_DYNCREATE(CJoyListView)

public:
    enum class Showing { Nothing, LivePosition, HardwareConfig };

    // Ticks "JOY_RETURNALL" on the flags bar; the other request boxes stay as they are.
    void StartLivePosition(int joystick);
    void ShowHardwareConfig(int joystick);

    // The JOYINFOEX flags of the ticked request boxes.
    DWORD RequestedFlags() const;
    // Ticks each returned-flag box whose flag shares a bit with `flags`.
    void ShowReturnedFlags(DWORD flags);
    void ShowPollError(BOOL failed);
    // The configuration bar shows the record's flag bits, axis sources and type.
    void ShowConfigFlags(const JOYREGHWCONFIG& record);

    Showing showing = Showing::Nothing;
    int shownJoystick = -1;

protected:
    int OnCreate(CREATESTRUCT* cs);
    DECLARE_MESSAGE_MAP()

private:
    CDialogBar* FlagsBar() const;
    CDialogBar* ConfigBar() const;
};

// The type text the configuration bar shows for a record's type field.
const char* HardwareTypeText(DWORD type);
