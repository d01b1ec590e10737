/*
 * Chooses an icon by name and keeps track of whether the control must destroy it. SetIconByName
 * tries the vendor's icon file, then the class from the vendor type's flags; only a name without a
 * vendor type goes through the predefined names. Each route ends in Show, which changes the
 * picture and the ownership together.
 */
#include "shared/graphics/DeviceIconStatic.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/shell/ShellApi.h"
#include "platform/ui/QtInterop.h"
#include "platform/ui/ResourceImages.h"
#include "shared/graphics/DeviceClass.h"
#include "shared/model/OEMTypeList.h"

namespace {
// Predefined display names that are not plain joysticks; every other name shows one.
constexpr std::array<std::string_view, 2> gamepadNames = {"2-button gamepad", "4-button gamepad"};
constexpr std::array<std::string_view, 4> yokeNames = {
    "2-button flight yoke", "2-button flight yoke w/throttle", "4-button flight yoke w/throttle",
    "4-button flight yoke"};

// The match is exact, case included.
template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

DeviceClass PredefinedClass(const std::string& name) {
    if (Contains(gamepadNames, name)) {
        return DeviceClass::Gamepad;
    }
    if (Contains(yokeNames, name)) {
        return DeviceClass::FlightYoke;
    }
    return DeviceClass::Joystick;
}
}  // namespace

CDeviceIconStatic::CDeviceIconStatic(const ModelSettings& modelSettings)
    : settings(modelSettings) {}

CDeviceIconStatic::~CDeviceIconStatic() {
    if (fileIcon != nullptr) {
        DestroyIcon(fileIcon);
    }
}

void CDeviceIconStatic::SetIconByName(const std::string& name) {
    if (settings.typeList != nullptr) {
        if (const COEMType* type = settings.typeList->FindByName(name)) {
            const std::string& file = type->Text(OEMText::Icon);
            if (!file.empty()) {
                SHFILEINFOA info{};
                if (SHGetFileInfoA(file.c_str(), 0, &info, sizeof(info), SHGFI_ICON) != 0 &&
                    info.hIcon != nullptr) {
                    // SHGetFileInfoA hands over an icon that the caller must destroy, hence true.
                    Show(info.hIcon, true);
                    return;
                }
            }
            const DeviceClass deviceClass = DeviceClassOfFlags(type->OEMData().dwFlags);
            Show(LoadIconA(nullptr, ClassIconId(settings.deliverable, deviceClass)), false);
            return;
        }
    }
    Show(LoadIconA(nullptr, ClassIconId(settings.deliverable, PredefinedClass(name))), false);
}

// The new icon is set before the old one is destroyed, so the control is not left with a destroyed
// icon. A class icon leaves fileIcon null, so neither the next Show nor the destructor destroys
// it.
void CDeviceIconStatic::Show(HICON icon, bool fromFile) {
    SetIcon(icon);
    if (fileIcon != nullptr) {
        DestroyIcon(fileIcon);
    }
    fileIcon = fromFile ? icon : nullptr;
}
