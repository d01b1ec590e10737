/*
 * Heads a joystick dialog with the product name in bold and the matching icon, and gives
 * unlabelled boxes accessible names. The data exchange binds the two heading controls, so it must
 * have run before ShowProduct uses them. Label matching works on the dialog template's
 * coordinates, not on the live windows.
 */
#include "applet/ProductDialog.h"

#include <cstdlib>
#include <cstring>

#include "applet/StickbayApp.h"
#include "applet/resources/AppletResources.h"
#include "applet/resources/ResourceIds.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"

namespace {
// A label belongs to the box when it starts a little to its right on the same row.
constexpr int kLabelReach = 50;
constexpr int kRowSlack = 3;

// Accepts only left-aligned statics with text, which leaves out icons, frames and centred text.
bool IsLabel(const DialogControl& control) {
    return std::strcmp(control.className, "Static") == 0 && control.text[0] != '\0' &&
           (control.style & SS_TYPEMASK) == SS_LEFT;
}
}  // namespace

BEGIN_MESSAGE_MAP(CProductDialog, CDialog)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CProductDialog::CProductDialog(UINT id, CWnd* parent, std::string name)
    : CDialog(id, parent, &AppletResourceModule()),
      productName(std::move(name)),
      deviceIcon(ModelSettings{Deliverable::Applet, &theApp.typeList}) {}

void CProductDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PRODUCT_NAME, productNameText);
    DDX_Control(dx, IDC_DEVICE_ICON, deviceIcon);
}

void CProductDialog::ShowProduct() {
    // The font is a member because the control goes on using it after this method returns;
    // OnDestroy deletes it.
    titleFont.CreateFont(16, 8, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET,
                         OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                         DEFAULT_PITCH | FF_SWISS, "MS Sans Serif");
    productNameText.SetFont(&titleFont, TRUE);
    productNameText.SetWindowText(productName.c_str());
    deviceIcon.SetIconByName(productName);
    SetAccessibleName(deviceIcon, "Controller icon");
}

void CProductDialog::NameBoxesByLabels() {
    const DialogTemplate* dialog = FindDialogTemplate(templateId, Resources());
    if (dialog == nullptr) {
        return;
    }
    const DialogControl* begin = dialog->controls;
    const DialogControl* end = begin + dialog->controlCount;
    for (const DialogControl* box = begin; box != end; ++box) {
        // Buttons with their own text already have a name.
        if (std::strcmp(box->className, "Button") != 0 || box->text[0] != '\0') {
            continue;
        }
        const DialogControl* label = nullptr;
        for (const DialogControl* other = begin; other != end; ++other) {
            // The nearest label wins. For a box at 10,20, labels at 24,22 and 40,20 both qualify,
            // being 14 and 30 to the right and at most 3 off the row; the one at 24 is taken.
            const int right = other->x - box->x;
            if (IsLabel(*other) && right > 0 && right <= kLabelReach &&
                std::abs(other->y - box->y) <= kRowSlack &&
                (label == nullptr || other->x < label->x)) {
                label = other;
            }
        }
        CWnd* control = GetDlgItem(box->id);
        if (label != nullptr && control != nullptr) {
            SetAccessibleName(*control, label->text);
        }
    }
}

void CProductDialog::OnDestroy() {
    CDialog::OnDestroy();
    titleFont.DeleteObject();
}
