/*
 * Moves one joystick's name and configuration between memory and the driver's registry keys,
 * queries the driver, and turns the type into a name, an image index and texts. Registry work
 * starts with FindDriverKey, whose result completes the path that regKey then opens; the public
 * methods close regKey again before they return. Current settings and saved type settings lie
 * under different paths but hold the same record. Vendor texts come from the list in settings,
 * looked up by oemName.
 */
#include "shared/model/ContextInfo.h"

#include <cstring>

#include "platform/base/UserServices.h"
#include "platform/joystick/Joystick.h"
#include "platform/registry/RegistryStore.h"
#include "shared/model/OEMTypeList.h"
#include "shared/model/PredefinedTypes.h"
#include "shared/model/RegistryLayout.h"

IMPLEMENT_DYNCREATE(CContextInfo, CCmdTarget)

namespace {
constexpr char kDriverKeyMissing[] =
    "Unable to read joystick registry configuration. If this is because the Microsoft joystick "
    "control panel has not established an initial configuration, please run that first.";

// The driver's own capability record, asked for with the ID -1 (all bits set).
constexpr UINT_PTR kDriverCapabilitiesId = ~UINT_PTR{0};

// The predefined types are 0 to 11, so 12 is the first value treated as a vendor type.
bool IsVendorType(DWORD type) {
    return type >= JOY_HW_LASTENTRY;
}

BOOL QueryJoystickPosition(int joystickId, DWORD flags) {
    JOYINFOEX info{};
    info.dwSize = sizeof info;
    info.dwFlags = flags;
    return joyGetPosEx(static_cast<UINT>(joystickId), &info) == JOYERR_NOERROR;
}

// Leaves name untouched on failure, so callers can try one ID after another with the same string.
// The length is bounded by the field because the copy must not depend on a terminator.
bool AskCapabilities(UINT_PTR id, std::string& name) {
    JOYCAPSA caps{};
    if (joyGetDevCapsA(id, &caps, sizeof caps) != JOYERR_NOERROR) {
        return false;
    }
    name.assign(caps.szRegKey, strnlen(caps.szRegKey, sizeof caps.szRegKey));
    return true;
}
}  // namespace

// regKey is left out: an open handle belongs to the record that opened it. The type list pointer
// inside settings is shared, not duplicated.
void CContextInfo::CopyFrom(const CContextInfo& other) {
    settings = other.settings;
    joystickId = other.joystickId;
    oemName = other.oemName;
    config = other.config;
    generatesKeystrokes = other.generatesKeystrokes;
}

void CContextInfo::ClearConfig() {
    oemName.clear();
    config = JOYREGHWCONFIG{};
}

// Asks the driver first and scans the registry when it gives no answer. The || skips the scan
// after a hit, so storeFailure stays empty unless the scan ran and failed to read the store.
BOOL CContextInfo::FindDriverKey(std::string& name) {
    std::string storeFailure;
    if (FindByCapabilities(name) || FindByActiveValue(name, storeFailure)) {
        return TRUE;
    }
    // A store that cannot be read is no missing configuration: say which file failed and why.
    const std::string message =
        storeFailure.empty() ? kDriverKeyMissing : kDriverKeyMissing + ("\n\n" + storeFailure);
    // The box must come before the quit message, since a quit message already in the queue would
    // end the box's modal loop.
    MessageBoxA(nullptr, message.c_str(), nullptr, MB_ICONSTOP);
    PostQuitMessage(0);
    name.clear();
    return FALSE;
}

// The first ID that answers decides. The extra query by the driver's own ID is made for the applet
// alone, after all joystick IDs have failed.
bool CContextInfo::FindByCapabilities(std::string& name) const {
    for (UINT id = 0; id < MAX_JOYSTICKS; ++id) {
        if (AskCapabilities(id, name)) {
            return true;
        }
    }
    return settings.deliverable == Deliverable::Applet &&
           AskCapabilities(kDriverCapabilitiesId, name);
}

// Walks the driver keys until enumeration fails and takes the first active one. A key that is
// simply missing leaves storeFailure empty, so the user gets the plain message; a read failure of
// the store adds its text.
bool CContextInfo::FindByActiveValue(std::string& name, std::string& storeFailure) {
    CRegistryKey drivers;
    const LONG opened =
        drivers.Open(HKEY_LOCAL_MACHINE, layout::kMediaResourcesKey, CRegistryKey::Mode::Existing);
    if (opened != ERROR_SUCCESS) {
        if (opened == ERROR_REGISTRY_IO_FAILED) {
            storeFailure = RegFailureText(opened);
        }
        return false;
    }
    std::string driver;
    for (DWORD index = 0; drivers.EnumKey(index, driver) == ERROR_SUCCESS; ++index) {
        // regKey serves as scratch here and is closed before the value is judged, so neither the
        // return nor the next round leaves it open. A subkey that cannot be opened is skipped.
        if (regKey.Open(drivers.Handle(), driver, CRegistryKey::Mode::Existing) != ERROR_SUCCESS) {
            continue;
        }
        std::string active;
        const LONG read = regKey.QueryString(layout::kActiveValue, active);
        regKey.Close();
        // Only the first character counts: "10" is active.
        if (read == ERROR_SUCCESS && !active.empty() && active.front() == '1') {
            name = driver;
            return true;
        }
    }
    return false;
}

