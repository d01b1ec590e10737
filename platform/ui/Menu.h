#pragma once
// CMenu: menus from menu resources, and pop-up tracking.

#include <memory>
#include <vector>

#include "platform/base/ResourceModule.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/MenuTemplate.h"

class CWnd;
class QMenu;

inline constexpr UINT TPM_LEFTALIGN = 0x0000;
inline constexpr UINT TPM_LEFTBUTTON = 0x0000;
inline constexpr UINT TPM_RIGHTBUTTON = 0x0002;
inline constexpr UINT TPM_NONOTIFY = 0x0080;
inline constexpr UINT TPM_RETURNCMD = 0x0100;

class CMenu {
public:
    CMenu();
    ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    // From the module (the current one when null).
    BOOL LoadMenu(UINT id, const ResourceModule* module = nullptr);
    BOOL DestroyMenu();
    // Owned by this menu; null for a position without a pop-up.
    CMenu* GetSubMenu(int position) const;
    // The previous state (MF_ENABLED/MF_GRAYED), -1 when the item does not exist.
    UINT EnableMenuItem(UINT idOrPosition, UINT flags);
    int GetMenuItemCount() const;
    UINT GetMenuItemID(int position) const;

    // Shows the menu at the screen position and waits for the user. The chosen command goes
    // to `owner` as WM_COMMAND (posted); with TPM_RETURNCMD it is returned instead. 0 when
    // nothing was chosen or a quit request ended the menu.
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT ignored = nullptr);

    QMenu* Menu() const { return menu.get(); }

private:
    std::unique_ptr<QMenu> menu;
    std::vector<std::unique_ptr<CMenu>> subMenus;  // by position; null where no pop-up
    void Build(const MenuItem* items, std::size_t count);
};
