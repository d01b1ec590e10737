#pragma once
// The records of all sixteen joystick IDs; entry i holds joystick ID i.

#include <array>
#include <cstddef>

#include "platform/base/Object.h"
#include "platform/base/WinTypes.h"
#include "platform/joystick/JoystickRecords.h"
#include "shared/model/ContextInfo.h"
#include "shared/model/ModelSettings.h"

class CJoyContext : public CCmdTarget {
    DECLARE_DYNCREATE(CJoyContext)

public:
    CJoyContext();
    // Every entry belongs to the application that settings names.
    explicit CJoyContext(const ModelSettings& settings);
    CJoyContext(const CJoyContext&) = delete;
    CJoyContext& operator=(const CJoyContext&) = delete;

    // Entry by entry, with CContextInfo::CopyFrom.
    void CopyFrom(const CJoyContext& other);
    // Sets each entry's ID and reads its current configuration, ID 0 first; the reads'
    // results are not looked at. Always TRUE.
    BOOL ReloadAll();

    CContextInfo& operator[](std::size_t id) { return joysticks[id]; }
    const CContextInfo& operator[](std::size_t id) const { return joysticks[id]; }

    std::array<CContextInfo, MAX_JOYSTICKS> joysticks;
};