// On success regKey stays open, and the caller must close it.
BOOL CContextInfo::OpenCurrentSettings() {
    std::string driverKey;
    if (!FindDriverKey(driverKey)) {
        return FALSE;
    }
    return regKey.Open(HKEY_LOCAL_MACHINE, layout::CurrentSettingsPath(driverKey),
                       CRegistryKey::Mode::Existing) == ERROR_SUCCESS;
}

// When the key cannot be opened the record keeps its old contents. Once it is open, both name and
// configuration are replaced, by empty values where reading fails.
BOOL CContextInfo::ReadCurrentConfig() {
    if (!OpenCurrentSettings()) {
        return FALSE;
    }
    // A missing name does not fail the read, because WriteCurrentConfig deletes the value for a
    // record without a name.
    if (regKey.QueryString(layout::OEMNameValue(joystickId).c_str(), oemName) != ERROR_SUCCESS) {
        oemName.clear();
    }
    // A shorter stored record leaves the rest of the fields zero.
    JOYREGHWCONFIG stored{};
    DWORD size = sizeof stored;
    const LONG read =
        regKey.QueryBinary(layout::ConfigurationValue(joystickId).c_str(), &stored, size);
    regKey.Close();
    // A failed query may have left bytes in stored, so a fresh zero record is used instead.
    config = read == ERROR_SUCCESS ? stored : JOYREGHWCONFIG{};
    return read == ERROR_SUCCESS;
}

// Stores the name, the configuration and the callout under the joystick's ID. TRUE tells that the
// key was opened; the results of the single writes are not reported.
BOOL CContextInfo::WriteCurrentConfig() {
    if (!OpenCurrentSettings()) {
        return FALSE;
    }
    const std::string nameValue = layout::OEMNameValue(joystickId);
    // Stale text must not outlive its type: after ClearConfig the name and callout values are
    // deleted, while the zeroed configuration is still written.
    if (config.dwType == JOY_HW_NONE || oemName.empty()) {
        regKey.DeleteValue(nameValue.c_str());
    } else {
        regKey.SetString(nameValue.c_str(), oemName);
    }
    regKey.SetBinary(layout::ConfigurationValue(joystickId).c_str(), &config, sizeof config);
    const std::string calloutValue = layout::OEMCalloutValue(joystickId);
    const std::string callout = GetOEMCallout();
    if (config.dwType == JOY_HW_NONE || callout.empty()) {
        regKey.DeleteValue(calloutValue.c_str());
    } else {
        regKey.SetString(calloutValue.c_str(), callout);
    }
    regKey.Close();
    return TRUE;
}

// Leaves the configuration value in the registry and the fields in memory as they are.
BOOL CContextInfo::DeleteOEMValues() {
    if (!OpenCurrentSettings()) {
        return FALSE;
    }
    regKey.DeleteValue(layout::OEMNameValue(joystickId).c_str());
    regKey.DeleteValue(layout::OEMCalloutValue(joystickId).c_str());
    regKey.Close();
    return TRUE;
}

BOOL CContextInfo::ReadTypeSettings() {
    std::string driverKey;
    if (!FindDriverKey(driverKey)) {
        return FALSE;
    }
    // A vendor name wins whatever the type; types 0, 1 and vendor types without a name have
    // no saved settings to read.
    std::string typeKey = oemName;
    if (typeKey.empty()) {
        // For example, type 4 without a name reads the key of predefined type 4, while types 1 and
        // 12 without a name stop here.
        if (config.dwType < JOY_HW_2A_2B_GENERIC || IsVendorType(config.dwType)) {
            return FALSE;
        }
        typeKey = layout::PredefinedTypeKey(config.dwType);
    }
    if (regKey.Open(HKEY_LOCAL_MACHINE, layout::TypeSettingsPath(driverKey, typeKey),
                    CRegistryKey::Mode::Existing) != ERROR_SUCCESS) {
        return FALSE;
    }
    JOYREGHWCONFIG stored{};
    DWORD size = sizeof stored;
    const LONG read =
        regKey.QueryBinary(layout::ConfigurationValue(joystickId).c_str(), &stored, size);
    regKey.Close();
    if (read != ERROR_SUCCESS) {
        return FALSE;
    }
    // Assigned last, so each earlier failure leaves the present configuration intact.
    config = stored;
    return TRUE;
}

