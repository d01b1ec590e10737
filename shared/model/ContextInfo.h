#pragma once
// One joystick ID's record: its vendor type name and 112-byte hardware configuration, with
// the operations that move it between memory and the registry, ask the driver about the
// joystick and name its type. Nothing is cached: every registry operation looks the driver
// key up again and opens and closes its own key.

#include <string>

#include "platform/base/Object.h"
#include "platform/base/WinTypes.h"
#include "platform/joystick/JoystickRecords.h"
#include "shared/model/ModelSettings.h"
#include "shared/model/RegistryKey.h"

class COEMType;

class CContextInfo : public CCmdTarget {
    DECLARE_DYNCREATE(CContextInfo)

public:
    CContextInfo() = default;
    explicit CContextInfo(const ModelSettings& modelSettings) : settings(modelSettings) {}
    CContextInfo(const CContextInfo&) = delete;
    CContextInfo& operator=(const CContextInfo&) = delete;

    void SetJoystickId(int id) { joystickId = id; }
    // Takes the other record's ID, vendor type name, configuration and keystroke flag, and
    // the application it belongs to (so a dialog's working copy names its type the same way).
    void CopyFrom(const CContextInfo& other);
    // Empties the vendor type name and zeroes the configuration.
    void ClearConfig();

    // The driver's key name below MediaResources\Joystick. On failure the user is told, the
    // thread is asked to quit (exit code 0), name is emptied and FALSE returned.
    BOOL FindDriverKey(std::string& name);
    BOOL ReadCurrentConfig();
    BOOL WriteCurrentConfig();
    BOOL DeleteOEMValues();
    BOOL ReadTypeSettings();
    BOOL WriteTypeSettings();

    BOOL NotifyDriver() const;
    BOOL QueryPosition(DWORD flags) const;
    // Whether a rudder answers on the R axis; brings the flags and the registry in line.
    // DetectRudder saves a car controller again even when nothing changed.
    BOOL DetectRudder();
    BOOL TrackRudder();

    // The predefined type's display name, or the vendor type's "OEMName" (empty when the
    // vendor type is not in the application's list).
    std::string GetTypeName() const;
    // 0 plain, 1 yoke, 2 gamepad, 3 car controller (the viewer: 7, 8, 9, 10); a vendor type's
    // own index, or 0 when it is not listed.
    int GetImageIndex() const;
    std::string GetOEMCallout() const;
    std::string GetTestPanelClsid() const;

    int joystickId = 0;
    std::string oemName;
    JOYREGHWCONFIG config{};
    BOOL generatesKeystrokes = FALSE;

private:
    enum class CarController { Resave, Keep };

    // The application's vendor type of this record, or null.
    const COEMType* FindVendorType() const;
    // Finds the driver key and opens its CurrentJoystickSettings into regKey.
    BOOL OpenCurrentSettings();
    BOOL UpdateRudder(CarController carController);
    bool FindByCapabilities(std::string& name) const;
    // `storeFailure` says why, when the store itself could not be read.
    bool FindByActiveValue(std::string& name, std::string& storeFailure);

    ModelSettings settings;
    CRegistryKey regKey;
};

// Whether the driver answers a full position query for the ID.
BOOL IsJoystickPresent(int joystickId);
