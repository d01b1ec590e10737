/*
 * Shows either a joystick's live position or its stored hardware configuration in one table, with
 * mode telling which. In live mode a timer drives PollPosition, which collects the request flags
 * from the frame's flags bar, asks the driver, and writes the answer to the table and back to the
 * bar. In configuration mode the timer is stopped, and the record held by the application's
 * context fills the table and the configuration bar. Both modes rebuild the rows first, because
 * the cells are addressed by row number. The bars belong to the frame and may be absent, in which
 * case their part is skipped.
 */
#include "viewer/JoyListView.h"

#include <array>
#include <cstdint>
#include <cstdio>

#include "platform/joystick/Joystick.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/Button.h"
#include "platform/ui/DialogBar.h"
#include "platform/ui/WindowApi.h"
#include "viewer/JoyTreeView.h"
#include "viewer/MainFrame.h"
#include "viewer/PadscopeApp.h"
#include "viewer/PadscopeDoc.h"
#include "viewer/resources/ResourceIds.h"

IMPLEMENT_DYNCREATE(CJoyListView, CJoyTableView)

BEGIN_MESSAGE_MAP(CJoyListView, CJoyTableView)
ON_WM_CREATE()
ON_WM_TIMER()
ON_MESSAGE(WM_REFRESH_VIEW, OnRefreshView)
END_MESSAGE_MAP()

