// The tree control's widget and the notifications it sends.

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTreeView>

#include "platform/ui/ControlFactory.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/QtInterop.h"
#include "platform/ui/TreeCtrl.h"
#include "platform/ui/TreeViewState.h"
#include "platform/ui/WindowTable.h"
#include "platform/ui/WindowWidget.h"

namespace bcui {
namespace {

// An invalid index, as when nothing was or is selected, becomes a null handle.
HTREEITEM HandleOf(const QStandardItemModel& model, const QModelIndex& index) {
    return reinterpret_cast<HTREEITEM>(index.isValid() ? model.itemFromIndex(index) : nullptr);
}

// The control's own object hears it first (reflection), then the parent.
void SendTreeNotify(QWidget* tree, NMHDR& header) {
    const HWND self = HandleFromWidget(tree);
    if (self == nullptr) {
        return;
    }
    // Callers set only the code; the sender's window and id are filled in here. The header is the
    // first member of each notification structure, so the receiver can cast the LPARAM back to the
    // full one.
    header.hwndFrom = self;
    header.idFrom = static_cast<UINT_PTR>(ControlId(tree));
    DispatchGuarded(self, [&] {
        LRESULT result = 0;
        // A true result from OnChildNotify means the control's own object has dealt with the
        // message, and the parent does not hear it.
        if (CWnd* own = WindowTable::Instance().Permanent(self);
            own != nullptr && own->OnChildNotify(WM_NOTIFY, header.idFrom,
                                                 reinterpret_cast<LPARAM>(&header), &result)) {
            return;
        }
        if (const HWND parent = HandleFromWidget(tree->parentWidget())) {
            WindowTable::Instance().Wrapper(parent)->SendMessage(WM_NOTIFY, header.idFrom,
                                                                 reinterpret_cast<LPARAM>(&header));
        }
    });
}

// The Qt tree view that records what kind of input is being handled, so that a selection change
// can name its cause.
class TreeWidget : public WindowWidget<QTreeView> {
public:
    using WindowWidget<QTreeView>::WindowWidget;
    // Read by the currentChanged handler in CreateWidget. It is TVC_UNKNOWN outside the two event
    // handlers, which is what selections made by code then report.
    UINT action = TVC_UNKNOWN;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        NMTVKEYDOWN key{};
        key.hdr.code = TVN_KEYDOWN;
        key.wVKey = static_cast<WORD>(VirtualKeyFromQt(event));
        SendTreeNotify(this, key.hdr);
        // Set after the key notification, so a selection made by its receiver does not count as
        // made by keyboard. Qt moves the current item inside the base call, hence the value is in
        // place just for that span.
        action = TVC_BYKEYBOARD;
        QTreeView::keyPressEvent(event);
        action = TVC_UNKNOWN;
    }
    void mousePressEvent(QMouseEvent* event) override {
        action = TVC_BYMOUSE;
        QTreeView::mousePressEvent(event);
        action = TVC_UNKNOWN;
    }
};

}  // namespace

// As a child of the view the state is destroyed with it; the object name is what StateOf searches
// for.
TreeViewState::TreeViewState(QTreeView* treeView) : QObject(treeView), view(treeView) {
    setObjectName(QStringLiteral("bcTreeViewState"));
}

TreeViewState* TreeViewState::StateOf(QWidget* widget) {
    // The class has no Q_OBJECT, so it is found by name and cast statically; no other direct child
    // may use that name. A null widget, or one without a state, gives null.
    QObject* state = widget != nullptr
                         ? widget->findChild<QObject*>(QStringLiteral("bcTreeViewState"),
                                                       Qt::FindDirectChildrenOnly)
                         : nullptr;
    return static_cast<TreeViewState*>(state);
}

}  // namespace bcui

QWidget* CTreeCtrl::CreateWidget(const bcui::WindowSpec& desc) {
    using namespace bcui;
    auto* tree = new TreeWidget(desc.parent);
    auto* state = new TreeViewState(tree);
    // Must precede the connect below: setModel gives the view a new selection model, and a
    // connection to an older one would hear nothing.
    tree->setModel(&state->model);
    tree->setHeaderHidden(true);
    // A tree control has no header: the hidden one would announce its column as "1".
    state->model.setHorizontalHeaderLabels({QString()});
    tree->setUniformRowHeights(true);
    tree->setIconSize(QSize(16, 16));
    tree->setIndentation(19);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Without TVS_LINESATROOT the top-level items have no button or line of their own.
    tree->setRootIsDecorated((desc.style & TVS_LINESATROOT) != 0);
    // Limits expansion by the user; CTreeCtrl::Expand calls the view directly and still works.
    tree->setItemsExpandable((desc.style & TVS_HASBUTTONS) != 0);
    // The frame Qt gives a view by default stays only if the style asks for a border or a client
    // edge.
    if ((desc.style & WS_BORDER) == 0 && (desc.exStyle & WS_EX_CLIENTEDGE) == 0) {
        tree->setFrameShape(QFrame::NoFrame);
    }
    QObject::connect(tree->selectionModel(), &QItemSelectionModel::currentChanged, tree,
                     [tree, state](const QModelIndex& current, const QModelIndex& previous) {
                         // The caret is the selection: a tree control has one selected item.
                         tree->selectionModel()->select(current,
                                                        QItemSelectionModel::ClearAndSelect);
                         // Zeroed first, so fields not set here read as 0. When the selection is
                         // cleared, itemNew has a null handle and state 0, while itemOld still
                         // names the item left.
                         NMTREEVIEW change{};
                         change.hdr.code = TVN_SELCHANGED;
                         change.action = tree->action;
                         change.itemOld.hItem = HandleOf(state->model, previous);
                         change.itemNew.hItem = HandleOf(state->model, current);
                         change.itemNew.state = current.isValid() ? TVIS_SELECTED : 0;
                         SendTreeNotify(tree, change.hdr);
                     });
    return tree;
}
