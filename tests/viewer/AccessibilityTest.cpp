// What a screen reader finds in the viewer's frame: a name for every control of each pane,
// the tree's and tables' items, and the keys that move between them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "ViewerFixture.h"
#include "shared/testpanel/TestPanelIds.h"
#include "viewer/JoyTableView.h"
#include "viewer/PadscopeApp.h"
#include "viewer/TestView.h"
#include "viewer/resources/ResourceIds.h"

namespace {
// Reads the viewer through Qt's accessibility interfaces and compares the answers with expected
// names and with the controls' own contents. One test walks the tree by key through six kinds of
// entry; at each it looks for unnamed widgets, checks names and table cells, and jumps to the pane
// and back with F6. The other presses Tab from the tree until the focus returns, compares the
// widgets visited with an expected list, then repeats the round backwards. Both activate the frame
// first, because focus checks need an active window.
std::string ReaderName(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible != nullptr ? accessible->text(QAccessible::Name).toStdString() : "";
}

// An object name beginning with "id:" tells the framework's controls from the helper widgets Qt
// creates inside its own.
bool IsControl(const QWidget* widget) {
    return widget->objectName().startsWith(QStringLiteral("id:"));
}

// The visible widgets a screen reader would announce without a name: those that take the
// focus, and the framework's controls that hold no others (texts, pictures, boxes, canvases).
std::vector<std::string> Unnamed(QWidget* frame) {
    std::vector<std::string> unnamed;
    for (QWidget* widget : frame->findChildren<QWidget*>()) {
        if (!widget->isVisible()) {
            continue;
        }
        bool container = false;
        // findChildren looks at every depth, so a single control anywhere below makes this widget
        // a container. A container is then reported only if it takes the focus itself.
        for (const QWidget* child : widget->findChildren<QWidget*>()) {
            container = container || IsControl(child);
        }
        const bool shown = IsControl(widget) && !container;
        // Anything that can take the focus needs a name, Qt's own widgets included; a control that
        // cannot take it counts only when it holds no other control.
        if ((widget->focusPolicy() != Qt::NoFocus || shown) && ReaderName(widget).empty()) {
            // With no accessible name to print, class and object name are what identifies the
            // widget in the failure message.
            unnamed.push_back(std::string(widget->metaObject()->className()) + " " +
                              widget->objectName().toStdString());
        }
    }
    return unnamed;
}

// The texts of an item view's cells as accessibility hands them out, row by row.
std::vector<std::vector<std::string>> AccessibleCells(QWidget* view) {
    std::vector<std::vector<std::string>> rows;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(view);
    QAccessibleTableInterface* table =
        accessible != nullptr ? accessible->tableInterface() : nullptr;
    // No table interface gives no rows, which the callers' comparison with a non-empty list
    // reports as a mismatch.
    if (table == nullptr) {
        return rows;
    }
    for (int row = 0; row < table->rowCount(); ++row) {
        std::vector<std::string>& cells = rows.emplace_back();
        for (int column = 0; column < table->columnCount(); ++column) {
            QAccessibleInterface* cell = table->cellAt(row, column);
            // The placeholder keeps the row at its full length, so a missing cell shows up at its
            // own column.
            cells.push_back(cell != nullptr ? cell->text(QAccessible::Name).toStdString() : "?");
        }
    }
    return rows;
}

// Reads the rows straight from the list control, past accessibility, as the expected value for
// AccessibleCells. It takes three columns, so a table exposing more or fewer would give rows of
// another length and fail the comparison.
std::vector<std::vector<std::string>> ListCells(CJoyTableView& view) {
    CListCtrl& list = view.GetListCtrl();
    std::vector<std::vector<std::string>> rows(static_cast<std::size_t>(list.GetItemCount()));
    for (int row = 0; row < list.GetItemCount(); ++row) {
        for (int column = 0; column < 3; ++column) {
            rows[static_cast<std::size_t>(row)].push_back(list.GetItemText(row, column));
        }
    }
    return rows;
}

// Tells where an expected name's id is looked up: in the right pane itself, in the test dialog
// inside a CTestView pane, or in one of the frame's two bars.
enum class Where { Pane, Panel, FlagsBar, ConfigBar };

struct Name {
    Where where;
    int id;  // 0: the window itself
    std::string name;
};

TEST_F(ViewerTest, WalkingTheTreeByKeyFindsEveryPaneNamedWithItsItemsExposed) {
    UseManualClock();
    QWidget* frame = Frame().GetWidget();
    frame->activateWindow();
    // Until the window is active, QApplication::focusWidget() can be null and the focus checks
    // below would fail for the wrong reason.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    QWidget* tree = Tree().GetWidget();
    tree->setFocus();
    ProcessEvents();

    EXPECT_EQ(ReaderName(tree), "Input Devices");
    // The tree shows no header; the one its widget keeps hidden announces no column name.
    QAccessibleInterface* treeAccessible = QAccessible::queryAccessibleInterface(tree);
    ASSERT_NE(treeAccessible, nullptr);
    for (int i = 0; i < treeAccessible->childCount(); ++i) {
        QAccessibleInterface* child = treeAccessible->child(i);
        ASSERT_NE(child, nullptr);
        if (child->role() == QAccessible::ColumnHeader) {
            EXPECT_TRUE(child->state().invisible);
            EXPECT_EQ(child->text(QAccessible::Name).toStdString(), "");
        }
    }
    // Eighteen rows of one column: the root, "Devices" and sixteen joysticks. The records under a
    // joystick are not among them, since every joystick is still collapsed here.
    std::vector<std::vector<std::string>> entries = {{"Input Devices"}, {"Devices"}};
    for (int joystick = 0; joystick < 16; ++joystick) {
        entries.push_back({JoystickEntryText(joystick)});
    }
    EXPECT_EQ(AccessibleCells(tree), entries);

    const std::string stick = "[01] 3-axis, 4-button joystick";
    struct Step {
        std::vector<Qt::Key> keys;
        const char* what;
        std::vector<Name> names;
    };
    // The order matters, as each step's keys start from the entry the step before selected. Two
    // Downs lead from the root to the first joystick; Right then opens its branch, and three more
    // Downs visit its capabilities, position and configuration records.
    const std::vector<Step> steps = {
        {{},
         "root",
         {{Where::Pane, 0, "Brindlecraft Game Device Viewer"},
          {Where::Pane, IDC_LOGO, "Brindlecraft logo"}}},
        {{Qt::Key_Down}, "devices", {{Where::Pane, 0, "Devices"}}},
        {{Qt::Key_Down},
         "joystick",
         {{Where::Pane, 0, stick},
          {Where::Panel, IDC_TEST_DEVICE_ICON, "Controller icon"},
          {Where::Panel, IDC_TEST_POV, "POV Control"},
          {Where::Panel, IDC_TEST_BUTTON_FIRST, "Button 1"},
          {Where::Panel, IDC_TEST_BUTTON_FIRST + 7, "Button 8"},
          {Where::Panel, IDC_TEST_NEXT_PAGE, "Next buttons"}}},
        {{Qt::Key_Right, Qt::Key_Down},
         "capabilities",
         {{Where::Pane, 0, stick + ": joyGetDevCaps()"}}},
        {{Qt::Key_Down},
         "position",
         {{Where::Pane, 0, stick + ": joyGetPosEx()"},
          {Where::FlagsBar, 0, "JOYINFOEX FLAGS"},
          {Where::FlagsBar, 1003, "JOY_RETURNALL"},
          {Where::FlagsBar, 1004, "JOY_RETURNALL returned"},
          {Where::FlagsBar, 1054, "JOY_CAL_READVONLY returned"}}},
        {{Qt::Key_Down},
         "configuration",
         {{Where::Pane, 0, stick + ": JOYREGHWCONFIG structure"},
          {Where::ConfigBar, 0, "JOYREGHWCONFIG"},
          {Where::ConfigBar, 1013, "Has Z"},
          {Where::ConfigBar, 1037, "POV calibrated"},
          {Where::ConfigBar, IDC_TYPE_TEXT, "Joystick type"},  // not the type it shows
          {Where::ConfigBar, 1046, "X Source: J1 X"},
          {Where::ConfigBar, 1070, "R Source: J2 Y"}}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        for (Qt::Key key : step.keys) {
            QTest::keyClick(tree, key);
            ProcessEvents();
        }
        // Fetched anew at each step, because another entry can bring another kind of pane.
        CWnd* pane = RightPane();
        ASSERT_NE(pane, nullptr);
        EXPECT_THAT(Unnamed(frame), ::testing::IsEmpty());
        for (const Name& expected : step.names) {
            CWnd* window = expected.where == Where::Pane        ? pane
                           : expected.where == Where::FlagsBar  ? &Frame().flagsBar
                           : expected.where == Where::ConfigBar ? &Frame().configBar
                                                                : nullptr;
            // For a Panel name the window is still null here. It is set only when the pane really
            // is a CTestView, so a wrong pane ends in the failure below.
            if (auto* testView = dynamic_cast<CTestView*>(pane);
                expected.where == Where::Panel && testView != nullptr) {
                window = &testView->testDialog;
            }
            if (window != nullptr && expected.id != 0) {
                window = window->GetDlgItem(expected.id);
            }
            // Adds a failure and goes on, so that one missing window does not hide the results for
            // the other names.
            if (window == nullptr) {
                ADD_FAILURE() << "no window for " << expected.name;
                continue;
            }
            EXPECT_EQ(ReaderName(window->GetWidget()), expected.name);
        }
        if (auto* table = dynamic_cast<CJoyTableView*>(pane)) {
            // Two empty lists would compare equal, so the table must hold rows for the next check
            // to mean anything.
            EXPECT_FALSE(ListCells(*table).empty());
            EXPECT_EQ(AccessibleCells(table->GetWidget()), ListCells(*table));
        }

        // F6 lands in the pane on a named widget; Shift+F6 goes back to the tree.
        QTest::keyClick(tree, Qt::Key_F6);
        ProcessEvents();
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_TRUE(focus == pane->GetWidget() || pane->GetWidget()->isAncestorOf(focus));
        EXPECT_FALSE(ReaderName(focus).empty());
        // Sent to the widget F6 landed on, so the way back starts inside the pane. It also leaves
        // the focus on the tree, where the next step begins.
        QTest::keyClick(focus, Qt::Key_F6, Qt::ShiftModifier);
        ProcessEvents();
        EXPECT_EQ(QApplication::focusWidget(), tree);
    }
}

// The widgets that Tab (or Shift+Tab) visits from `start` until the focus is back there.
std::vector<QWidget*> TabRound(QWidget* start, Qt::Key key) {
    std::vector<QWidget*> visited = {start};
    // The limit turns a focus cycle that never reaches `start` again into a failure instead of an
    // endless loop.
    for (int step = 0; step < 100; ++step) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QApplication::processEvents();
        QWidget* focus = QApplication::focusWidget();
        // The start is not added a second time: a round from the tree to one pane and back gives
        // two widgets. A lost focus ends the round as well, since there is nothing to send the
        // next key to.
        if (focus == start || focus == nullptr) {
            return visited;
        }
        visited.push_back(focus);
    }
    ADD_FAILURE() << "Tab never came back";
    return visited;
}

TEST_F(ViewerTest, TabRunsFromTheTreeThroughThePaneAndTheVisibleBarBackToTheTree) {
    UseManualClock();
    QWidget* frame = Frame().GetWidget();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    QWidget* tree = Tree().GetWidget();
    CTreeCtrl& entries = TreeCtrl();
    // The flags bar's stops are its request boxes, row by row; the configuration bar's
    // indicators only show and take no focus.
    std::vector<int> requestBoxes = {1003, 1005, 1007};
    // The odd ids from 1011 to 1053 are 22 boxes, 25 with the three above. 1009 is left out
    // because it shows the poll error and requests nothing.
    for (int id = 1011; id <= 1053; id += 2) {
        requestBoxes.push_back(id);
    }
    // A joystick with more than eight buttons shows the page buttons under its panel.
    theApp.context[3].config.hws.dwNumButtons = 12;
    struct Case {
        const char* what;
        HTREEITEM item;
        std::vector<int> paneStops;  // 0: the pane's own window, else its panel's controls
        const std::vector<int>* flagsBarStops;
    };
    // A named vector that outlives the cases, since they store its address.
    const std::vector<int> none;
    const std::vector<Case> cases = {
        {"devices", entries.GetChildItem(entries.GetRootItem()), {0}, &none},
        {"position", RecordEntry(2, 1), {0}, &requestBoxes},
        {"configuration", RecordEntry(2, 2), {0}, &none},
        {"joystick", JoystickEntry(3), {0, IDC_TEST_PREV_PAGE, IDC_TEST_NEXT_PAGE}, &none},
        {"root", entries.GetRootItem(), {0}, &none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Select(c.item);
        // Selecting an entry may change the pane, so the focus is set afterwards; every round then
        // starts from the tree.
        tree->setFocus();
        ProcessEvents();
        ASSERT_EQ(QApplication::focusWidget(), tree);
        CWnd* pane = RightPane();
        ASSERT_NE(pane, nullptr);
        const std::vector<QWidget*> forward = TabRound(tree, Qt::Key_Tab);
        std::vector<QWidget*> expected = {tree};
        for (int id : c.paneStops) {
            CWnd* stop = pane;
            // Id 0 keeps the pane's own window as the stop; other ids are looked up in the test
            // dialog, which is where the page buttons live.
            if (auto* testView = dynamic_cast<CTestView*>(pane); testView != nullptr && id != 0) {
                stop = testView->testDialog.GetDlgItem(id);
            }
            ASSERT_NE(stop, nullptr) << id;
            expected.push_back(stop->GetWidget());
        }
        for (int id : *c.flagsBarStops) {
            expected.push_back(Frame().flagsBar.GetDlgItem(id)->GetWidget());
        }
        EXPECT_EQ(forward, expected) << "tree, pane, visible bar, then back to the tree";

        std::vector<QWidget*> backward = TabRound(tree, Qt::Key_Backtab);
        // The backward round also begins with the tree, so only the rest is turned round: tree, c,
        // b, a becomes tree, a, b, c. The list holds at least the start, so begin() + 1 is valid.
        std::reverse(backward.begin() + 1, backward.end());
        EXPECT_EQ(backward, forward) << "Shift+Tab goes the same way back";
    }
}
}  // namespace
