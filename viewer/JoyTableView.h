#pragma once
// The three-column table of the viewer's record views: one row per name of a comma-separated
// string, the value in column 1 and the description in column 2. Cells are written only when
// their text changes, so tables refilled ten times a second do not flicker.

#include <array>
#include <string>

#include "platform/ui/ListView.h"

class CJoyTableView : public CListView {
    DECLARE_DYNAMIC(CJoyTableView)

public:
    using Headers = std::array<const char*, 3>;

    // Rebuilds the table from empty: the three columns, then one row per name of the string.
    void SetupTable(UINT stringId);
    // 100, 100 and 400 pixels, whatever the user made of them.
    void SetColumnWidths();
    // No rows and no columns left; repainted at once.
    void ClearTable();
    // Writes the text only when it differs from the cell's current text.
    void SetCell(int row, int column, const char* text);

    // Screen readers call the table after the joystick's record entry it shows, as the
    // frame's title does: "[03] 4-button gamepad: joyGetPosEx()".
    void NameAfterEntry(int joystick, const char* entry);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    int lastRow = -1;

protected:
    // The header texts as stored, and the list styles besides the report style.
    CJoyTableView(const Headers& headerTexts, DWORD style);
    // Answers a tip request of the column header (a tool named by its window) with the
    // text, which must outlive the request; other requests are left alone.
    static void SetHeaderToolTip(NMHDR* header, const char* text);

private:
    Headers headers;
    DWORD listStyle;
};

// Inserts a column as wide as its header text in the list's font plus 15 pixels. With
// LVCF_SUBITEM in the mask, a sub-item of -1 means the column's own index.
void InsertColumnAuto(CListCtrl& list, const char* header, int column, int subItem, UINT mask,
                      int format);
// Sub-item 0 inserts a new row with the text; any other sets that cell of the row.
void AddRow(CListCtrl& list, int row, int subItem, const char* text);

// The headers of the record tables: "Property", "Value", "Description" as stored.
inline constexpr CJoyTableView::Headers kPropertyHeaders{"Property        ", "Value           ",
                                                         "Description              "};
