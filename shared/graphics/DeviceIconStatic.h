#pragma once
// The picture control that shows a controller type's icon by the type's display name: the
// vendor's icon file when it has one that yields an icon, else the class icon of the
// deliverable's resources.

#include <string>

#include "platform/ui/Static.h"
#include "shared/model/ModelSettings.h"

class CDeviceIconStatic : public CStatic {
public:
    // The deliverable picks the class icons; its vendor type list is searched first.
    explicit CDeviceIconStatic(const ModelSettings& settings);
    ~CDeviceIconStatic() override;
    CDeviceIconStatic(const CDeviceIconStatic&) = delete;
    CDeviceIconStatic& operator=(const CDeviceIconStatic&) = delete;

    void SetIconByName(const std::string& name);

private:
    void Show(HICON icon, bool fromFile);

    ModelSettings settings;
    // A vendor file's icon is ours to release once another replaces it; class icons are
    // shared resources.
    HICON fileIcon = nullptr;
};
