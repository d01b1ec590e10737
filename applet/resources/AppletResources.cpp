/*
 * Collects the applet's strings, dialog templates and menu into one resource module and keeps it
 * registered while the library is loaded. The tables are built at compile time and the module
 * merely points at them. A static object registers the module on construction and unregisters it
 * on destruction; other code reaches it through the accessor at the end.
 */
#include "applet/resources/AppletResources.h"

#include <array>

#include "applet/resources/AboutTemplate.h"
#include "applet/resources/ControllerListMenu.h"
#include "applet/resources/ControllerListTemplate.h"
#include "applet/resources/DeviceDetailsTemplate.h"
#include "applet/resources/DeviceSelectionTemplate.h"
#include "applet/resources/GamepadPropertiesTemplate.h"
#include "applet/resources/JoystickCalibrationTemplate.h"
#include "applet/resources/JoystickPropertiesTemplate.h"
#include "applet/resources/JoystickTestTemplate.h"
#include "platform/base/ResourceModule.h"
#include "shared/model/PredefinedTypes.h"

namespace {
// Shared by the two centring steps of a car controller, one before and one after the range step,
// so their wording cannot drift apart.
constexpr const char* carCentreText =
    "Make sure steering wheel is centered, keep your feet off the brake and gas pedals, and then "
    "press one of the car controller's buttons to continue.";

// Texts with a percent sign are format patterns, so an edit must keep the kind and number of
// placeholders. The words further down fit into them: with "joystick's" the throttle text reads
// "one of your joystick's buttons", and with "UP" the point-of-view text reads "its UP position".
// The completion text needs a plain noun instead of the possessive.
constexpr auto ownStrings = std::to_array<StringResource>({
    {IDS_TEST_CAPTION, "Joystick %d Test"},
    {IDS_CAL_CAPTION, "Joystick %d Calibration"},
    {IDS_CAL_STICK_CENTRE,
     "Make sure your joystick is in its center position, and press one of "
     "its buttons to continue."},
    {IDS_CAL_UPPER_LEFT,
     "Move your joystick to the upper left corner, then press one of its "
     "buttons to continue."},
    {IDS_CAL_LOWER_RIGHT,
     "Move your joystick to the lower right corner, then press one of its "
     "buttons to continue."},
    {IDS_CAL_CAR_CENTRE, carCentreText},
    {IDS_CAL_CAR_RANGE,
     "Move the car controller's steering wheel all the way to the left and "
     "right several times and press gas and brake pedals all the way down "
     "several times. Then press one of the car controller's buttons to "
     "continue."},
    {IDS_CAL_CAR_RECENTRE, carCentreText},
    {IDS_CAL_LEFT_BRAKE,
     "Press your left brake pedal all the way down and release it. Then "
     "press one of your %s buttons to continue."},
    {IDS_CAL_RIGHT_BRAKE,
     "Press your right brake pedal all the way down and release it. Then "
     "press one of your %s buttons to continue."},
    {IDS_CAL_THROTTLE,
     "Move your throttle to its minimum and maximum positions, then press one "
     "of your %s buttons to continue."},
    {IDS_CAL_RUDDER,
     "Move your rudder to its left and right limits, then press one of your %s "
     "buttons to continue."},
    {IDS_CAL_POV,
     "Move your point-of-view control to its %s position, then press one of your "
     "joystick's buttons to continue."},
    {IDS_CAL_POSSESSIVE, "joystick's"},
    {IDS_CAL_UP, "UP"},
    {IDS_CAL_DOWN, "DOWN"},
    {IDS_CAL_LEFT, "LEFT"},
    {IDS_CAL_RIGHT, "RIGHT"},
    {IDS_CAL_DONE,
     "The calibration of your %s is now complete. To save your calibration "
     "settings, click Finish."},
});
// The module publishes this combined table, not `ownStrings`, so the names of the predefined types
// are found in it as well.
constexpr auto strings = WithPredefinedTypeStrings(ownStrings);

// A template has to be listed here to belong to the module; the count follows from the array's
// size.
constexpr const DialogTemplate* dialogs[] = {&aboutTemplate,
                                             &controllerListTemplate,
                                             &deviceSelectionTemplate,
                                             &joystickTestTemplate,
                                             &deviceDetailsTemplate,
                                             &gamepadPropertiesTemplate,
                                             &joystickPropertiesTemplate,
                                             &joystickCalibrationTemplate};
constexpr const MenuTemplate* menus[] = {&controllerListMenu};

// Holds pointers into the tables above, which have static lifetime and so stay valid as long as
// the module does.
const ResourceModule module = {
    "bc.cpl",           strings.data(), strings.size(),   dialogs,
    std::size(dialogs), menus,          std::size(menus), ":/bc",
};

// Registered while the library is loaded, so the first CPlApplet call finds it.
struct Registration {
    // Hands over the module's address, not a copy, so the module must outlive the registration.
    Registration() { RegisterResourceModule(&module); }
    // Withdraws the address before the library goes away, so the registry is not left pointing
    // into unloaded memory.
    ~Registration() { UnregisterResourceModule(&module); }
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;
};
// Nothing refers to this object; its construction and destruction do the work. It stands after the
// module, so it is destroyed first.
const Registration registration;
}  // namespace

const ResourceModule& AppletResourceModule() {
    return module;
}
