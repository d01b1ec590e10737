#include "viewer/resources/ViewerResources.h"

#include <array>

#include "platform/base/ResourceModule.h"
#include "platform/ui/FrameworkIds.h"
#include "shared/model/PredefinedTypes.h"
#include "viewer/resources/AboutTemplate.h"
#include "viewer/resources/ConfigBarTemplate.h"
#include "viewer/resources/DevicesFormTemplate.h"
#include "viewer/resources/FlagsBarTemplate.h"
#include "viewer/resources/MainFrameResources.h"

namespace {
constexpr std::array<StringResource, 3> ownStrings{{
    {IDR_MAINFRAME, "Brindlecraft Game Device Viewer"},
    {AFX_IDS_APP_TITLE, "Brindlecraft Game Device Viewer"},
    {AFX_IDP_FAILED_TO_CREATE_DOC, "Failed to create empty document."},
}};
constexpr auto strings = WithPredefinedTypeStrings(ownStrings);

constexpr const DialogTemplate* dialogs[] = {&aboutTemplate, &flagsBarTemplate, &configBarTemplate,
                                             &devicesFormTemplate};
constexpr const MenuTemplate* menus[] = {&mainFrameMenu};

const ResourceModule module = {
    "padscope",         strings.data(), strings.size(),   dialogs,
    std::size(dialogs), menus,          std::size(menus), ":/padscope",
};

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
