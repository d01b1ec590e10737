/*
 * Provides the report table that the capability and live views share. SetupTable clears the list,
 * inserts the headers and creates a row for each name in a string resource; SetCell then fills the
 * other columns. That order matters, because a cell can be written only in a row that exists.
 * SetColumnWidths replaces the measured widths with fixed ones and therefore comes after
 * SetupTable.
 */
#include "viewer/JoyTableView.h"

#include <cstring>

#include "platform/base/ResourceModule.h"
#include "platform/ui/Accessibility.h"
#include "viewer/JoyTreeView.h"

IMPLEMENT_DYNAMIC(CJoyTableView, CListView)

namespace {
constexpr int kColumnWidths[] = {100, 100, 400};
// What SetCell reads of a cell before comparing, as the platform's text buffers do.
constexpr int kCellTextLimit = 256;
}  // namespace

CJoyTableView::CJoyTableView(const Headers& headerTexts, DWORD style)
    : headers(headerTexts), listStyle(style) {}

BOOL CJoyTableView::PreCreateWindow(CREATESTRUCT& cs) {
    // Added before the window is created, so the list starts in report mode, the one that shows
    // columns.
    cs.style |= static_cast<LONG>(LVS_REPORT | listStyle);
    return CListView::PreCreateWindow(cs);
}

void CJoyTableView::SetupTable(UINT stringId) {
    const std::string names = LoadStringA(stringId);
    ClearTable();
    CListCtrl& list = GetListCtrl();
    const UINT mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    for (int column = 0; column < static_cast<int>(headers.size()); ++column) {
        InsertColumnAuto(list, headers[static_cast<std::size_t>(column)], column, -1, mask,
                         LVCFMT_LEFT);
    }
    int row = 0;
    std::size_t start = 0;
    for (;;) {
        // Splits at commas: "a,b" gives row 0 "a", then row 1 "b", and lastRow becomes 1. For the
        // last name comma is npos, and substr cuts the oversized length at the end of the string.
        const std::size_t comma = names.find(',', start);
        AddRow(list, row, 0, names.substr(start, comma - start).c_str());
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
        ++row;
    }
    lastRow = row;
}

void CJoyTableView::NameAfterEntry(int joystick, const char* entry) {
    SetAccessibleName(*this, (JoystickEntryText(joystick) + ": " + entry).c_str());
}

void CJoyTableView::SetColumnWidths() {
    CListCtrl& list = GetListCtrl();
    for (int column = 0; column < static_cast<int>(std::size(kColumnWidths)); ++column) {
        list.SetColumnWidth(column, kColumnWidths[column]);
    }
}

void CJoyTableView::ClearTable() {
    CListCtrl& list = GetListCtrl();
    list.DeleteAllItems();
    // The columns behind a deleted one move down, so deleting column 0 until it fails removes them
    // all.
    while (list.DeleteColumn(0)) {
    }
    UpdateWindow();
}

void CJoyTableView::SetCell(int row, int column, const char* text) {
    char current[kCellTextLimit];
    CListCtrl& list = GetListCtrl();
    list.GetItemText(row, column, current, kCellTextLimit);
    // Unchanged cells are left alone, which spares redrawing during polling. A text of 256 or more
    // characters differs from its cut-off copy and is written each time.
    if (std::strcmp(current, text) != 0) {
        list.SetItemText(row, column, text);
    }
}

void CJoyTableView::SetHeaderToolTip(NMHDR* header, const char* text) {
    auto* request = reinterpret_cast<TOOLTIPTEXTA*>(header);
    if ((request->uFlags & TTF_IDISHWND) != 0) {
        // Stores the pointer, not the characters, so the text has to outlive the request, as a
        // string literal does.
        request->lpszText = const_cast<char*>(text);
    }
}

void InsertColumnAuto(CListCtrl& list, const char* header, int column, int subItem, UINT mask,
                      int format) {
    // A subItem of -1 stands for the column's own number.
    if ((mask & LVCF_SUBITEM) != 0 && subItem == -1) {
        subItem = column;
    }
    // The header's text width plus 15 pixels of room.
    list.InsertColumn(column, header, format, list.GetStringWidth(header) + 15, subItem);
}

void AddRow(CListCtrl& list, int row, int subItem, const char* text) {
    // Column 0 creates the row, so it has to be added before the row's other columns.
    if (subItem == 0) {
        list.InsertItem(row, text);
    } else {
        list.SetItemText(row, subItem, text);
    }
}
