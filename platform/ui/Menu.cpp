/*
 * Turns a table of menu items into a QMenu and a matching tree of CMenu objects, then finds and
 * enables items and runs the menu as a pop-up. Build gives each item, separators included, one
 * action and one subMenus entry, so a position means the same in both. Command ids travel in the
 * actions' data, where the lookups and TrackPopupMenu read them back. Without a QMenu the lookups
 * and tracking return their failure values.
 */
#include "platform/ui/Menu.h"

#include <QAction>
#include <QMenu>

#include "platform/ui/ModalLoop.h"
#include "platform/ui/Text.h"
#include "platform/ui/Wnd.h"

namespace {
// Searches depth first in item order, so the first of two equal ids wins. Pop-up items are
// descended into but not matched, and separators are skipped: neither has an id set, so their data
// reads as 0 and would answer a search for id 0.
QAction* FindCommand(QMenu* menu, UINT id) {
    for (QAction* action : menu->actions()) {
        if (action->menu() != nullptr) {
            if (QAction* found = FindCommand(action->menu(), id)) {
                return found;
            }
        } else if (!action->isSeparator() && action->data().toUInt() == id) {
            return action;
        }
    }
    return nullptr;
}
}  // namespace

CMenu::CMenu() = default;
CMenu::~CMenu() = default;

void CMenu::Build(const MenuItem* items, std::size_t count) {
    menu = std::make_unique<QMenu>();
    subMenus.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const MenuItem& item = items[i];
        if ((item.flags & MF_SEPARATOR) != 0) {
            menu->addSeparator();
            // The null entry keeps subMenus aligned with the actions: for a command, a separator
            // and a pop-up, GetSubMenu(2) must find the pop-up.
            subMenus.push_back(nullptr);
            continue;
        }
        const QString text = ToQString(item.text != nullptr ? item.text : "");
        if ((item.flags & MF_POPUP) != 0) {
            auto sub = std::make_unique<CMenu>();
            sub->Build(item.popup, item.popupCount);
            sub->menu->setTitle(text);
            // QMenu::addMenu does not take ownership of the sub-menu; the CMenu stored in subMenus
            // keeps it alive.
            menu->addMenu(sub->menu.get());
            subMenus.push_back(std::move(sub));
            continue;
        }
        QAction* action = menu->addAction(text);
        action->setData(item.id);
        action->setEnabled((item.flags & (MF_GRAYED | MF_DISABLED)) == 0);
        if ((item.flags & MF_CHECKED) != 0) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        subMenus.push_back(nullptr);
    }
}

// A failed lookup leaves the present menu as it was. A successful one rebuilds it, which
// invalidates pointers obtained earlier from GetSubMenu.
BOOL CMenu::LoadMenu(UINT id, const ResourceModule* module) {
    const MenuTemplate* resource = FindMenuTemplate(id, module);
    if (resource == nullptr) {
        return FALSE;
    }
    Build(resource->items, resource->itemCount);
    return TRUE;
}

BOOL CMenu::DestroyMenu() {
    if (!menu) {
        return FALSE;
    }
    subMenus.clear();
    menu.reset();
    return TRUE;
}

CMenu* CMenu::GetSubMenu(int position) const {
    if (position < 0 || static_cast<std::size_t>(position) >= subMenus.size()) {
        return nullptr;
    }
    return subMenus[static_cast<std::size_t>(position)].get();
}

// By command the search includes nested pop-ups; by position it covers this level only.
UINT CMenu::EnableMenuItem(UINT idOrPosition, UINT flags) {
    if (!menu) {
        return static_cast<UINT>(-1);
    }
    QAction* action = nullptr;
    if ((flags & MF_BYPOSITION) != 0) {
        const QList<QAction*> actions = menu->actions();
        if (idOrPosition < static_cast<UINT>(actions.size())) {
            action = actions[static_cast<qsizetype>(idOrPosition)];
        }
    } else {
        action = FindCommand(menu.get(), idOrPosition);
    }
    if (action == nullptr) {
        return static_cast<UINT>(-1);
    }
    // Read before the change below. An action has one enabled state, so an item disabled with
    // MF_DISABLED reports MF_GRAYED.
    const UINT previous = action->isEnabled() ? MF_ENABLED : MF_GRAYED;
    action->setEnabled((flags & (MF_GRAYED | MF_DISABLED)) == 0);
    return previous;
}

int CMenu::GetMenuItemCount() const {
    return menu ? static_cast<int>(menu->actions().size()) : -1;
}

// A pop-up item gives -1, like a bad position, and a separator gives 0.
UINT CMenu::GetMenuItemID(int position) const {
    if (!menu || position < 0 || position >= GetMenuItemCount()) {
        return static_cast<UINT>(-1);
    }
    QAction* action = menu->actions()[position];
    if (action->menu() != nullptr) {
        return static_cast<UINT>(-1);
    }
    return action->isSeparator() ? 0 : action->data().toUInt();
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT /*ignored*/) {
    if (!menu) {
        return FALSE;
    }
    // The framework's loop, not QMenu::exec: a quit request must end the menu too.
    const QAction* chosen = nullptr;
    bcui::ModalLoop loop;
    const QMetaObject::Connection picked =
        QObject::connect(menu.get(), &QMenu::triggered, menu.get(),
                         [&chosen](const QAction* action) { chosen = action; });
    // Hiding comes first, then the chosen action's signal, before the loop returns.
    const QMetaObject::Connection hidden =
        QObject::connect(menu.get(), &QMenu::aboutToHide, menu.get(), [&loop] { loop.Exit(); });
    // QMenu::popup returns at once, so the signals are connected beforehand and the loop does the
    // waiting.
    menu->popup(QPoint(x, y));
    if (!loop.Run()) {
        // After a quit request the menu may still be open. If hiding it emits aboutToHide, Exit
        // finds no running loop and does nothing.
        menu->hide();
    }
    // Both lambdas refer to locals of this call while the menu outlives it, so the connections
    // must go before returning.
    QObject::disconnect(picked);
    QObject::disconnect(hidden);
    const UINT id = chosen != nullptr ? chosen->data().toUInt() : 0;
    if ((flags & TPM_RETURNCMD) != 0) {
        return static_cast<BOOL>(id);
    }
    // Id 0 stands for no choice. Only the low 16 bits of the id fit into the posted message.
    if (id != 0 && owner != nullptr && (flags & TPM_NONOTIFY) == 0) {
        owner->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
    }
    return id != 0;
}
