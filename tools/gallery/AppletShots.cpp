#include "tools/gallery/AppletShots.h"

#include <QMenu>

#include "applet/ControllerListDlg.h"
#include "applet/DeviceSelectionDlg.h"
#include "applet/resources/ResourceIds.h"
#include "tools/gallery/GalleryScene.h"

namespace {
using Capture = std::function<void()>;

// The controller list up, with `step` run in its modal loop; `step` must leave it open.
void WithControllerList(const std::function<void(CControllerListDlg&)>& step) {
    CControllerListDlg list(nullptr);
    Later([&] {
        step(list);
        list.EndDialog(IDOK);
    });
    list.DoModal();
}

void ControllerList(const Capture& capture) {
    WithControllerList([&](CControllerListDlg&) { capture(); });
}

void ControllerMenu(const Capture& capture) {
    WithControllerList([&](CControllerListDlg& list) {
        WhenMenu([&](QMenu& menu) {
            capture();
            menu.close();
        });
        RECT row{};
        list.controllerList.GetItemRect(0, &row, 0);
        POINT at{row.left + 60, row.bottom};
        list.controllerList.ClientToScreen(&at);
        list.ShowContextMenu(CPoint(at.x, at.y));
    });
}

void DeviceSelection(const Capture& capture) {
    WithControllerList([&](CControllerListDlg& list) {
        WhenWindow("Device Selection", [&](CWnd& dialog) {
            capture();
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        });
        list.RunDeviceSelection();
    });
}

void AboutBox(const Capture& capture) {
    WithControllerList([&](CControllerListDlg& list) {
        WhenWindow("About Stickbay", [&](CWnd& about) {
            capture();
            about.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        });
        list.ShowAboutBox();
    });
}
}  // namespace

const std::vector<GalleryShot>& AppletShots() {
    static const std::vector<GalleryShot> shots = {
        {"controller-list", "The controller list with the demo controllers", ControllerList},
        {"controller-menu", "The pop-up menu of a row", ControllerMenu},
        {"device-selection", "Device Selection over the controller list", DeviceSelection},
        {"about-box", "The About box", AboutBox},
    };
    return shots;
}
