// The list view's widgets: a tree view in report mode, an icon-mode list view otherwise, over
// one item model, and the notifications they send to the parent.

#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QTreeView>

#include "platform/ui/ControlFactory.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/EventRouter.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/ListViewState.h"
#include "platform/ui/QtInterop.h"
#include "platform/ui/WindowTable.h"
#include "platform/ui/WindowWidget.h"

namespace bcui {
namespace {

// Completes the header with the sender's handle and id, sends WM_NOTIFY to the parent and returns
// its answer, or 0 if either widget has no handle. lParam is the header's address, so in the
// larger structures hdr must be the first member for the receiver to cast back.
LRESULT SendNotify(QWidget* list, NMHDR& header) {
    const HWND self = HandleFromWidget(list);
    const HWND parent = HandleFromWidget(list->parentWidget());
    if (self == nullptr || parent == nullptr) {
        return 0;
    }
    header.hwndFrom = self;
    header.idFrom = static_cast<UINT_PTR>(ControlId(list));
    LRESULT result = 0;
    DispatchGuarded(self, [&] {
        result = WindowTable::Instance().Wrapper(parent)->SendMessage(
            WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
    });
    return result;
}

// One filter serves the view, its viewport and the report header, and the watched pointer tells
// them apart. As a child of the view it is destroyed with it. It runs before the watched object
// handles the event, so a LVN_KEYDOWN handler still sees the selection from before an arrow key.
class ListViewEvents : public QObject {
public:
    ListViewEvents(QAbstractItemView* listView, QObject* listHeader)
        : QObject(listView),
          view(listView),
          viewport(listView->viewport()),
          headerView(listHeader) {}

    // Only input events touch the view: others also arrive while it is being destroyed.
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        // Qt delivers the mouse events of a scrolling view to its viewport but key events to the
        // view itself.
        if (watched == viewport &&
            (type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick)) {
            MouseNotification(event);
        } else if (watched == view && type == QEvent::KeyPress) {
            KeyNotification(static_cast<QKeyEvent*>(event));
        } else if (watched == headerView && headerView != nullptr && type == QEvent::ToolTip) {
            // The header has no window of its own: the list asks itself for its tip.
            return RequestToolTip(static_cast<QWidget*>(headerView), HandleFromWidget(view),
                                  static_cast<QHelpEvent*>(event));
        }
        // Not consumed, so the view goes on to do its own selection and scrolling.
        return false;
    }

private:
    QAbstractItemView* view;
    QObject* viewport;
    QObject* headerView;

    void MouseNotification(QEvent* event) {
        UINT code = 0;
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto button = static_cast<QMouseEvent*>(event)->button();
            // Other buttons leave the code at 0 and send nothing. A left double-click yields
            // NM_CLICK, NM_DBLCLK and NM_CLICK, as Qt reports a release after each press.
            code = button == Qt::LeftButton ? NM_CLICK : button == Qt::RightButton ? NM_RCLICK : 0;
        } else if (event->type() == QEvent::MouseButtonDblClick &&
                   static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            code = NM_DBLCLK;
        }
        if (code == 0) {
            return;
        }
        NoteMousePosition(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        // The parent gets the point in view coordinates, the form HitTest takes; indexAt needs it
        // mapped back to the viewport.
        const QPoint inView =
            view->viewport()->mapTo(view, static_cast<QMouseEvent*>(event)->position().toPoint());
        NMITEMACTIVATE activate{};
        activate.hdr.code = code;
        const QModelIndex index = view->indexAt(view->viewport()->mapFrom(view, inView));
        // A click on empty space is still reported, with row -1 and column 0.
        activate.iItem = index.isValid() ? index.row() : -1;
        activate.iSubItem = index.isValid() ? index.column() : 0;
        activate.ptAction = POINT{inView.x(), inView.y()};
        SendNotify(view, activate.hdr);
    }

    void KeyNotification(QKeyEvent* event) {
        NMLVKEYDOWN key{};
        key.hdr.code = LVN_KEYDOWN;
        key.wVKey = static_cast<WORD>(VirtualKeyFromQt(event));
        SendNotify(view, key.hdr);
        const HWND parent = HandleFromWidget(view->parentWidget());
        // Enter on the main block or the keypad adds NM_RETURN after LVN_KEYDOWN, except when the
        // parent is a dialog.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            WindowTable::Instance().Kind(parent) != WidgetKind::Dialog) {
            NMHDR header{};
            header.code = NM_RETURN;
            SendNotify(view, header);
        }
    }
};

// Builds the same bits as CListCtrl::GetItemState, read from the view alone.
UINT RowState(QAbstractItemView* view, int row) {
    const QModelIndex index = view->model()->index(row, 0);
    UINT state = 0;
    if (view->selectionModel()->isRowSelected(row, QModelIndex())) {
        state |= LVIS_SELECTED;
    }
    if (view->selectionModel()->currentIndex().row() == row &&
        view->selectionModel()->currentIndex().isValid() && index.isValid()) {
        state |= LVIS_FOCUSED;
    }
    return state;
}

void SendItemChanged(QAbstractItemView* view, int row, UINT changedBits) {
    NMLISTVIEW change{};
    change.hdr.code = LVN_ITEMCHANGED;
    change.iItem = row;
    change.uChanged = LVIF_STATE;
    change.uNewState = RowState(view, row);
    // The signal comes after the change, so the old state is the new one with the changed bits
    // flipped: a focused row that was just selected has 3, and 3 ^ 2 gives 1, focused only.
    change.uOldState = change.uNewState ^ changedBits;
    SendNotify(view, change.hdr);
}

// Must run after setModel, which gives the view the selection model connected here.
void ConnectSelection(QAbstractItemView* view) {
    QItemSelectionModel* selection = view->selectionModel();
    QObject::connect(selection, &QItemSelectionModel::selectionChanged, view,
                     [view](const QItemSelection& selected, const QItemSelection& deselected) {
                         // Deselected rows are reported before selected ones. A selected row has
                         // an index for each column, and the test for column 0 keeps it to one
                         // notification per row.
                         for (const QItemSelection* part : {&deselected, &selected}) {
                             for (const QModelIndex& index : part->indexes()) {
                                 if (index.column() == 0) {
                                     SendItemChanged(view, index.row(), LVIS_SELECTED);
                                 }
                             }
                         }
                     });
    QObject::connect(selection, &QItemSelectionModel::currentChanged, view,
                     [view](const QModelIndex& current, const QModelIndex& previous) {
                         // Moving between columns of one row sends nothing. An invalid index has
                         // row -1, so the first focus sends only a gain and clearing the focus
                         // only a loss.
                         if (previous.isValid() && previous.row() != current.row()) {
                             SendItemChanged(view, previous.row(), LVIS_FOCUSED);
                         }
                         if (current.isValid() && previous.row() != current.row()) {
                             SendItemChanged(view, current.row(), LVIS_FOCUSED);
                         }
                     });
}

}  // namespace

