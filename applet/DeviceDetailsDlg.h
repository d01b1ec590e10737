#pragma once
// Device Details (template 1134): thirteen of a joystick's stored hardware and usage flags as
// boxes the user cannot change. Shows a copy of the entry and writes nothing.

#include "applet/ProductDialog.h"
#include "shared/model/ContextInfo.h"

class CDeviceDetailsDlg : public CProductDialog {
public:
    CDeviceDetailsDlg(CWnd* parent, const CContextInfo& entry);

    BOOL OnInitDialog() override;

    CContextInfo info;
};
