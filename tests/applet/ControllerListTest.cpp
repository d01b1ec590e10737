// The controller list: its rows from the registry, the live status, Delete, the pop-up menu,
// driver announcements, help and tooltips.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <QAbstractItemView>
#include <QAction>
#include <QImage>
#include <QMenu>
#include <QTest>

#include "applet/ControllerListDlg.h"
#include "applet/DeviceSelectionDlg.h"
#include "applet/StickbayApp.h"
#include "applet/resources/AppletResources.h"
#include "applet/resources/ResourceIds.h"
#include "platform/timer/Timer.h"
#include "platform/ui/ResourceImages.h"
#include "tests/applet/AppletFixture.h"

namespace {
// Drives an open controller list and checks how the registry, the joysticks, the poll timer and
// user input reach its rows and buttons. Each test imports its registry text first, because the
// rows are read when the list opens. RunModal then runs a lambda that works on the open list and
// closes it, and checks after that call look at what remains in the registry, in memory or on
// disk. InWindow and InPopupMenu take the handler first and the opening action second, so the
// second lambda starts before the first.
struct ExpectedRow {
    const char* text;
    const char* id;
    const char* status;
    int image;
};

// Helpers that reach the list's controls by resource ID, some as CWnd and some as the Qt widget
// behind it, since mouse and key events need the widget while enabled states are read through
// CWnd.
class ControllerList : public AppletTest {
protected:
    CWnd* Button(CControllerListDlg& list, int id) { return list.GetDlgItem(id); }
    // The cast gives null when the control's widget is not an item view, and RowCentre uses the
    // result without a check, so the list control has to stay backed by a QAbstractItemView.
    QAbstractItemView* ListWidget(CControllerListDlg& list) {
        return qobject_cast<QAbstractItemView*>(ControlWidget(list, IDC_CONTROLLER_LIST));
    }
    // The centre of a row's first cell, in the list's viewport.
    QPoint RowCentre(CControllerListDlg& list, int row) {
        QAbstractItemView* view = ListWidget(list);
        return view->visualRect(view->model()->index(row, 0)).center();
    }
    // Comparing with FALSE turns the BOOL into a bool first, so any nonzero result counts as
    // enabled.
    void ExpectTestAndCalibrate(CControllerListDlg& list, bool enabled) {
        EXPECT_EQ(Button(list, IDC_TEST)->IsWindowEnabled() != FALSE, enabled);
        EXPECT_EQ(Button(list, IDC_CALIBRATE)->IsWindowEnabled() != FALSE, enabled);
    }
    // Creates an icon file below the runtime folder and returns its path for an OEMIcon value.
    // With image set it is a real 16 by 16 picture; without, it is plain text under an image name,
    // so the file exists but cannot be decoded.
    std::string IconFile(const char* name, bool image) {
        const std::filesystem::path file = std::filesystem::path(RuntimeFolder()) / name;
        std::filesystem::create_directories(file.parent_path());
        if (image) {
            QImage picture(16, 16, QImage::Format_ARGB32);
            picture.fill(Qt::magenta);
            EXPECT_TRUE(picture.save(QString::fromStdString(file.string())));
        } else {
            std::ofstream(file) << "not an image";
        }
        return file.string();
    }
};
}  // namespace

