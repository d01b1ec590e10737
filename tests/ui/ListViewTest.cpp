// The report list view: rows and images, item state, hit testing, and the notifications and
// tooltip requests its dialog receives.

#include <cstring>
#include <vector>

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QToolTip>
#include <QTreeView>

#include "platform/ui/DataExchange.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/QtInterop.h"
#include "platform/ui/WindowApi.h"
#include "platform/ui/testing/UiTest.h"
#include "tests/ui/TestResources.h"

namespace {

// Drives a report list inside a modal dialog that records what the list tells it. OnInitDialog
// fills two rows under three columns of fixed width, and the message map routes the list's
// notifications to handlers that append to public vectors. Each test passes RunModal a function
// that works on the live dialog, compares those vectors with what it did, and finishes with
// EndDialog so that the modal run returns.
class ListDialog : public CDialog {
public:
    ListDialog() : CDialog(kListDialog, nullptr, TestResources()) {}
    CListCtrl list;
    CImageList images;
    std::vector<int> clicked;
    std::vector<NMLISTVIEW> changes;
    std::vector<int> toolTipRequests;

    BOOL OnInitDialog() override {
        // The base call comes first because it runs the data exchange, and DoDataExchange is what
        // attaches list to the kList control. Inserting columns before that would act on a list
        // with no window.
        CDialog::OnInitDialog();
        EnableToolTips(TRUE);
        list.InsertColumn(0, "Controller", LVCFMT_LEFT);
        list.InsertColumn(1, "ID", LVCFMT_LEFT);
        list.InsertColumn(2, "Status", LVCFMT_LEFT);
        images.Create(16, 16, ILC_COLOR, 0, 1);
        // Images are numbered in the order they are added: red is 0 and blue is 1. InsertItem
        // below passes the row number as the image index, so the Gamepad row shows image 1.
        for (Qt::GlobalColor colour : {Qt::red, Qt::blue}) {
            QPixmap pixmap(16, 16);
            pixmap.fill(colour);
            const HICON icon = CreateIconHandle(QIcon(pixmap));
            images.Add(icon);
            DestroyIcon(icon);
        }
        list.SetImageList(&images, LVSIL_SMALL);
        const char* rows[][3] = {{"Joystick", "1", "OK"}, {"Gamepad", "3", "Unplugged"}};
        for (int row = 0; row < 2; ++row) {
            list.InsertItem(row, rows[row][0], row);
            list.SetItemText(row, 1, rows[row][1]);
            list.SetItemText(row, 2, rows[row][2]);
        }
        // The hit tests depend on the first width: a point 60 pixels into a row must still lie in
        // column 0, which ends at 140.
        list.SetColumnWidth(0, 140);
        list.SetColumnWidth(1, 30);
        list.SetColumnWidth(2, 90);
        return TRUE;
    }
    void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, kList, list); }

protected:
    void OnClickList(NMHDR* header, LRESULT* /*result*/) {
        clicked.push_back(reinterpret_cast<NMITEMACTIVATE*>(header)->iItem);
    }
    void OnItemChanged(NMHDR* header, LRESULT* /*result*/) {
        // Stores a copy rather than the pointer, so the tests can read the old and new state after
        // the notification has returned.
        changes.push_back(*reinterpret_cast<NMLISTVIEW*>(header));
    }
    BOOL OnToolTipText(UINT /*id*/, NMHDR* header, LRESULT* /*result*/) {
        auto* request = reinterpret_cast<TOOLTIPTEXTA*>(header);
        // With TTF_IDISHWND set, idFrom holds a window handle instead of a control id, so
        // GetDlgCtrlID can turn it into the id. Without the flag the cast would be meaningless,
        // and FALSE leaves the request unanswered.
        if ((request->uFlags & TTF_IDISHWND) == 0) {
            return FALSE;
        }
        const int control = ::GetDlgCtrlID(reinterpret_cast<HWND>(request->hdr.idFrom));
        toolTipRequests.push_back(control);
        std::strcpy(request->szText, "Click on a controller name to select it");
        return TRUE;
    }

    DECLARE_MESSAGE_MAP()
};

// The tooltip entry uses id 0, not kList, because the request carries the control in idFrom. Its
// EX form lets the handler say whether it dealt with the request.
BEGIN_MESSAGE_MAP(ListDialog, CDialog)
ON_NOTIFY(NM_CLICK, kList, OnClickList)
ON_NOTIFY(LVN_ITEMCHANGED, kList, OnItemChanged)
ON_NOTIFY_EX(TTN_NEEDTEXT, 0, OnToolTipText)
END_MESSAGE_MAP()

