#pragma once
// The dialogs on one joystick that head their window with the controller's name in bold
// beside its icon (Device Details, Gamepad Properties, Joystick Properties).

#include <string>

#include "platform/ui/Dialog.h"
#include "platform/ui/Font.h"
#include "platform/ui/Static.h"
#include "shared/graphics/DeviceIconStatic.h"

class CProductDialog : public CDialog {
public:
    CProductDialog(UINT templateId, CWnd* parent, std::string name);

    void DoDataExchange(CDataExchange* dx) override;

    std::string productName;
    CFont titleFont;
    CStatic productNameText;
    CDeviceIconStatic deviceIcon;

protected:
    // Shows the name in the title font and the type's icon.
    void ShowProduct();
    // Gives every text-less box and radio button the name of the label to its right, for
    // screen readers.
    void NameBoxesByLabels();
    void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
