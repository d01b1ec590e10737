/*
 * Fixes the binary layout and the numeric values that callers, the driver and the registry share.
 * A caller fills in dwSize and dwFlags of a JOYINFOEX and gets the same record back with the
 * requested fields written; a JOYREGHWCONFIG supplies the calibration applied on the way, and a
 * JOYCAPSA describes the device. The assertions in the middle stop the build when a layout shifts.
 * The flag groups belong to different fields and reuse the same bits, so a constant means
 * something only together with the field it is meant for.
 */
#pragma once
// The joystick interface's records and constants. Layouts are exact: the configuration record
// is stored byte for byte in the registry.

#include <cstddef>

#include "platform/base/WinTypes.h"

// Six 4-byte values make 24 bytes. JOYRANGE holds three of these in a row, which is why the
// minimum, maximum and centre sit at offsets 12, 36 and 60 of the configuration record. The axis
// order X, Y, Z, R, U, V is also the order of the axis indexes in PositionReading.cpp.
struct JOYPOS {
    DWORD dwX;
    DWORD dwY;
    DWORD dwZ;
    DWORD dwR;
    DWORD dwU;
    DWORD dwV;
};

struct JOYRANGE {
    JOYPOS jpMin;
    JOYPOS jpMax;
    JOYPOS jpCenter;
};

struct JOYREGHWSETTINGS {
    DWORD dwFlags;
    DWORD dwNumButtons;
};

struct JOYREGHWVALUES {
    JOYRANGE jrvHardware;
    // The offset is 84: 12 bytes stand before the ranges, and the three positions take 72.
    DWORD dwPOVValues[4];  // forward, backward, left, right
    DWORD dwCalFlags;
};

// Adds up without padding: 8 bytes of settings, 4 of usage flags, 92 of values (72 + 16 + 4), then
// 4 each for type and reserved, 112 in total. A changed or inserted field would misread the
// records already stored.
struct JOYREGHWCONFIG {
    JOYREGHWSETTINGS hws;
    DWORD dwUsageSettings;
    JOYREGHWVALUES hwv;
    DWORD dwType;
    DWORD dwReserved;
};

struct JOYINFOEX {
    // The caller must set this to sizeof(JOYINFOEX), 52, before the call; GetPosition refuses
    // another value with JOYERR_PARMS.
    DWORD dwSize;
    // Input only: it selects which of the fields below are written. The others keep what the
    // caller had in them, so they cannot be taken for readings.
    DWORD dwFlags;
    DWORD dwXpos;
    DWORD dwYpos;
    DWORD dwZpos;
    DWORD dwRpos;
    DWORD dwUpos;
    DWORD dwVpos;
    DWORD dwButtons;
    // The number of buttons held down, not the index of one: with buttons 1 and 3 pressed
    // dwButtons is 0x5 and this is 2.
    DWORD dwButtonNumber;
    DWORD dwPOV;
    DWORD dwReserved1;
    DWORD dwReserved2;
};

inline constexpr std::size_t MAXPNAMELEN = 32;
inline constexpr std::size_t MAX_JOYSTICKOEMVXDNAME = 260;

// The caller passes the size separately and it must be exactly 404. The two WORDs and the name
// fill 36 bytes, so the UINTs start aligned; fifteen of them precede wCaps, which puts it at 36 +
// 60 = 96.
struct JOYCAPSA {
    WORD wMid;
    WORD wPid;
    char szPname[MAXPNAMELEN];
    UINT wXmin;
    UINT wXmax;
    UINT wYmin;
    UINT wYmax;
    UINT wZmin;
    UINT wZmax;
    UINT wNumButtons;
    UINT wPeriodMin;
    UINT wPeriodMax;
    UINT wRmin;
    UINT wRmax;
    UINT wUmin;
    UINT wUmax;
    UINT wVmin;
    UINT wVmax;
    UINT wCaps;
    UINT wMaxAxes;
    UINT wNumAxes;
    UINT wMaxButtons;
    char szRegKey[32];
    char szOEMVxD[MAX_JOYSTICKOEMVXDNAME];
};

// These also pin the width of the base types: a DWORD or UINT of 8 bytes, as a plain unsigned long
// is on 64-bit Linux, would fail here rather than corrupt records at run time.
static_assert(sizeof(JOYREGHWCONFIG) == 112);
static_assert(offsetof(JOYREGHWCONFIG, dwUsageSettings) == 8);
static_assert(offsetof(JOYREGHWCONFIG, hwv.jrvHardware.jpMin) == 12);
static_assert(offsetof(JOYREGHWCONFIG, hwv.jrvHardware.jpMax) == 36);
static_assert(offsetof(JOYREGHWCONFIG, hwv.jrvHardware.jpCenter) == 60);
static_assert(offsetof(JOYREGHWCONFIG, hwv.dwPOVValues) == 84);
static_assert(offsetof(JOYREGHWCONFIG, hwv.dwCalFlags) == 100);
static_assert(offsetof(JOYREGHWCONFIG, dwType) == 104);
static_assert(offsetof(JOYREGHWCONFIG, dwReserved) == 108);
static_assert(sizeof(JOYINFOEX) == 52);
static_assert(sizeof(JOYCAPSA) == 404);
static_assert(offsetof(JOYCAPSA, szPname) == 4);
static_assert(offsetof(JOYCAPSA, wCaps) == 96);
static_assert(offsetof(JOYCAPSA, szRegKey) == 112);
static_assert(offsetof(JOYCAPSA, szOEMVxD) == 144);