TEST_F(ControllerList, RowsImagesAndTheFirstCurrentJoystickComeFromTheRegistry) {
    const std::string good = IconFile("good.png", true);
    const std::string bad = IconFile("bad.png", false);
    // ConfigurationLine takes an index from 0, while the value names written out here count from
    // 1. Index 4 therefore pairs with Joystick5OEMName, and index 9 with Joystick10OEMName. The
    // type 12 records that have such a name point to a vendor key; the others are named by their
    // type or class.
    ImportReg(std::string("REGEDIT4\n\n[") + kOEMKey + "\\AcmeFileIcon]\n" +
              "\"OEMName\"=\"Acme File Icon\"\n\"OEMData\"=hex:10,00,00,00,02,00,00,00\n" +
              R"("OEMIcon"=")" + good + "\"\n\n[" + kOEMKey + "\\BadIcon]\n" +
              "\"OEMName\"=\"Bad Icon Pad\"\n\"OEMData\"=hex:20,00,00,00,04,00,00,00\n" +
              R"("OEMIcon"=")" + bad + "\"\n\n[" + kOEMKey + "\\NoIcon]\n" +
              "\"OEMName\"=\"No Icon Wheel\"\n\"OEMData\"=hex:40,00,00,00,04,00,00,00\n\n[" +
              kDriverKey + "]\n\"Active\"=\"1\"\n\n[" + kDriverKey +
              "\\CurrentJoystickSettings]\n" +
              ConfigurationLine(2, Config(9, JOY_HWS_ISGAMEPAD, 4, JOY_US_PRESENT)) +
              ConfigurationLine(4, Config(12, JOY_HWS_ISYOKE, 2, 6)) +
              "\"Joystick5OEMName\"=\"AcmeFileIcon\"\n" +
              ConfigurationLine(6, Config(12, JOY_HWS_ISGAMEPAD, 4, 6)) +
              "\"Joystick7OEMName\"=\"BadIcon\"\n" +
              ConfigurationLine(9, Config(12, JOY_HWS_ISCARCTRL, 4, 6)) +
              "\"Joystick10OEMName\"=\"NoIcon\"\n" +
              ConfigurationLine(15, Config(5, JOY_HWS_ISYOKE, 2, JOY_US_PRESENT)));
    // Index 2 is the one joystick that answers, so ID 3 is the one row that can show "OK".
    AddJoystick(2);

    CControllerListDlg list(nullptr);
    RunModal(list, [&] {
        // Images 0 to 3 are the classes: here 1 is the yoke, 2 the gamepad and 3 the car
        // controller. AcmeFileIcon takes 4 and BadIcon 5, although the file of the latter is no
        // image. NoIcon names no file and falls back to its class image, 3. That makes 4 + 2 = 6
        // images.
        const ExpectedRow rows[] = {
            {"Gamepad", "3", "OK", 2},
            {"Acme File Icon", "5", "Unplugged", 4},
            {"Bad Icon Pad", "7", "Unplugged", 5},
            {"No Icon Wheel", "10", "Unplugged", 3},
            {"Flight Yoke", "16", "Unplugged", 1},
        };
        // The assertion leaves this lambda on a mismatch, so the loop below does not read rows
        // that are not there.
        ASSERT_EQ(list.controllerList.GetItemCount(), static_cast<int>(std::size(rows)));
        for (int row = 0; row < static_cast<int>(std::size(rows)); ++row) {
            SCOPED_TRACE(row);
            EXPECT_EQ(list.controllerList.GetItemText(row, 0), rows[row].text);
            EXPECT_EQ(list.controllerList.GetItemText(row, 1), rows[row].id);
            EXPECT_EQ(list.controllerList.GetItemText(row, 2), rows[row].status);
            EXPECT_EQ(list.controllerList.GetItemImage(row), rows[row].image);
        }
        // Four class images, then one per vendor type with an icon file.
        EXPECT_EQ(list.imageList.GetImageCount(), 6);
        EXPECT_EQ(list.controllerList.GetColumnWidth(0), 240);
        EXPECT_EQ(list.controllerList.GetColumnWidth(1), 30);
        EXPECT_EQ(list.controllerList.GetColumnWidth(2), 90);

        // ID 1 has no controller: the first row, ID 3, is current.
        EXPECT_EQ(list.selectedJoystick, 2);
        EXPECT_EQ(list.productName, "4-button gamepad");
        EXPECT_EQ(list.controllerList.GetNextItem(-1, LVNI_SELECTED), 0);
        EXPECT_EQ(list.deviceIcon.GetIcon(), LoadIconA(&AppletResourceModule(), IDI_GAMEPAD));
        ExpectTestAndCalibrate(list, true);

        // A click on a row of a joystick that does not answer makes it current.
        QTest::mouseClick(ListWidget(list)->viewport(), Qt::LeftButton, {}, RowCentre(list, 2));
        ProcessEvents();
        EXPECT_EQ(list.selectedJoystick, 6);
        // Its icon file yields no icon: the class icon of its flags.
        EXPECT_EQ(list.deviceIcon.GetIcon(), LoadIconA(&AppletResourceModule(), IDI_GAMEPAD));
        ExpectTestAndCalibrate(list, false);
        Click(list, IDOK);
    });
}

