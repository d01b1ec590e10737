/*
 * Supplies the vocabulary that senders and handlers of window messages share. A message number
 * selects the meaning of wParam and lParam; the LOWORD and MAKEWPARAM family packs two 16-bit
 * values into one of them, and larger payloads travel as the structs at the end. The numbers and
 * the field order are a contract with code written for the platform, so neither can be changed
 * freely.
 */
#pragma once
// Window messages, control messages and notification codes with the platform's numeric
// values, and the records that notifications carry.

#include "platform/base/WinTypes.h"
#include "platform/ui/Geometry.h"

inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_SETFOCUS = 0x0007;
inline constexpr UINT WM_KILLFOCUS = 0x0008;
inline constexpr UINT WM_SETTEXT = 0x000C;
inline constexpr UINT WM_GETTEXT = 0x000D;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_SYSCOLORCHANGE = 0x0015;
inline constexpr UINT WM_SHOWWINDOW = 0x0018;
inline constexpr UINT WM_SETCURSOR = 0x0020;
inline constexpr UINT WM_GETMINMAXINFO = 0x0024;
inline constexpr UINT WM_NOTIFY = 0x004E;
inline constexpr UINT WM_HELP = 0x0053;
inline constexpr UINT WM_CONTEXTMENU = 0x007B;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_CHAR = 0x0102;
inline constexpr UINT WM_DEADCHAR = 0x0103;
// Each SYS variant is its plain counterpart plus 4: WM_KEYDOWN 0x0100 gives 0x0104, and
// WM_DEADCHAR 0x0103 gives 0x0107.
inline constexpr UINT WM_SYSKEYDOWN = 0x0104;
inline constexpr UINT WM_SYSKEYUP = 0x0105;
inline constexpr UINT WM_SYSCHAR = 0x0106;
inline constexpr UINT WM_SYSDEADCHAR = 0x0107;
inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_RBUTTONUP = 0x0205;
// WM_USER and WM_APP are bases for private messages, used as base plus an offset.
inline constexpr UINT WM_USER = 0x0400;
inline constexpr UINT WM_APP = 0x8000;

// Control messages.
inline constexpr UINT EM_SETSEL = 0x00B1;
inline constexpr UINT EM_SCROLLCARET = 0x00B7;
inline constexpr UINT EM_REPLACESEL = 0x00C2;
inline constexpr UINT BM_GETCHECK = 0x00F0;
inline constexpr UINT BM_SETCHECK = 0x00F1;
inline constexpr UINT BM_SETSTYLE = 0x00F4;
inline constexpr UINT STM_SETICON = 0x0170;
inline constexpr UINT STM_SETIMAGE = 0x0172;
inline constexpr WPARAM IMAGE_BITMAP = 0;
inline constexpr WPARAM IMAGE_ICON = 1;

// Notification codes of WM_COMMAND.
inline constexpr UINT BN_CLICKED = 0;
// Codes repeat between control types: 0 is also BN_CLICKED, and 1 is both STN_DBLCLK and
// LBN_SELCHANGE. A handler has to know which control sent the code before it can interpret it.
inline constexpr UINT STN_CLICKED = 0;
inline constexpr UINT STN_DBLCLK = 1;
inline constexpr UINT LBN_SELCHANGE = 1;
inline constexpr UINT LBN_DBLCLK = 2;
inline constexpr UINT EN_CHANGE = 0x0300;

// Notification codes of WM_NOTIFY (negative values, as unsigned).
inline constexpr UINT NM_CLICK = static_cast<UINT>(-2);
// The cast matches the unsigned NMHDR::code; with a 32-bit UINT, -3 becomes 0xFFFFFFFD. Comparing
// code with a plain negative literal works only through the same conversion.
inline constexpr UINT NM_DBLCLK = static_cast<UINT>(-3);
inline constexpr UINT NM_RETURN = static_cast<UINT>(-4);
inline constexpr UINT NM_RCLICK = static_cast<UINT>(-5);
inline constexpr UINT LVN_ITEMCHANGED = static_cast<UINT>(-101);
inline constexpr UINT LVN_KEYDOWN = static_cast<UINT>(-155);
inline constexpr UINT TTN_NEEDTEXTA = static_cast<UINT>(-520);
// Same value as TTN_NEEDTEXTA, so the two cannot both be case labels in one switch.
inline constexpr UINT TTN_NEEDTEXT = TTN_NEEDTEXTA;
inline constexpr UINT TTF_IDISHWND = 0x0001;

// Buttons' check states.
inline constexpr int BST_UNCHECKED = 0;
inline constexpr int BST_CHECKED = 1;
inline constexpr int BST_INDETERMINATE = 2;

// Help.
inline constexpr UINT HELP_CONTENTS = 0x0003;
inline constexpr int HELPINFO_WINDOW = 1;

// Key-state flags of mouse messages.
inline constexpr WPARAM MK_LBUTTON = 0x0001;
// The MK values are single bits and combine: left button with Shift is 0x0005. Test them with &,
// not ==.
inline constexpr WPARAM MK_RBUTTON = 0x0002;
inline constexpr WPARAM MK_SHIFT = 0x0004;
inline constexpr WPARAM MK_CONTROL = 0x0008;

// Bits above the low 32 are ignored by both halves: 0x12345678 splits into LOWORD 0x5678 and
// HIWORD 0x1234.
constexpr WORD LOWORD(DWORD_PTR value) {
    return static_cast<WORD>(value & 0xFFFF);
}
constexpr WORD HIWORD(DWORD_PTR value) {
    return static_cast<WORD>((value >> 16) & 0xFFFF);
}
// The halves are widened to DWORD before the shift, because a WORD would promote to signed int and
// a high value of 0x8000 or more would reach its sign bit. For example, id 5 with EN_CHANGE gives
// 0x03000005.
constexpr WPARAM MAKEWPARAM(WORD low, WORD high) {
    return static_cast<WPARAM>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}
constexpr LPARAM MAKELPARAM(WORD low, WORD high) {
    return static_cast<LPARAM>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}

struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};

// Stands first in each WM_NOTIFY record below, so a handler can read code through an NMHDR pointer
// and then cast to the full record. A new record must keep hdr as its first member.
struct NMHDR {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
};

// LVN_ITEMCHANGED.
struct NMLISTVIEW {
    NMHDR hdr;
    int iItem;
    int iSubItem;
    // A state bit was gained when it is set here and clear in uOldState, and lost in the opposite
    // case.
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
};

// NM_CLICK, NM_DBLCLK, NM_RCLICK of a list view; ptAction in the list's client coordinates.
struct NMITEMACTIVATE {
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
    // The fields before this one repeat NMLISTVIEW in the same order.
    UINT uKeyFlags;
};

struct NMLVKEYDOWN {
    NMHDR hdr;
    WORD wVKey;
    UINT flags;
};

// TTN_NEEDTEXT: hdr.idFrom is the tool's window handle when uFlags has TTF_IDISHWND. The
// handler points lpszText at its text or copies it into szText.
struct TOOLTIPTEXTA {
    NMHDR hdr;
    LPSTR lpszText;
    // Room for 79 characters and the terminator; longer text has to go through lpszText and must
    // outlive the handler's return.
    char szText[80];
    HINSTANCE hinst;
    UINT uFlags;
    LPARAM lParam;
};

// WM_HELP.
struct HELPINFO {
    UINT cbSize;
    int iContextType;
    int iCtrlId;
    HWND hItemHandle;
    DWORD_PTR dwContextId;
    POINT MousePos;
};