inline constexpr UINT JOYSTICKID1 = 0;
inline constexpr UINT JOYSTICKID2 = 1;
// Valid IDs are 0 to 15. The value also sizes the threshold array, and JoystickService::Skipped
// passes it as an ID that lies past the last slot.
inline constexpr UINT MAX_JOYSTICKS = 16;

// Result codes.
inline constexpr UINT JOYERR_NOERROR = 0;
inline constexpr UINT JOYERR_BASE = 160;
// 165: an ID out of range, a null record, a wrong record size, or non-zero flags to
// joyConfigChanged.
inline constexpr UINT JOYERR_PARMS = JOYERR_BASE + 5;
// 166: a JOY_CAL_READ* request for an axis the device lacks, the driver's own capabilities when
// its key is not installed, or a failed announcement.
inline constexpr UINT JOYERR_NOCANDO = JOYERR_BASE + 6;
// 167: covers both an ID with no device and a known device that is currently not plugged in.
inline constexpr UINT JOYERR_UNPLUGGED = JOYERR_BASE + 7;

// JOYINFOEX.dwFlags.
inline constexpr DWORD JOY_RETURNX = 0x1;
inline constexpr DWORD JOY_RETURNY = 0x2;
inline constexpr DWORD JOY_RETURNZ = 0x4;
inline constexpr DWORD JOY_RETURNR = 0x8;
inline constexpr DWORD JOY_RETURNU = 0x10;
inline constexpr DWORD JOY_RETURNV = 0x20;
inline constexpr DWORD JOY_RETURNPOV = 0x40;
inline constexpr DWORD JOY_RETURNBUTTONS = 0x80;
inline constexpr DWORD JOY_RETURNRAWDATA = 0x100;
inline constexpr DWORD JOY_RETURNPOVCTS = 0x200;
inline constexpr DWORD JOY_RETURNCENTERED = 0x400;
inline constexpr DWORD JOY_USEDEADZONE = 0x800;
// Equals 0xFF. Raw data, the fine hat reading and the dead zone are not part of it and must be
// added by the caller.
inline constexpr DWORD JOY_RETURNALL = JOY_RETURNX | JOY_RETURNY | JOY_RETURNZ | JOY_RETURNR |
                                       JOY_RETURNU | JOY_RETURNV | JOY_RETURNPOV |
                                       JOY_RETURNBUTTONS;
inline constexpr DWORD JOY_CAL_READALWAYS = 0x10000;
inline constexpr DWORD JOY_CAL_READXYONLY = 0x20000;
// READ3 to READ6 are cumulative, each adding the next axis in the order Z, R, U, V to X and Y,
// whereas the ONLY flags name a single axis or the XY pair.
inline constexpr DWORD JOY_CAL_READ3 = 0x40000;
inline constexpr DWORD JOY_CAL_READ4 = 0x80000;
inline constexpr DWORD JOY_CAL_READXONLY = 0x100000;
inline constexpr DWORD JOY_CAL_READYONLY = 0x200000;
inline constexpr DWORD JOY_CAL_READ5 = 0x400000;
inline constexpr DWORD JOY_CAL_READ6 = 0x800000;
inline constexpr DWORD JOY_CAL_READZONLY = 0x1000000;
inline constexpr DWORD JOY_CAL_READRONLY = 0x2000000;
inline constexpr DWORD JOY_CAL_READUONLY = 0x4000000;
inline constexpr DWORD JOY_CAL_READVONLY = 0x8000000;

// Point-of-view readings, hundredths of degrees.
inline constexpr DWORD JOY_POVCENTERED = 0xFFFF;
// Forward is 0, so a zeroed dwPOV means the hat is pushed forward; a centred hat has to be tested
// for with JOY_POVCENTERED.
inline constexpr DWORD JOY_POVFORWARD = 0;
inline constexpr DWORD JOY_POVRIGHT = 9000;
inline constexpr DWORD JOY_POVBACKWARD = 18000;
inline constexpr DWORD JOY_POVLEFT = 27000;

inline constexpr DWORD JOY_BUTTON1 = 0x1;
inline constexpr DWORD JOY_BUTTON2 = 0x2;
inline constexpr DWORD JOY_BUTTON3 = 0x4;
inline constexpr DWORD JOY_BUTTON4 = 0x8;