TEST_F(ControllerList, UnpluggingTheCurrentJoystickShowsWithinOnePoll) {
    ImportReg(DemoRegistry());
    AddJoystick(0);
    AddJoystick(2);
    // Set before the list opens, so that its poll runs on the clock that AdvanceTime moves and the
    // test does not depend on real time.
    UseManualClock();
    CControllerListDlg list(nullptr);
    RunModal(list, [&] {
        ASSERT_EQ(list.controllerList.GetItemCount(), 2);
        EXPECT_EQ(list.controllerList.GetItemText(0, 2), "OK");
        ExpectTestAndCalibrate(list, true);

        // The status may change only through a poll, so the clock has to move on before the row is
        // read.
        SetPlugged(0, false);
        AdvanceTime(1000);
        EXPECT_EQ(list.controllerList.GetItemText(0, 2), "Unplugged");
        EXPECT_EQ(list.controllerList.GetItemText(1, 2), "OK");
        // The two buttons follow the current joystick alone: ID 3 in the second row still answers,
        // yet they are grey because ID 1 is current.
        ExpectTestAndCalibrate(list, false);

        SetPlugged(0, true);
        AdvanceTime(1000);
        EXPECT_EQ(list.controllerList.GetItemText(0, 2), "OK");
        // Plugging in again restores row and buttons without a new selection, so losing the
        // joystick did not change which one is current.
        ExpectTestAndCalibrate(list, true);
        Click(list, IDOK);
    });
}

TEST_F(ControllerList, ClosingStopsThePollAndEndsTheTimerPeriodExactlyOnce) {
    ImportReg(DemoRegistry());
    AddJoystick(0);
    UseManualClock();
    ASSERT_EQ(timeBeginPeriod(1), TIMERR_NOERROR);  // the test's own, ended below
    {
        // The inner scope destroys the dialog before the clock moves on. A timer that was still
        // running would then fire for an object that no longer exists.
        CControllerListDlg list(nullptr);
        RunModal(list, [&] {
            EXPECT_NE(list.statusTimer.TimerId(), 0u);
            EXPECT_EQ(list.pollingEnabled, 1);
            PressKey(list.GetWidget(), Qt::Key_Escape);
        });
        // The dialog object outlives its window, so its members can still be read here. Both must
        // be reset by the closing itself, not by the destructor.
        EXPECT_EQ(list.statusTimer.TimerId(), 0u);
        EXPECT_EQ(list.pollingEnabled, 0);
    }
    // A tick after closing finds nothing to post to and changes nothing.
    SetPlugged(0, false);
    AdvanceTime(2000);
    // Begin and end calls for a period are counted. The test's own call makes 1, the open list 2,
    // its closing 1 again, and this call 0, so the next one must be refused. If the list ended its
    // period twice, this call would fail; if it never ended it, the next one would succeed.
    EXPECT_EQ(timeEndPeriod(1), TIMERR_NOERROR) << "the list ended the test's period too";
    EXPECT_EQ(timeEndPeriod(1), TIMERR_NOCANDO) << "the list left its period begun";
}

