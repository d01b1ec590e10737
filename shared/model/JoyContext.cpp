/*
 * Builds one record per joystick ID and forwards copying and reloading to each of them. Position
 * and ID must agree, so the constructor and ReloadAll both number the entries.
 */
#include "shared/model/JoyContext.h"

#include <utility>

IMPLEMENT_DYNCREATE(CJoyContext, CCmdTarget)

namespace {
// The unused parameter lets the pack expansion in MakeEntries repeat the same settings once per
// ID.
template <std::size_t>
const ModelSettings& ForEntry(const ModelSettings& settings) {
    return settings;
}

template <std::size_t... Id>
std::array<CContextInfo, MAX_JOYSTICKS> MakeEntries(const ModelSettings& settings,
                                                    std::index_sequence<Id...> /*ids*/) {
    // CContextInfo cannot be copied, so each element is constructed in place.
    return {{CContextInfo(ForEntry<Id>(settings))...}};
}
}  // namespace

CJoyContext::CJoyContext() : CJoyContext(ModelSettings{}) {}

CJoyContext::CJoyContext(const ModelSettings& settings)
    : joysticks(MakeEntries(settings, std::make_index_sequence<MAX_JOYSTICKS>())) {
    for (std::size_t id = 0; id < joysticks.size(); ++id) {
        joysticks[id].SetJoystickId(static_cast<int>(id));
    }
}

void CJoyContext::CopyFrom(const CJoyContext& other) {
    for (std::size_t id = 0; id < joysticks.size(); ++id) {
        joysticks[id].CopyFrom(other.joysticks[id]);
    }
}

BOOL CJoyContext::ReloadAll() {
    for (std::size_t id = 0; id < joysticks.size(); ++id) {
        // Set again before reading, since the ID selects the registry values.
        joysticks[id].SetJoystickId(static_cast<int>(id));
        joysticks[id].ReadCurrentConfig();
    }
    return TRUE;
}