// JOYREGHWSETTINGS.dwFlags.
inline constexpr DWORD JOY_HWS_HASZ = 0x1;
// Each flag of this group is a bit of its own, from 0x1 up to 0x1000000, so they combine freely in
// one DWORD. They are part of the stored record, and renumbering one would change the meaning of
// saved configurations.
inline constexpr DWORD JOY_HWS_HASPOV = 0x2;
inline constexpr DWORD JOY_HWS_POVISBUTTONCOMBOS = 0x4;
inline constexpr DWORD JOY_HWS_POVISPOLL = 0x8;
inline constexpr DWORD JOY_HWS_ISYOKE = 0x10;
inline constexpr DWORD JOY_HWS_ISGAMEPAD = 0x20;
inline constexpr DWORD JOY_HWS_ISCARCTRL = 0x40;
inline constexpr DWORD JOY_HWS_XISJ1Y = 0x80;
inline constexpr DWORD JOY_HWS_XISJ2X = 0x100;
inline constexpr DWORD JOY_HWS_XISJ2Y = 0x200;
inline constexpr DWORD JOY_HWS_YISJ1X = 0x400;
inline constexpr DWORD JOY_HWS_YISJ2X = 0x800;
inline constexpr DWORD JOY_HWS_YISJ2Y = 0x1000;
inline constexpr DWORD JOY_HWS_ZISJ1X = 0x2000;
inline constexpr DWORD JOY_HWS_ZISJ1Y = 0x4000;
inline constexpr DWORD JOY_HWS_ZISJ2X = 0x8000;
inline constexpr DWORD JOY_HWS_POVISJ1X = 0x10000;
inline constexpr DWORD JOY_HWS_POVISJ1Y = 0x20000;
inline constexpr DWORD JOY_HWS_POVISJ2X = 0x40000;
inline constexpr DWORD JOY_HWS_HASR = 0x80000;
inline constexpr DWORD JOY_HWS_RISJ1X = 0x100000;
inline constexpr DWORD JOY_HWS_RISJ1Y = 0x200000;
inline constexpr DWORD JOY_HWS_RISJ2Y = 0x400000;
inline constexpr DWORD JOY_HWS_HASU = 0x800000;
inline constexpr DWORD JOY_HWS_HASV = 0x1000000;

// JOYREGHWCONFIG.dwUsageSettings.
inline constexpr DWORD JOY_US_HASRUDDER = 0x1;
inline constexpr DWORD JOY_US_PRESENT = 0x2;
inline constexpr DWORD JOY_US_ISOEM = 0x4;

// JOYREGHWVALUES.dwCalFlags.
inline constexpr DWORD JOY_ISCAL_XY = 0x1;
// From here each axis has its own bit, while the XY bit above covers two axes that count as
// calibrated together.
inline constexpr DWORD JOY_ISCAL_Z = 0x2;
inline constexpr DWORD JOY_ISCAL_R = 0x4;
inline constexpr DWORD JOY_ISCAL_U = 0x8;
inline constexpr DWORD JOY_ISCAL_V = 0x10;
inline constexpr DWORD JOY_ISCAL_POV = 0x20;

// JOYCAPSA.wCaps.
inline constexpr UINT JOYCAPS_HASZ = 0x1;
inline constexpr UINT JOYCAPS_HASR = 0x2;
inline constexpr UINT JOYCAPS_HASU = 0x4;
inline constexpr UINT JOYCAPS_HASV = 0x8;
inline constexpr UINT JOYCAPS_HASPOV = 0x10;
inline constexpr UINT JOYCAPS_POV4DIR = 0x20;
inline constexpr UINT JOYCAPS_POVCTS = 0x40;

// JOYREGHWCONFIG.dwType: the predefined types; 12 and above are vendor types.
inline constexpr DWORD JOY_HW_NONE = 0;
inline constexpr DWORD JOY_HW_CUSTOM = 1;
inline constexpr DWORD JOY_HW_2A_2B_GENERIC = 2;
inline constexpr DWORD JOY_HW_2A_4B_GENERIC = 3;
inline constexpr DWORD JOY_HW_2B_GAMEPAD = 4;
inline constexpr DWORD JOY_HW_2B_FLIGHTYOKE = 5;
inline constexpr DWORD JOY_HW_2B_FLIGHTYOKETHROTTLE = 6;
inline constexpr DWORD JOY_HW_3A_2B_GENERIC = 7;
inline constexpr DWORD JOY_HW_3A_4B_GENERIC = 8;
inline constexpr DWORD JOY_HW_4B_GAMEPAD = 9;
inline constexpr DWORD JOY_HW_4B_FLIGHTYOKE = 10;
inline constexpr DWORD JOY_HW_4B_FLIGHTYOKETHROTTLE = 11;
// One past the last predefined type, and so also the first vendor number.
inline constexpr DWORD JOY_HW_LASTENTRY = 12;