namespace {
struct FlagRow {
    int requestId;  // the returned-flag box is requestId + 1
    DWORD flag;
};

// The index in this table is also the index in FlagBoxes, and the static_assert in Boxes ties the
// two sizes together. Ids are unique within one bar only: 1013 is a request box here and an
// indicator on the configuration bar, so a lookup has to go to the right bar.
constexpr std::array<FlagRow, 25> flagRows{{
    {1003, JOY_RETURNALL},     {1005, JOY_RETURNBUTTONS}, {1007, JOY_RETURNCENTERED},
    {1011, JOY_RETURNPOV},     {1013, JOY_RETURNPOVCTS},  {1015, JOY_RETURNR},
    {1017, JOY_RETURNRAWDATA}, {1019, JOY_RETURNU},       {1021, JOY_RETURNV},
    {1023, JOY_RETURNX},       {1025, JOY_RETURNY},       {1027, JOY_RETURNZ},
    {1029, JOY_USEDEADZONE},   {1031, JOY_CAL_READ3},     {1033, JOY_CAL_READ4},
    {1035, JOY_CAL_READ5},     {1037, JOY_CAL_READ6},     {1039, JOY_CAL_READALWAYS},
    {1041, JOY_CAL_READRONLY}, {1043, JOY_CAL_READXONLY}, {1045, JOY_CAL_READXYONLY},
    {1047, JOY_CAL_READYONLY}, {1049, JOY_CAL_READZONLY}, {1051, JOY_CAL_READUONLY},
    {1053, JOY_CAL_READVONLY},
}};

// Picks the word of the record that an indicator's bit is tested in: hws.dwFlags, dwUsageSettings
// or hwv.dwCalFlags.
enum class Field { Hardware, Usage, Calibration };

struct Indicator {
    int id;
    Field field;
    DWORD bit;
};

constexpr std::array<Indicator, 19> indicators{{
    {1013, Field::Hardware, JOY_HWS_HASZ},
    {1038, Field::Hardware, JOY_HWS_HASPOV},
    {1039, Field::Hardware, JOY_HWS_POVISBUTTONCOMBOS},
    {1014, Field::Hardware, JOY_HWS_POVISPOLL},
    {1040, Field::Hardware, JOY_HWS_ISYOKE},
    {1041, Field::Hardware, JOY_HWS_ISGAMEPAD},
    {1015, Field::Hardware, JOY_HWS_ISCARCTRL},
    {1072, Field::Hardware, JOY_HWS_HASR},
    {1071, Field::Hardware, JOY_HWS_HASU},
    {1016, Field::Hardware, JOY_HWS_HASV},
    {1010, Field::Usage, JOY_US_HASRUDDER},
    {1031, Field::Usage, JOY_US_PRESENT},
    {1032, Field::Usage, JOY_US_ISOEM},
    {1011, Field::Calibration, JOY_ISCAL_XY},
    {1034, Field::Calibration, JOY_ISCAL_Z},
    {1035, Field::Calibration, JOY_ISCAL_R},
    {1012, Field::Calibration, JOY_ISCAL_U},
    {1036, Field::Calibration, JOY_ISCAL_V},
    {1037, Field::Calibration, JOY_ISCAL_POV},
}};

// One axis's source group: the radio buttons J1 X, J1 Y, J2 X, J2 Y; the default source has
// no bit of its own.
struct SourceGroup {
    std::array<int, 4> ids;
    std::array<DWORD, 4> bits;  // 0 for the default
};

// Groups for X, Y, Z, POV and R. The zero marks the default source: J1 X for X, J1 Y for Y, J2 Y
// for Z and POV, J2 X for R.
constexpr std::array<SourceGroup, 5> sourceGroups{{
    {{1046, 1052, 1053, 1054}, {0, JOY_HWS_XISJ1Y, JOY_HWS_XISJ2X, JOY_HWS_XISJ2Y}},
    {{1055, 1056, 1057, 1058}, {JOY_HWS_YISJ1X, 0, JOY_HWS_YISJ2X, JOY_HWS_YISJ2Y}},
    {{1059, 1060, 1061, 1062}, {JOY_HWS_ZISJ1X, JOY_HWS_ZISJ1Y, JOY_HWS_ZISJ2X, 0}},
    {{1063, 1064, 1065, 1066}, {JOY_HWS_POVISJ1X, JOY_HWS_POVISJ1Y, JOY_HWS_POVISJ2X, 0}},
    {{1067, 1068, 1069, 1070}, {JOY_HWS_RISJ1X, JOY_HWS_RISJ1Y, 0, JOY_HWS_RISJ2Y}},
}};

// Indexed by the record's type value, so the order is fixed: 0 is JOY_HW_NONE and 11 the last
// entry.
constexpr std::array<const char*, 12> typeTexts{
    "JOY_HW_NONE",
    "JOY_HW_CUSTOM",
    "JOY_HW_2A_2B_GENERIC",
    "JOY_HW_2A_4B_GENERIC",
    "JOY_HW_2B_GAMEPAD",
    "JOY_HW_2B_FLIGHTYOKE",
    "JOY_HW_2B_FLIGHTYOKETHROTTLE",
    "JOY_HW_3A_2B_GENERIC",
    "JOY_HW_3A_4B_GENERIC",
    "JOY_HW_4B_GAMEPAD",
    "JOY_HW_4B_FLIGHTYOKE",
    "JOY_HW_4B_FLIGHTYOKETHROTTLE",
};

void SetCheck(CDialogBar* bar, int id, bool checked) {
    bar->CheckDlgButton(id, checked ? BST_CHECKED : BST_UNCHECKED);
}

// Shows the word as signed 32-bit: 0xFFFFFFFF becomes -1. The longest result, -2147483648, fits
// the buffer with its terminator.
std::string Decimal(DWORD value) {
    char text[16];
    std::snprintf(text, sizeof text, "%ld", static_cast<long>(static_cast<std::int32_t>(value)));
    return text;
}

std::string Hex(DWORD value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%lx", static_cast<unsigned long>(value));
    return text;
}
}  // namespace

const char* HardwareTypeText(DWORD type) {
    // The type is unsigned, so this one comparison covers the whole range: 12 and above read as
    // "OEM type".
    return type < typeTexts.size() ? typeTexts[type] : "OEM type";
}

CJoyListView::CJoyListView() : CJoyTableView(kPropertyHeaders, 0) {}

int CJoyListView::OnCreate(CREATESTRUCT* /*cs*/) {
    // Lets the document reach this view; with a document of another type the cast gives null and
    // nothing is registered.
    if (auto* padscopeDoc = dynamic_cast<CPadscopeDoc*>(GetDocument())) {
        padscopeDoc->liveView = this;
    }
    return 0;
}

// Null when the parent frame is not a CMainFrame or the bar has no window yet. Callers have to
// test for it.
CDialogBar* CJoyListView::FlagsBar() const {
    auto* frame = dynamic_cast<CMainFrame*>(GetParentFrame());
    return frame != nullptr && frame->flagsBar.m_hWnd != nullptr ? &frame->flagsBar : nullptr;
}

CDialogBar* CJoyListView::ConfigBar() const {
    auto* frame = dynamic_cast<CMainFrame*>(GetParentFrame());
    return frame != nullptr && frame->configBar.m_hWnd != nullptr ? &frame->configBar : nullptr;
}

