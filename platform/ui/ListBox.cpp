/*
 * Runs a CListBox on a QListWidget: CreateWidget builds the widget from the window style, and the
 * other methods find it again through GetWidget, so the wrapper holds no list data. User actions
 * travel as Qt signals to NotifyParent, while edits made by code block the widget's signals first
 * and so stay silent. A missing or different widget gives LB_ERR, an empty string or no action.
 */
#include "platform/ui/ListBox.h"

#include <cstring>

#include <QListWidget>
#include <QSignalBlocker>

#include "platform/ui/ControlFactory.h"
#include "platform/ui/Text.h"
#include "platform/ui/WindowWidget.h"

IMPLEMENT_DYNAMIC(CListBox, CWnd)

namespace {
QListWidget* ListOf(const CWnd* wnd) {
    return qobject_cast<QListWidget*>(wnd->GetWidget());
}
}  // namespace

QWidget* CListBox::CreateWidget(const bcui::WindowSpec& desc) {
    auto* list = new bcui::WindowWidget<QListWidget>(desc.parent);
    list->setSortingEnabled((desc.style & LBS_SORT) != 0);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setVerticalScrollBarPolicy((desc.style & WS_VSCROLL) != 0 ? Qt::ScrollBarAsNeeded
                                                                    : Qt::ScrollBarAlwaysOff);
    if ((desc.style & WS_BORDER) == 0 && (desc.exStyle & WS_EX_CLIENTEDGE) == 0) {
        list->setFrameShape(QFrame::NoFrame);
    }
    // Without LBS_NOTIFY nothing is connected, so the parent hears of neither selection changes
    // nor double-clicks.
    if ((desc.style & LBS_NOTIFY) != 0) {
        QObject::connect(list, &QListWidget::currentRowChanged, list,
                         [list] { bcui::NotifyParent(list, LBN_SELCHANGE); });
        QObject::connect(list, &QListWidget::itemDoubleClicked, list,
                         [list] { bcui::NotifyParent(list, LBN_DBLCLK); });
    }
    return list;
}

int CListBox::AddString(LPCSTR text) {
    return InsertString(-1, text);
}

int CListBox::InsertString(int index, LPCSTR text) {
    QListWidget* list = ListOf(this);
    if (list == nullptr || index > list->count()) {
        return LB_ERR;
    }
    const QSignalBlocker blocker(list);
    const int row = index < 0 ? list->count() : index;
    list->insertItem(row, ToQString(text != nullptr ? text : ""));
    return row;
}

int CListBox::DeleteString(int index) {
    QListWidget* list = ListOf(this);
    if (list == nullptr || index < 0 || index >= list->count()) {
        return LB_ERR;
    }
    // Qt may move the current row when a row goes away; with the signals blocked that does not
    // reach the parent as LBN_SELCHANGE.
    const QSignalBlocker blocker(list);
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete list->takeItem(index);
    return list->count();
}

void CListBox::ResetContent() {
    if (QListWidget* list = ListOf(this)) {
        const QSignalBlocker blocker(list);
        list->clear();
    }
}

int CListBox::GetCount() const {
    QListWidget* list = ListOf(this);
    return list != nullptr ? list->count() : LB_ERR;
}

int CListBox::GetCurSel() const {
    QListWidget* list = ListOf(this);
    if (list == nullptr) {
        return LB_ERR;
    }
    // Reads the selection, not the current row, because Qt can have a current row that is not
    // selected.
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? LB_ERR : list->row(selected.front());
}

int CListBox::SetCurSel(int index) {
    QListWidget* list = ListOf(this);
    if (list == nullptr) {
        return LB_ERR;
    }
    const QSignalBlocker blocker(list);
    // An index outside the list clears the selection; -1, the plain request to do so, returns 0,
    // the others LB_ERR.
    if (index < 0 || index >= list->count()) {
        list->clearSelection();
        list->setCurrentRow(-1);
        return index == -1 ? 0 : LB_ERR;
    }
    list->setCurrentRow(index);
    list->scrollToItem(list->item(index));
    return index;
}

std::string CListBox::GetText(int index) const {
    QListWidget* list = ListOf(this);
    if (list == nullptr || index < 0 || index >= list->count()) {
        return {};
    }
    return FromQString(list->item(index)->text());
}

// The buffer must have room for GetTextLen(index) + 1 bytes, since the terminating null is copied
// too.
int CListBox::GetText(int index, LPSTR buffer) const {
    if (GetTextLen(index) == LB_ERR || buffer == nullptr) {
        return LB_ERR;
    }
    const std::string text = GetText(index);
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<int>(text.size());
}

int CListBox::GetTextLen(int index) const {
    QListWidget* list = ListOf(this);
    if (list == nullptr || index < 0 || index >= list->count()) {
        return LB_ERR;
    }
    return static_cast<int>(GetText(index).size());
}

int CListBox::FindString(int startAfter, LPCSTR prefix) const {
    QListWidget* list = ListOf(this);
    if (list == nullptr || prefix == nullptr) {
        return LB_ERR;
    }
    const int count = list->count();
    const QString wanted = ToQString(prefix);
    // With 5 rows and startAfter 3 the search visits 4, 0, 1, 2 and then 3, so the start row
    // itself is tested last. An empty list never reaches the modulo below.
    const int first = startAfter < 0 || startAfter >= count ? 0 : startAfter + 1;
    for (int step = 0; step < count; ++step) {
        const int row = (first + step) % count;
        if (list->item(row)->text().startsWith(wanted, Qt::CaseInsensitive)) {
            return row;
        }
    }
    return LB_ERR;
}
