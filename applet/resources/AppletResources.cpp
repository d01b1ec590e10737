#include "applet/resources/AppletResources.h"

#include <array>

#include "applet/resources/AboutTemplate.h"
#include "applet/resources/ControllerListMenu.h"
#include "applet/resources/ControllerListTemplate.h"
#include "applet/resources/DeviceDetailsTemplate.h"
#include "applet/resources/DeviceSelectionTemplate.h"
#include "applet/resources/GamepadPropertiesTemplate.h"
#include "applet/resources/JoystickPropertiesTemplate.h"
#include "applet/resources/JoystickTestTemplate.h"
#include "platform/base/ResourceModule.h"
#include "shared/model/PredefinedTypes.h"

namespace {
constexpr std::array<StringResource, 1> ownStrings{{
    {IDS_TEST_CAPTION, "Joystick %d Test"},
}};
constexpr auto strings = WithPredefinedTypeStrings(ownStrings);

constexpr const DialogTemplate* dialogs[] = {&aboutTemplate,
                                             &controllerListTemplate,
                                             &deviceSelectionTemplate,
                                             &joystickTestTemplate,
                                             &deviceDetailsTemplate,
                                             &gamepadPropertiesTemplate,
                                             &joystickPropertiesTemplate};
constexpr const MenuTemplate* menus[] = {&controllerListMenu};

const ResourceModule module = {
    "bc.cpl",           strings.data(), strings.size(),   dialogs,
    std::size(dialogs), menus,          std::size(menus), ":/bc",
};

// Registered while the library is loaded, so the first CPlApplet call finds it.
struct Registration {
    Registration() { RegisterResourceModule(&module); }
    ~Registration() { UnregisterResourceModule(&module); }
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;
};
const Registration registration;
}  // namespace

const ResourceModule& AppletResourceModule() {
    return module;
}