ListViewState::ListViewState(QAbstractItemView* itemView) : QObject(itemView), view(itemView) {
    // StateOf searches for this name and casts what it finds without a check, so both strings must
    // match and no other direct child of the view may use the name.
    setObjectName(QStringLiteral("bcListViewState"));
}

ListViewState* ListViewState::StateOf(QWidget* widget) {
    // Found by name: the class has no meta-object of its own.
    QObject* state = widget != nullptr
                         ? widget->findChild<QObject*>(QStringLiteral("bcListViewState"),
                                                       Qt::FindDirectChildrenOnly)
                         : nullptr;
    return static_cast<ListViewState*>(state);
}

}  // namespace bcui

QWidget* CListCtrl::CreateWidget(const bcui::WindowSpec& desc) {
    QAbstractItemView* view = nullptr;
    QHeaderView* header = nullptr;
    // List types other than LVS_REPORT become an icon view.
    const bool report = (desc.style & LVS_TYPEMASK) == LVS_REPORT;
    if (report) {
        auto* tree = new bcui::WindowWidget<QTreeView>(desc.parent);
        // Without branch decoration and expanding, the tree acts as a flat table; uniform heights
        // let Qt measure one row instead of them all.
        tree->setRootIsDecorated(false);
        tree->setUniformRowHeights(true);
        tree->setItemsExpandable(false);
        tree->header()->setSectionsClickable((desc.style & LVS_NOSORTHEADER) == 0);
        tree->header()->setStretchLastSection(false);
        tree->setIconSize(QSize(16, 16));
        header = tree->header();
        view = tree;
    } else {
        auto* icons = new bcui::WindowWidget<QListView>(desc.parent);
        icons->setViewMode(QListView::IconMode);
        icons->setMovement(QListView::Static);
        icons->setResizeMode(QListView::Adjust);
        icons->setWordWrap(true);
        icons->setIconSize(QSize(32, 32));
        icons->setGridSize(QSize(75, 70));
        view = icons;
    }
    // The state comes before setModel because it holds the model; as a child of the view it is
    // deleted with it.
    auto* state = new bcui::ListViewState(view);
    state->reportView = report;
    view->setModel(&state->model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Whole rows are selected because isRowSelected, the source of LVIS_SELECTED, is true only if
    // all columns of the row are.
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode((desc.style & LVS_SINGLESEL) != 0
                               ? QAbstractItemView::SingleSelection
                               : QAbstractItemView::ExtendedSelection);
    if ((desc.style & WS_BORDER) == 0 && (desc.exStyle & WS_EX_CLIENTEDGE) == 0) {
        view->setFrameShape(QFrame::NoFrame);
    }
    auto* events = new bcui::ListViewEvents(view, header);
    view->installEventFilter(events);
    view->viewport()->installEventFilter(events);
    if (header != nullptr) {
        header->installEventFilter(events);
    }
    bcui::ConnectSelection(view);
    return view;
}