void CJoyListView::StartLivePosition(int joystickIndex) {
    joystick = joystickIndex;
    mode = kModeLivePosition;
    NameAfterEntry(joystick, kPositionEntryText);
    SetupTable(IDS_POSITION_ROWS);
    SetColumnWidths();
    if (CDialogBar* bar = FlagsBar()) {
        SetCheck(bar, IDC_RETURNALL, true);
    }
    // Ends a poll timer left from an earlier entry, so that timerId stands for one running timer
    // at most.
    StopTimer();
    // SetTimer returns 0 on failure; OnTimer and StopTimer both read that as no timer running.
    timerId = SetTimer(kPollTimer, kPollPeriodMs);
}

void CJoyListView::StopTimer() {
    if (timerId != 0) {
        KillTimer(timerId);
    }
    timerId = 0;
}

void CJoyListView::OnTimer(UINT_PTR id) {
    // KillTimer does not remove a WM_TIMER that is already queued. Without the timerId test such a
    // late tick would write position values over the configuration table.
    if (id == kPollTimer && timerId != 0) {
        PollPosition();
    }
}

void CJoyListView::PollPosition() {
    JOYINFOEX position{};
    position.dwSize = sizeof position;
    // Read again at each poll, so a box the user ticks takes effect with the next one, without
    // restarting the timer.
    position.dwFlags = RequestedFlags();
    if (joyGetPosEx(static_cast<UINT>(joystick), &position) != JOYERR_NOERROR) {
        ShowPollError(TRUE);
        return;
    }
    ShowPollError(FALSE);
    // Uses the flags as they stand after the call, not the ones requested above.
    ShowReturnedFlags(position.dwFlags);
    // In the order of the rows that IDS_POSITION_ROWS names; the loop below pairs them by
    // position.
    const DWORD fields[] = {
        position.dwSize,      position.dwFlags,        position.dwXpos, position.dwYpos,
        position.dwZpos,      position.dwRpos,         position.dwUpos, position.dwVpos,
        position.dwButtons,   position.dwButtonNumber, position.dwPOV,  position.dwReserved1,
        position.dwReserved2,
    };
    int row = 0;
    for (DWORD field : fields) {
        SetCell(row++, 1, Decimal(field).c_str());
    }
}

void CJoyListView::ShowHardwareConfig(int joystickIndex) {
    joystick = joystickIndex;
    mode = kModeHardwareConfig;
    NameAfterEntry(joystick, kConfigEntryText);
    // Stopped before the table is rebuilt, since polling writes to the same rows and columns.
    StopTimer();
    SetupTable(IDS_CONFIG_ROWS);
    SetColumnWidths();
    // The index is used directly, so the joystick has to be a slot that the context holds.
    const JOYREGHWCONFIG record = theApp.context[static_cast<std::size_t>(joystick)].config;
    const JOYRANGE& range = record.hwv.jrvHardware;
    const DWORD JOYPOS::*axes[] = {&JOYPOS::dwX, &JOYPOS::dwY, &JOYPOS::dwZ,
                                   &JOYPOS::dwR, &JOYPOS::dwU, &JOYPOS::dwV};
    // The running row has to follow the order of IDS_CONFIG_ROWS. Three general rows come first,
    // then minimum, maximum and centre for each of six axes: X starts at row 3 and U, the fifth,
    // at 3 + 4 * 3 = 15. The POV values begin at row 21.
    int row = 0;
    SetCell(row++, 1, Hex(record.hws.dwFlags).c_str());
    SetCell(row++, 1, Decimal(record.hws.dwNumButtons).c_str());
    SetCell(row++, 1, Hex(record.dwUsageSettings).c_str());
    for (const DWORD JOYPOS::*axis : axes) {
        SetCell(row++, 1, Decimal(range.jpMin.*axis).c_str());
        SetCell(row++, 1, Decimal(range.jpMax.*axis).c_str());
        SetCell(row++, 1, Decimal(range.jpCenter.*axis).c_str());
    }
    for (DWORD pov : record.hwv.dwPOVValues) {
        SetCell(row++, 1, Decimal(pov).c_str());
    }
    SetCell(row++, 1, Hex(record.hwv.dwCalFlags).c_str());
    SetCell(row++, 1, Hex(record.dwType).c_str());
    SetCell(row, 1, Hex(record.dwReserved).c_str());
    ShowConfigFlags(record);
}