class ListViewTest : public UiTest {
protected:
    // Converts from the list widget's coordinates, which GetItemRect uses, to those of the
    // viewport, the inner widget that receives mouse events.
    static QPoint ViewportPoint(CListCtrl& list, POINT point) {
        auto* view = qobject_cast<QAbstractItemView*>(list.GetWidget());
        return view->viewport()->mapFrom(view, QPoint(point.x, point.y));
    }
};

TEST_F(ListViewTest, RowsStateAndHitTesting) {
    ListDialog dialog;
    RunModal(dialog, [&] {
        CListCtrl& list = dialog.list;
        ASSERT_EQ(list.GetItemCount(), 2);
        EXPECT_EQ(list.GetItemText(1, 0), "Gamepad");
        EXPECT_EQ(list.GetItemText(1, 2), "Unplugged");
        // Eight bytes hold seven characters and the terminator, so the nine letters of "Unplugged"
        // are cut to "Unplugg" and the returned length is 7.
        char buffer[8];
        EXPECT_EQ(list.GetItemText(1, 2, buffer, sizeof(buffer)), 7);
        EXPECT_STREQ(buffer, "Unplugg");
        EXPECT_EQ(list.GetItemImage(1), 1);
        EXPECT_EQ(list.GetColumnWidth(0), 140);
        EXPECT_GT(list.GetStringWidth("Joystick"), list.GetStringWidth("Joy"));

        EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), -1);
        // The mask names both bits but the state only one, so row 1 becomes selected and its focus
        // bit is cleared. That is why the combined query returns LVIS_SELECTED alone.
        list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED | LVIS_FOCUSED);
        EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
        EXPECT_EQ(list.GetItemState(1, LVIS_SELECTED | LVIS_FOCUSED), LVIS_SELECTED);
        ASSERT_FALSE(dialog.changes.empty());
        EXPECT_EQ(dialog.changes.back().iItem, 1);
        EXPECT_EQ(dialog.changes.back().uNewState & LVIS_SELECTED, LVIS_SELECTED);
        EXPECT_EQ(dialog.changes.back().uOldState & LVIS_SELECTED, 0u);

        RECT row{};
        ASSERT_TRUE(list.GetItemRect(0, &row, 0));
        UINT flags = 0;
        // An offset of 8 is the middle of the 16-pixel icon, and 60 is past it in the label. The
        // last point is three row heights below row 0; row 1 takes up the first of them, so
        // nothing lies there.
        EXPECT_EQ(list.HitTest(POINT{row.left + 8, (row.top + row.bottom) / 2}, &flags), 0);
        EXPECT_EQ(flags, LVHT_ONITEMICON);
        EXPECT_EQ(list.HitTest(POINT{row.left + 60, (row.top + row.bottom) / 2}, &flags), 0);
        EXPECT_EQ(flags, LVHT_ONITEMLABEL);
        EXPECT_EQ(
            list.HitTest(POINT{row.left + 60, row.bottom + 3 * (row.bottom - row.top)}, &flags),
            -1);
        EXPECT_EQ(flags, LVHT_NOWHERE);
        dialog.EndDialog(IDOK);
    });
}

TEST_F(ListViewTest, ClickReachesTheDialogWithTheRowUnderThePointer) {
    ListDialog dialog;
    RunModal(dialog, [&] {
        RECT row{};
        ASSERT_TRUE(dialog.list.GetItemRect(1, &row, 0));
        auto* view = qobject_cast<QAbstractItemView*>(dialog.list.GetWidget());
        const QPoint at =
            ViewportPoint(dialog.list, POINT{row.left + 60, (row.top + row.bottom) / 2});
        const QPointF global = view->viewport()->mapToGlobal(QPointF(at));
        // Qt expects the buttons still held after the event, so the press reports the left button
        // and the release reports none.
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, QPointF(at), global, Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(view->viewport(), &event);
        }
        EXPECT_EQ(dialog.clicked, std::vector<int>{1});
        EXPECT_EQ(dialog.list.GetNextItem(-1, LVNI_SELECTED), 1)
            << "the list selects the row itself";
        dialog.EndDialog(IDOK);
    });
}

TEST_F(ListViewTest, TooltipTextComesFromTheDialogForTheControlUnderThePointer) {
    ListDialog dialog;
    RunModal(dialog, [&] {
        QWidget* list = dialog.list.GetWidget();
        QHelpEvent event(QEvent::ToolTip, QPoint(5, 5), list->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(list, &event);
        EXPECT_EQ(dialog.toolTipRequests, std::vector<int>{kList});
        EXPECT_EQ(QToolTip::text(), QStringLiteral("Click on a controller name to select it"));
        // The tooltip belongs to the whole application, so it is hidden here rather than left for
        // a later test.
        QToolTip::hideText();
        dialog.EndDialog(IDOK);
    });
}

}  // namespace
