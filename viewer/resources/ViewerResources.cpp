/*
 * Gathers the strings, dialogs and menu into one module and keeps it registered for the life of
 * the program. A static object registers the module and its accelerators during static
 * initialization and removes them at exit. ViewerResourceModule hands out that same module to code
 * that has to name it.
 */
#include "viewer/resources/ViewerResources.h"

#include <array>

#include "platform/base/ResourceModule.h"
#include "platform/ui/FrameworkIds.h"
#include "shared/model/PredefinedTypes.h"
#include "viewer/resources/AboutTemplate.h"
#include "viewer/resources/ConfigBarTemplate.h"
#include "viewer/resources/DevicesFormTemplate.h"
#include "viewer/resources/FlagsBarTemplate.h"
#include "viewer/resources/JoystickTestTemplate.h"
#include "viewer/resources/MainFrameResources.h"

namespace {
// Adjacent literals join without a separator, so a line of row names that goes on must end with
// its comma, or two names would merge. The count 7 must match the entries: a larger one would add
// empty entries at the end.
constexpr std::array<StringResource, 7> ownStrings{{
    {IDR_MAINFRAME, "Brindlecraft Game Device Viewer"},
    {IDS_JOYSTICK_ROWS,
     "Joystick1,Joystick2,Joystick3,Joystick4,Joystick5,Joystick6,Joystick7,Joystick8,Joystick9,"
     "Joystick10,Joystick11,Joystick12,Joystick13,Joystick14,Joystick15,Joystick16"},
    {IDS_CAPS_ROWS,
     "Mid,Pid,PName,Xmin,Xmax,Ymin,Ymax,Zmin,Zmax,NumButtons,PeriodMin,PeriodMax,Rmin,Rmax,Umin,"
     "Umax,Vmin,Vmax,Caps,MaxAxes,NumAxes,MaxButtons,RegKey,OEMVxD"},
    {IDS_POSITION_ROWS, "Size,Flags,X,Y,Z,R,U,V,Buttons,ButtonNumber,POV,Reserved1,Reserved2"},
    {IDS_CONFIG_ROWS,
     "dwFlags,dwNumButtons,dwUsageSettings,Xmin,Xmax,Xcen,Ymin,Ymax,Ycen,Zmin,Zmax,Zcen,Rmin,Rmax,"
     "Rcen,Umin,Umax,Ucen,Vmin,Vmax,Vcen,dwPOVForward,dwPOVBackward,dwPOVLeft,dwPOVRight,"
     "dwCalFlags,dwType,dwReserved"},
    {AFX_IDS_APP_TITLE, "Brindlecraft Game Device Viewer"},
    {AFX_IDP_FAILED_TO_CREATE_DOC, "Failed to create empty document."},
}};
constexpr auto strings = WithPredefinedTypeStrings(ownStrings);

constexpr const DialogTemplate* dialogs[] = {&aboutTemplate, &flagsBarTemplate, &configBarTemplate,
                                             &devicesFormTemplate, &joystickTestTemplate};
constexpr const MenuTemplate* menus[] = {&mainFrameMenu};

const ResourceModule module = {
    "padscope",         strings.data(), strings.size(),   dialogs,
    std::size(dialogs), menus,          std::size(menus), ":/padscope",
};

// The module goes in before the accelerators that refer to it and comes out after them. Copying is
// deleted because a copy's destructor would unregister the module a second time.
struct Registration {
    Registration() {
        RegisterResourceModule(&module);
        RegisterAcceleratorTable(&module, &mainFrameAccelerators);
    }
    ~Registration() {
        UnregisterAcceleratorTables(&module);
        UnregisterResourceModule(&module);
    }
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;
};
const Registration registration;
}  // namespace

const ResourceModule& ViewerResourceModule() {
    return module;
}