LRESULT CJoyListView::OnRefreshView(WPARAM /*wParam*/, LPARAM lParam) {
    // Live mode needs no refresh here, as its timer brings new values anyway.
    if (mode == kModeHardwareConfig) {
        ShowHardwareConfig(joystick);
    }
    return lParam;
}

const CJoyListView::FlagBoxes& CJoyListView::Boxes() const {
    static_assert(flagRows.size() == kFlagRows);
    // While the flags bar is missing, found stays false and the handles stay null, so a later call
    // searches again. Once the bar exists the handles are kept, and a box it lacks stays null,
    // which the users of this cache skip.
    if (!flagBoxes.found) {
        if (CDialogBar* bar = FlagsBar()) {
            const auto handle = [bar](int id) {
                CWnd* box = bar->GetDlgItem(id);
                return box != nullptr ? box->m_hWnd : nullptr;
            };
            for (std::size_t i = 0; i < flagRows.size(); ++i) {
                flagBoxes.request[i] = handle(flagRows[i].requestId);
                flagBoxes.returned[i] = handle(flagRows[i].requestId + 1);
            }
            flagBoxes.error = handle(IDC_POLL_ERROR);
            flagBoxes.found = true;
        }
    }
    return flagBoxes;
}

DWORD CJoyListView::RequestedFlags() const {
    const FlagBoxes& boxes = Boxes();
    DWORD flags = 0;
    for (std::size_t i = 0; i < flagRows.size(); ++i) {
        if (boxes.request[i] != nullptr &&
            ::SendMessage(boxes.request[i], BM_GETCHECK, 0, 0) == BST_CHECKED) {
            // Flags add up: JOY_RETURNX (1) and JOY_RETURNY (2) ticked together request 3.
            flags |= flagRows[i].flag;
        }
    }
    return flags;
}

void CJoyListView::ShowReturnedFlags(DWORD flags) {
    const FlagBoxes& boxes = Boxes();
    // A flag made of several bits counts as returned when one of them is: flags of just
    // JOY_RETURNX also tick the JOY_RETURNALL box. Boxes whose flag is absent are cleared, so
    // nothing remains from the previous poll.
    for (std::size_t i = 0; i < flagRows.size(); ++i) {
        if (boxes.returned[i] != nullptr) {
            ::SendMessage(boxes.returned[i], BM_SETCHECK,
                          (flagRows[i].flag & flags) != 0 ? BST_CHECKED : BST_UNCHECKED, 0);
        }
    }
}

void CJoyListView::ShowPollError(BOOL failed) {
    if (const HWND box = Boxes().error) {
        ::SendMessage(box, BM_SETCHECK, failed != FALSE ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

void CJoyListView::ShowConfigFlags(const JOYREGHWCONFIG& record) {
    CDialogBar* bar = ConfigBar();
    if (bar == nullptr) {
        return;
    }
    // Writes each indicator, ticked or not, so that the previous joystick's state does not linger.
    for (const Indicator& indicator : indicators) {
        const DWORD field = indicator.field == Field::Hardware ? record.hws.dwFlags
                            : indicator.field == Field::Usage  ? record.dwUsageSettings
                                                               : record.hwv.dwCalFlags;
        SetCheck(bar, indicator.id, (field & indicator.bit) != 0);
    }
    for (const SourceGroup& group : sourceGroups) {
        // All source bits of the group together. The default source has no bit, so it is
        // recognised by none of these being set. For X, no bit set ticks 1046 (J1 X); with
        // JOY_HWS_XISJ2X set, 1053 is ticked and 1046 cleared.
        DWORD groupBits = 0;
        for (DWORD bit : group.bits) {
            groupBits |= bit;
        }
        const bool noneSet = (record.hws.dwFlags & groupBits) == 0;
        for (std::size_t i = 0; i < group.ids.size(); ++i) {
            const bool ticked =
                group.bits[i] == 0 ? noneSet : (record.hws.dwFlags & group.bits[i]) != 0;
            // CheckDlgButton changes one button and leaves the rest of its radio group alone, so
            // all four are written.
            SetCheck(bar, group.ids[i], ticked);
        }
    }
    if (CWnd* type = bar->GetDlgItem(IDC_TYPE_TEXT)) {
        // Setting the text renames the edit: it keeps the name the frame gave it.
        const std::string name = GetAccessibleName(*type);
        type->SetWindowText(HardwareTypeText(record.dwType));
        SetAccessibleName(*type, name.c_str());
    }
}
