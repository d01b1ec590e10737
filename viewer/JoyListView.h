#pragma once
// The right pane for a joystick's "joyGetPosEx()" and "JOYREGHWCONFIG structure" entries:
// the position record polled ten times a second with the request flags of the frame's flags
// bar, or the stored hardware configuration with its bits on the configuration bar.

#include <array>

#include "platform/joystick/JoystickRecords.h"
#include "viewer/JoyTableView.h"

class CDialogBar;

class CJoyListView : public CJoyTableView {
    DECLARE_DYNCREATE(CJoyListView)

public:
    static constexpr int kModeNothing = 2;
    static constexpr int kModeLivePosition = 4;
    static constexpr int kModeHardwareConfig = 5;
    static constexpr UINT_PTR kPollTimer = 1000;
    static constexpr UINT kPollPeriodMs = 100;

    CJoyListView();

    // Ticks "JOY_RETURNALL" on the flags bar (the other request boxes stay as they are) and
    // polls the joystick from now on.
    void StartLivePosition(int joystickIndex);
    // The record the context last loaded; the registry is not read here.
    void ShowHardwareConfig(int joystickIndex);
    // One poll: a failure ticks the error box and keeps the last good values.
    void PollPosition();
    void StopTimer();

    // The JOYINFOEX flags of the ticked request boxes.
    DWORD RequestedFlags() const;
    // Ticks each returned-flag box whose flag shares a bit with `flags`.
    void ShowReturnedFlags(DWORD flags);
    void ShowPollError(BOOL failed);
    // The configuration bar shows the record's flag bits, axis sources and type.
    void ShowConfigFlags(const JOYREGHWCONFIG& record);

    UINT_PTR timerId = 0;
    int mode = kModeNothing;
    int joystick = 0;

protected:
    int OnCreate(CREATESTRUCT* cs);
    void OnTimer(UINT_PTR id);
    LRESULT OnRefreshView(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // The flags bar's boxes by row, found once: every poll reads or sets them all. The bar
    // lives as long as the frame, and so longer than the view.
    static constexpr std::size_t kFlagRows = 25;
    struct FlagBoxes {
        std::array<HWND, kFlagRows> request{};
        std::array<HWND, kFlagRows> returned{};
        HWND error = nullptr;
        bool found = false;
    };
    const FlagBoxes& Boxes() const;

    mutable FlagBoxes flagBoxes;
    CDialogBar* FlagsBar() const;
    CDialogBar* ConfigBar() const;
};

// The type text the configuration bar shows for a record's type field.
const char* HardwareTypeText(DWORD type);