BOOL CContextInfo::WriteTypeSettings() {
    std::string driverKey;
    if (!FindDriverKey(driverKey)) {
        return FALSE;
    }
    // Here the type chooses the key, and a name kept with a predefined type is ignored;
    // ReadTypeSettings looks at the name first.
    const std::string typeKey =
        IsVendorType(config.dwType) ? oemName : layout::PredefinedTypeKey(config.dwType);
    // Without a name a vendor type has no key of its own; JoystickSettings itself is no type key.
    if (typeKey.empty()) {
        return FALSE;
    }
    // Create mode, because the type may not have been saved before.
    if (regKey.Open(HKEY_LOCAL_MACHINE, layout::TypeSettingsPath(driverKey, typeKey),
                    CRegistryKey::Mode::Create) != ERROR_SUCCESS) {
        return FALSE;
    }
    const LONG written =
        regKey.SetBinary(layout::ConfigurationValue(joystickId).c_str(), &config, sizeof config);
    regKey.Close();
    return written == ERROR_SUCCESS;
}

// Tells the driver that the registry configuration changed, so it has to follow the write it
// announces.
BOOL CContextInfo::NotifyDriver() const {
    return joyConfigChanged(0) == JOYERR_NOERROR;
}

BOOL CContextInfo::QueryPosition(DWORD flags) const {
    return QueryJoystickPosition(joystickId, flags);
}

BOOL CContextInfo::DetectRudder() {
    return UpdateRudder(CarController::Resave);
}

BOOL CContextInfo::TrackRudder() {
    return UpdateRudder(CarController::Keep);
}

// Compares the driver's answer with the stored R flag and saves on a difference. If R answers and
// the flag is clear, both rudder bits are set, written and announced; if R is silent and the flag
// is set, both are cleared, written and announced. If R is silent and the flag was clear, nothing
// changes. The result is whether R answered.
BOOL CContextInfo::UpdateRudder(CarController carController) {
    // References into config, so WriteCurrentConfig below stores the changed bits.
    DWORD& flags = config.hws.dwFlags;
    DWORD& usage = config.dwUsageSettings;
    const bool hasR = (flags & JOY_HWS_HASR) != 0;
    if (QueryPosition(JOY_CAL_READRONLY)) {
        const bool resave =
            carController == CarController::Resave && (flags & JOY_HWS_ISCARCTRL) != 0;
        // Flag already right and no resave wanted: the usage bit is set in memory, without a write
        // or a notification. A car controller under Resave goes on to the write.
        if (hasR && !resave) {
            usage |= JOY_US_HASRUDDER;
            return TRUE;
        }
        flags |= JOY_HWS_HASR;
        usage |= JOY_US_HASRUDDER;
        WriteCurrentConfig();
        NotifyDriver();
        return TRUE;
    }
    if (hasR) {
        flags &= ~JOY_HWS_HASR;
        usage &= ~JOY_US_HASRUDDER;
        WriteCurrentConfig();
        NotifyDriver();
    }
    return FALSE;
}

// The name is matched against the types' key names, not their display names.
const COEMType* CContextInfo::FindVendorType() const {
    return settings.typeList != nullptr ? settings.typeList->Find(oemName) : nullptr;
}

std::string CContextInfo::GetTypeName() const {
    if (!IsVendorType(config.dwType)) {
        return PredefinedTypeName(config.dwType);
    }
    const COEMType* type = FindVendorType();
    return type != nullptr ? type->Name() : std::string();
}

int CContextInfo::GetImageIndex() const {
    if (IsVendorType(config.dwType)) {
        const COEMType* type = FindVendorType();
        return type != nullptr ? type->imageIndex : 0;
    }
    // Plain, yoke, gamepad, car controller, in each deliverable's image list.
    static constexpr int kAppletIndexes[] = {0, 1, 2, 3};
    static constexpr int kViewerIndexes[] = {7, 8, 9, 10};
    const int* indexes =
        settings.deliverable == Deliverable::Viewer ? kViewerIndexes : kAppletIndexes;
    // The first matching flag wins, so a record with both the yoke and gamepad flags counts as a
    // yoke: index 1 in the applet, 8 in the viewer.
    const DWORD flags = config.hws.dwFlags;
    if ((flags & JOY_HWS_ISYOKE) != 0) {
        return indexes[1];
    }
    if ((flags & JOY_HWS_ISGAMEPAD) != 0) {
        return indexes[2];
    }
    if ((flags & JOY_HWS_ISCARCTRL) != 0) {
        return indexes[3];
    }
    return indexes[0];
}

// Empty for predefined and unlisted types, which makes WriteCurrentConfig delete the stored
// callout.
std::string CContextInfo::GetOEMCallout() const {
    const COEMType* type = IsVendorType(config.dwType) ? FindVendorType() : nullptr;
    return type != nullptr ? type->Text(OEMText::Callout) : std::string();
}

std::string CContextInfo::GetTestPanelClsid() const {
    const COEMType* type = IsVendorType(config.dwType) ? FindVendorType() : nullptr;
    return type != nullptr ? type->Text(OEMText::TestPanelClsid) : std::string();
}

// Needs no record, so an ID can be probed without building a CContextInfo.
BOOL IsJoystickPresent(int joystickId) {
    return QueryJoystickPosition(joystickId, JOY_RETURNALL);
}
