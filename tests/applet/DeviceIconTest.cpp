// The device icon by display name: vendor types first, by their icon file or class flags.

#include <gtest/gtest.h>

#include <filesystem>

#include <QImage>

#include "applet/ControllerListDlg.h"
#include "applet/resources/AppletResources.h"
#include "applet/resources/ResourceIds.h"
#include "platform/ui/ResourceImages.h"
#include "tests/applet/AppletFixture.h"

namespace {
// Checks which icon the list's device icon control chooses for a display name. Vendor types and
// one icon file are written to the registry first, because the control is used inside an open list
// that has loaded them. Names are then set one after another, and the resulting icon handle is
// compared with those of the class icons.
class DeviceIcon : public AppletTest {};
}  // namespace

TEST_F(DeviceIcon, VendorTypesComeFirstThenThePredefinedNames) {
    const std::filesystem::path file = std::filesystem::path(RuntimeFolder()) / "pad.png";
    std::filesystem::create_directories(file.parent_path());
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::cyan);
    // Asserted, because without a readable picture the "With File" type would have no icon of its
    // own to show.
    ASSERT_TRUE(picture.save(QString::fromStdString(file.string())));
    ImportReg(std::string("REGEDIT4\n\n[") + kOEMKey +
              "\\Impostor]\n\"OEMName\"=\"4-button gamepad\"\n"
              "\"OEMData\"=hex:10,00,00,00,04,00,00,00\n\n[" +
              kOEMKey +
              "\\Combo]\n\"OEMName\"=\"Combo\"\n\"OEMData\"=hex:60,00,00,00,04,00,00,00\n\n[" +
              kOEMKey + "\\WithFile]\n\"OEMName\"=\"With File\"\n\"OEMIcon\"=\"" + file.string() +
              "\"\n\"OEMData\"=hex:40,00,00,00,04,00,00,00\n");
    CControllerListDlg list(nullptr);
    RunModal(list, [&] {
        const std::pair<const char*, UINT> cases[] = {
            {"4-button gamepad", IDI_FLIGHT_YOKE},  // the vendor's flags, not the predefined type
            {"Combo", IDI_GAMEPAD},                 // gamepad before car controller
            {"combo", IDI_JOYSTICK},                // letter case counts
            {"None", IDI_JOYSTICK},
            {"Custom type", IDI_JOYSTICK},
            {"2-button gamepad", IDI_GAMEPAD},
            {"2-button flight yoke w/throttle", IDI_FLIGHT_YOKE},
            {"4-button flight yoke", IDI_FLIGHT_YOKE},
            {"3-axis, 4-button joystick", IDI_JOYSTICK},
            {"Anything else", IDI_JOYSTICK},
        };
        for (const auto& [name, icon] : cases) {
            list.deviceIcon.SetIconByName(name);
            // Handles can be compared because loading the same icon resource again gives the same
            // handle.
            EXPECT_EQ(list.deviceIcon.GetIcon(), LoadIconA(&AppletResourceModule(), icon)) << name;
        }
        // This type has both an icon file and class data. The file must win, so the icon exists
        // but equals none of the four class icons.
        list.deviceIcon.SetIconByName("With File");
        const HICON shown = list.deviceIcon.GetIcon();
        EXPECT_NE(shown, nullptr);
        for (UINT classIcon : {IDI_JOYSTICK, IDI_FLIGHT_YOKE, IDI_GAMEPAD, IDI_CAR_CONTROLLER}) {
            EXPECT_NE(shown, LoadIconA(&AppletResourceModule(), classIcon));
        }
        Click(list, IDOK);
    });
}
