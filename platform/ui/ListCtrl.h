#pragma once
// CListCtrl: the list view in report mode (columns, a small image list, item state, hit
// testing of label and image) and, for LVS_ICON, an icon view of the items' first column.
// Notifications to the parent: NM_CLICK, NM_DBLCLK, NM_RCLICK (NMITEMACTIVATE), NM_RETURN,
// LVN_ITEMCHANGED (selection and focus changes, also those made by code) and LVN_KEYDOWN.

#include <string>

#include "platform/ui/Wnd.h"

class QWidget;
namespace bcui {
struct WindowSpec;
}

class CImageList;

inline constexpr UINT LVIS_FOCUSED = 0x0001;
inline constexpr UINT LVIS_SELECTED = 0x0002;
inline constexpr int LVNI_ALL = 0x0000;
inline constexpr int LVNI_FOCUSED = 0x0001;
inline constexpr int LVNI_SELECTED = 0x0002;
inline constexpr UINT LVHT_NOWHERE = 0x0001;
inline constexpr UINT LVHT_ONITEMICON = 0x0002;
inline constexpr UINT LVHT_ONITEMLABEL = 0x0004;
inline constexpr UINT LVHT_ONITEM = 0x000E;
inline constexpr int LVSIL_NORMAL = 0;
inline constexpr int LVSIL_SMALL = 1;
inline constexpr int LVCFMT_LEFT = 0;
inline constexpr int LVCFMT_RIGHT = 1;
inline constexpr int LVCFMT_CENTER = 2;
inline constexpr UINT LVIF_STATE = 0x0008;
// What a column description sets (InsertColumn takes them all).
inline constexpr UINT LVCF_FMT = 0x0001;
inline constexpr UINT LVCF_WIDTH = 0x0002;
inline constexpr UINT LVCF_TEXT = 0x0004;
inline constexpr UINT LVCF_SUBITEM = 0x0008;

struct LVHITTESTINFO {
    POINT pt;  // client coordinates of the list
    UINT flags;
    int iItem;
    int iSubItem;
};

class CListCtrl : public CWnd {
    DECLARE_DYNAMIC(CListCtrl)

public:
    // The widget of a new window of this class (see WindowClass.h).
    static QWidget* CreateWidget(const bcui::WindowSpec& desc);
    using CWnd::Create;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    int InsertColumn(int column, LPCSTR heading, int format = LVCFMT_LEFT, int width = -1,
                     int subItem = -1);
    // FALSE when there is no such column.
    BOOL DeleteColumn(int column);
    BOOL SetColumnWidth(int column, int width);
    int GetColumnWidth(int column) const;

    // The new row's index; -1 on failure.
    int InsertItem(int item, LPCSTR text, int image = -1);
    BOOL DeleteItem(int item);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    BOOL SetItemText(int item, int subItem, LPCSTR text);
    std::string GetItemText(int item, int subItem) const;
    // Copies at most length-1 characters; returns how many.
    int GetItemText(int item, int subItem, LPSTR buffer, int length) const;
    BOOL SetItemState(int item, UINT state, UINT mask);
    UINT GetItemState(int item, UINT mask) const;
    int GetItemImage(int item) const;
    // The next row after `start` (-1: from the top) with the LVNI_ flags; -1 when none.
    int GetNextItem(int start, int flags) const;
    int HitTest(LVHITTESTINFO* info) const;
    int HitTest(POINT point, UINT* flags = nullptr) const;
    BOOL GetItemRect(int item, LPRECT rect, UINT code) const;
    int GetStringWidth(LPCSTR text) const;
    CImageList* SetImageList(CImageList* images, int kind);
    CImageList* GetImageList(int kind) const;
    DWORD SetExtendedStyle(DWORD exStyle);
    DWORD GetExtendedStyle() const;
    // Refreshes the shown images after the image list changed.
    void RefreshImages();
};