TEST_F(ControllerList, KeyboardReachesDeviceSelectionAndClosesBothWindows) {
    ImportReg(DemoRegistry());
    CControllerListDlg list(nullptr);
    const INT_PTR result = RunModal(list, [&] {
        InWindow(
            "Device Selection",
            [&](CWnd& window) {
                // FromHandlePermanent gives back the dialog object already attached to the window,
                // and the cast opens up its members, such as joystickIndex. A window of another
                // class gives null and stops the handler.
                auto* dialog =
                    dynamic_cast<CDeviceSelectionDlg*>(CWnd::FromHandlePermanent(window));
                ASSERT_NE(dialog, nullptr);
                QWidget* first = ControlWidget(*dialog, idButtonIds[0]);
                // Key events act on the focused button, and Qt gives focus only inside the active
                // window. Activation may take a few rounds of the event loop, hence the wait
                // below.
                dialog->GetWidget()->activateWindow();
                first->setFocus();
                ASSERT_TRUE(WaitFor([&] { return first->hasFocus(); }));
                // The dialog opens on ID 1, so one step to the right checks the button of ID 2,
                // which is index 1.
                PressKey(first, Qt::Key_Right);
                EXPECT_EQ(dialog->IsDlgButtonChecked(idButtonIds[1]), 1u);
                EXPECT_EQ(dialog->joystickIndex, 1);
                PressKey(dialog->GetWidget(), Qt::Key_Escape);
            },
            [&] { PressKey(list.GetWidget(), Qt::Key_D, Qt::AltModifier); });
        // The Escape inside the handler closed Device Selection alone. This second one closes the
        // list and gives the IDCANCEL checked below.
        PressKey(list.GetWidget(), Qt::Key_Escape);
    });
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(ControllerList, DeleteClearsTheCurrentJoystickAndSelectsTheFirstRemainingRow) {
    ImportReg(DemoRegistry());
    const std::string before = Export(std::string(kDriverKey) + "\\CurrentJoystickSettings");
    // Makes sure there is a record to delete; otherwise the zeros expected at the end would prove
    // nothing.
    ASSERT_NE(before.find("Joystick1Configuration"), std::string::npos);
    CControllerListDlg list(nullptr);
    RunModal(list, [&] {
        ASSERT_EQ(list.selectedJoystick, 0);
        // The key goes to the list widget, not to the dialog, because Delete is a command of the
        // list. It acts on the current joystick, index 0.
        PressKey(ListWidget(list), Qt::Key_Delete);
        ProcessEvents();
        ASSERT_EQ(list.controllerList.GetItemCount(), 1);
        // Row 0 now holds ID 3, which moved up when ID 1 left the list, and the selection follows
        // it to index 2.
        EXPECT_EQ(list.controllerList.GetItemText(0, 1), "3");
        EXPECT_EQ(list.selectedJoystick, 2);
        Click(list, IDOK);
    });
    const JOYREGHWCONFIG stored = StoredConfig(0);
    const JOYREGHWCONFIG zero{};
    // Compares the whole structure, so calibration, flags and usage must be zero too, not just the
    // type.
    EXPECT_EQ(std::memcmp(&stored, &zero, sizeof(zero)), 0);
    EXPECT_EQ(StoredConfig(2).dwType, 9u) << "only the current joystick is cleared";
}

TEST_F(ControllerList, PopUpMenuOnRowsOnlyWithTestAndCalibrateGreyedForAJoystickThatDoesNotAnswer) {
    ImportReg(DemoRegistry());
    // Only ID 3 answers. Row 0 therefore gives the menu with greyed commands and row 1 the one
    // with enabled commands.
    AddJoystick(2);
    CControllerListDlg list(nullptr);
    RunModal(list, [&] {
        QWidget* viewport = ListWidget(list)->viewport();
        EXPECT_FALSE(ShowsMenu([&] {
            // Two rows fill only the top of the list, so a point 3 pixels above the bottom edge of
            // the viewport lies on no row.
            QTest::mouseClick(viewport, Qt::RightButton, {}, QPoint(5, viewport->height() - 3));
        })) << "below the rows";

        InPopupMenu(
            [&](QMenu& menu) {
                EXPECT_TRUE(MenuAction(menu, "&More Info")->isEnabled());
                EXPECT_TRUE(MenuAction(menu, "&Properties")->isEnabled());
                EXPECT_FALSE(MenuAction(menu, "&Test")->isEnabled());
                EXPECT_FALSE(MenuAction(menu, "&Calibrate")->isEnabled());
                // Closing the menu without a choice keeps any command from running, so the list
                // stays open for the next click.
                menu.close();
            },
            [&] { QTest::mouseClick(viewport, Qt::RightButton, {}, RowCentre(list, 0)); });
        EXPECT_EQ(list.selectedJoystick, 0);

        InPopupMenu(
            [&](QMenu& menu) {
                EXPECT_TRUE(MenuAction(menu, "&Test")->isEnabled());
                menu.close();
            },
            [&] { QTest::mouseClick(viewport, Qt::RightButton, {}, RowCentre(list, 1)); });
        // The right click itself moved the current joystick from index 0 to 2, so the enabled
        // state seen in the menu belongs to the row under the pointer.
        EXPECT_EQ(list.selectedJoystick, 2);
        Click(list, IDOK);
    });
}

TEST_F(ControllerList, TheListsMenuKeysReachEveryCommandWithoutAMouse) {
    ImportReg(DemoRegistry());
    CControllerListDlg list(nullptr);
    RunModal(list, [&] {
        QWidget* view = ListWidget(list);
        view->setFocus();
        // The casts turn the Qt enumerators into plain integers, so the same value serves the
        // loop, the trace and PressKey.
        for (int key : {static_cast<int>(Qt::Key_Menu), static_cast<int>(Qt::Key_F10)}) {
            SCOPED_TRACE(key);
            // Shift+F10 is the usual substitute for the Menu key, which needs no modifier.
            const int modifiers = key == Qt::Key_F10 ? static_cast<int>(Qt::ShiftModifier) : 0;
            // The menu's mnemonic D chooses Device Selection, which opens on the current ID.
            InWindow(
                "Device Selection",
                [&](CWnd& window) {
                    auto* dialog =
                        dynamic_cast<CDeviceSelectionDlg*>(CWnd::FromHandlePermanent(window));
                    ASSERT_NE(dialog, nullptr);
                    EXPECT_EQ(dialog->joystickIndex, 0);
                    PressKey(dialog->GetWidget(), Qt::Key_Escape);
                },
                [&] {
                    // Three steps are nested here: the key press opens the menu, D chooses in it,
                    // and the outer InWindow then handles the dialog which that choice opens.
                    InPopupMenu([&](QMenu& menu) { QTest::keyClick(&menu, Qt::Key_D); },
                                [&] { PressKey(view, key, modifiers); });
                });
        }
        EXPECT_FALSE(ShowsMenu([&] { PressKey(view, Qt::Key_F10); })) << "F10 alone";
        Click(list, IDOK);
    });
}

TEST_F(ControllerList, AnAnnouncementFromAnotherProcessReloadsTheListBehindDeviceSelection) {
    ImportReg(DemoRegistry());
    CControllerListDlg list(nullptr);
    RunModal(list, [&] {
        ASSERT_EQ(list.controllerList.GetItemCount(), 2);
        InDeviceSelection(list, [&](CDeviceSelectionDlg& dialog) {
            // Writing the registry alone does not tell the open list anything. The new record has
            // index 5 and so appears as ID 6 once the list reloads.
            ImportReg(std::string("REGEDIT4\n\n[") + kDriverKey + "\\CurrentJoystickSettings]\n" +
                      ConfigurationLine(5, Config(9, JOY_HWS_ISGAMEPAD, 4, JOY_US_PRESENT)));
            // Runs the simulator's command as a process of its own and waits for its exit code 0.
            // The announcement then reaches this process through its event loop, so the row count
            // has to be waited for.
            ASSERT_EQ(std::system((std::string(JOYSIM_PATH) + " notify").c_str()), 0);
            EXPECT_TRUE(WaitFor([&] { return list.controllerList.GetItemCount() == 3; }));
            // Checked while Device Selection is still open, which shows that a modal dialog on top
            // does not hold the reload back.
            EXPECT_EQ(theApp.workingContext[5].config.dwType, 9u);
            Click(dialog, IDCANCEL);
        });
        // Cancelling Device Selection must not undo the reload: the two demo rows stay, with the
        // new one third.
        ASSERT_EQ(list.controllerList.GetItemCount(), 3);
        EXPECT_EQ(list.controllerList.GetItemText(2, 1), "6");
        Click(list, IDOK);
    });
}

TEST_F(ControllerList, HelpOpensForTheListedControlsFromF1AndTheHelpCommand) {
    ImportReg(DemoRegistry());
    const std::filesystem::path folder = std::filesystem::path(RuntimeFolder()) / "help";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "bc.html") << "<html></html>";
    const std::filesystem::path opened = folder / "opened.txt";
    const std::filesystem::path opener = folder / "opener.sh";
    std::ofstream(opener) << "#!/bin/sh\necho \"$1\" >> '" << opened.string() << "'\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    ::setenv("BRINDLECRAFT_HELP_OPENER", opener.c_str(), 1);
    // The configured name ends in .hlp, while the page that gets opened is the bc.html beside it,
    // which was created above.
    theApp.helpFile = (folder / "bc.hlp").string();

    // Counts the openings so far and checks the page of each. Before the first one the file does
    // not exist, reading fails at once and the count is 0.
    const auto lines = [&] {
        std::ifstream in(opened);
        int count = 0;
        for (std::string line; std::getline(in, line);) {
            EXPECT_NE(line.find("bc.html"), std::string::npos) << line;
            ++count;
        }
        return count;
    };
    CControllerListDlg list(nullptr);
    RunModal(list, [&] {
        QWidget* close = ControlWidget(list, IDOK);
        close->setFocus();
        // Close has the focus first, and its F1 must add no line, so the count is still expected
        // to be 1 after the second F1.
        PressKey(close, Qt::Key_F1);
        QWidget* test = ControlWidget(list, IDC_DEVICE_SELECTION);
        test->setFocus();
        PressKey(test, Qt::Key_F1);
        EXPECT_TRUE(WaitFor([&] { return lines() == 1; }));
        // Sends the help command straight to the dialog, with no control's focus involved.
        list.SendMessage(WM_COMMAND, MAKEWPARAM(ID_HELP, 0), 0);
        EXPECT_TRUE(WaitFor([&] { return lines() == 2; }));
        Click(list, IDOK);
    });
    // Counted again after closing, so a line that arrived late from the F1 on Close would show up
    // as a third one.
    EXPECT_EQ(lines(), 2) << "Close has no help of its own";
    ::unsetenv("BRINDLECRAFT_HELP_OPENER");
}

TEST_F(ControllerList, TooltipsNameWhatEachControlDoes) {
    ImportReg(DemoRegistry());
    CControllerListDlg list(nullptr);
    RunModal(list, [&] {
        const std::pair<int, const char*> tips[] = {
            {IDC_DEVICE_ICON, "Click to see the device properties"},
            {IDC_CALIBRATE, "Click to calibrate the selected device"},
            {IDC_TEST, "Click to test the selected device"},
            {IDC_DEVICE_SELECTION, "Click to select a new device"},
            {IDC_CONTROLLER_LIST, "Click on a controller name to select it"},
            {IDC_ABOUT_BANNER, "Click to see the About dialog"},
            {IDOK, ""},
        };
        for (const auto& [id, text] : tips) {
            SCOPED_TRACE(id);
            // Asks for the text the way a tooltip control does, so nothing has to hover. With
            // TTF_IDISHWND the idFrom field holds a window handle, not a control ID. The request
            // starts zeroed, so a control without a tip leaves both text fields empty, as IDOK
            // must.
            TOOLTIPTEXTA request{};
            request.hdr.code = TTN_NEEDTEXT;
            request.hdr.idFrom = reinterpret_cast<UINT_PTR>(list.GetDlgItem(id)->m_hWnd);
            request.uFlags = TTF_IDISHWND;
            list.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&request));
            // The answer may come as a pointer or in the built-in buffer, so the buffer is read
            // only when the pointer is null.
            EXPECT_STREQ(request.lpszText != nullptr ? request.lpszText : request.szText, text);
        }
        Click(list, IDOK);
    });
}

TEST_F(ControllerList, EveryControlOfTheListAndOfDeviceSelectionHasAnAccessibleName) {
    ImportReg(DemoRegistry());
    // Takes a plain CWnd so that the same check serves the list and the dialog opened from it.
    const auto expectNamed = [](CWnd& window) {
        for (QWidget* child :
             window.GetWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Only children whose object name starts with "id:" are checked; other direct child
            // widgets may stay unnamed. The failure message prints that object name to identify
            // the control.
            if (child->objectName().startsWith(QStringLiteral("id:"))) {
                EXPECT_FALSE(child->accessibleName().isEmpty())
                    << child->objectName().toStdString();
            }
        }
    };
    CControllerListDlg list(nullptr);
    RunModal(list, [&] {
        expectNamed(list);
        InDeviceSelection(list, [&](CDeviceSelectionDlg& dialog) {
            expectNamed(dialog);
            Click(dialog, IDCANCEL);
        });
        Click(list, IDOK);
    });
}
