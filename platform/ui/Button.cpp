/*
 * Maps the classic button styles and messages onto Qt's button widgets. CreateWidget picks the
 * widget from the style bits, and the other methods find it again by a checked cast, doing nothing
 * or giving a neutral answer if the kind does not fit. Messages reach the same methods through
 * DefWindowProc. Default state is kept both in Qt and in the stored style, and SetButtonStyle
 * updates the two together.
 */
#include "platform/ui/Button.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "platform/ui/ControlFactory.h"
#include "platform/ui/Text.h"
#include "platform/ui/WindowWidget.h"

IMPLEMENT_DYNAMIC(CButton, CWnd)

namespace {
QAbstractButton* ButtonOf(const CWnd* wnd) {
    // Null for a group box, which is no QAbstractButton; checking and clicking it therefore have
    // no effect.
    return qobject_cast<QAbstractButton*>(wnd->GetWidget());
}
}  // namespace

QWidget* CButton::CreateWidget(const bcui::WindowSpec& desc) {
    const QString text = ToQString(desc.text);
    // The type is a number within the masked bits, not a set of flags, so it is compared as a
    // whole.
    const DWORD type = desc.style & BS_TYPEMASK;
    const bool pushLike = (desc.style & BS_PUSHLIKE) != 0;
    if (type == BS_GROUPBOX) {
        auto* box = new bcui::WindowWidget<QGroupBox>(text, desc.parent);
        // Every bit of BS_CENTER has to be set; a style with only some of them stays left aligned.
        box->setAlignment((desc.style & BS_CENTER) == BS_CENTER ? Qt::AlignHCenter : Qt::AlignLeft);
        return box;
    }
    const bool check = type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE ||
                       type == BS_AUTO3STATE;
    const bool radio = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
    QAbstractButton* button = nullptr;
    // A check or radio button with BS_PUSHLIKE becomes a push button that stays down. Types not
    // recognised above also end up here, as plain push buttons.
    if (pushLike || (!check && !radio)) {
        auto* push = new bcui::WindowWidget<QPushButton>(text, desc.parent);
        // Otherwise Qt would let a push button in a dialog become the default when it gets the
        // focus.
        push->setAutoDefault(false);
        push->setDefault(type == BS_DEFPUSHBUTTON);
        push->setCheckable(check || radio);
        button = push;
    } else if (check) {
        auto* box = new bcui::WindowWidget<QCheckBox>(text, desc.parent);
        box->setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
        button = box;
    } else {
        button = new bcui::WindowWidget<QRadioButton>(text, desc.parent);
    }
    // Qt makes sibling radio buttons exclude each other by default. With that off, only a
    // QButtonGroup does so, and SetCheck knows how to handle one.
    button->setAutoExclusive(false);
    if ((desc.style & WS_TABSTOP) == 0) {
        // Without WS_TABSTOP the Tab key passes the button by, but a click still gives it the
        // focus.
        button->setFocusPolicy(Qt::ClickFocus);
    }
    // Qt sends clicked for the user's clicks and for click(), not for setChecked, so SetCheck does
    // not notify the parent.
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [button] { bcui::NotifyParent(button, BN_CLICKED); });
    return button;
}

BOOL CButton::Create(LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create("Button", text, style, rect, parent, id);
}

int CButton::GetCheck() const {
    QAbstractButton* button = ButtonOf(this);
    if (button == nullptr) {
        return BST_UNCHECKED;
    }
    // A tri-state box needs its own branch, because isChecked cannot tell the partial state from
    // the checked one.
    if (auto* box = qobject_cast<QCheckBox*>(button); box != nullptr && box->isTristate()) {
        switch (box->checkState()) {
            case Qt::Checked:
                return BST_CHECKED;
            case Qt::PartiallyChecked:
                return BST_INDETERMINATE;
            case Qt::Unchecked:
                return BST_UNCHECKED;
        }
    }
    return button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void CButton::SetCheck(int check) {
    QAbstractButton* button = ButtonOf(this);
    if (button == nullptr) {
        return;
    }
    if (auto* box = qobject_cast<QCheckBox*>(button); box != nullptr && box->isTristate()) {
        // Values other than the two named here clear the box.
        const Qt::CheckState state = check == BST_CHECKED         ? Qt::Checked
                                     : check == BST_INDETERMINATE ? Qt::PartiallyChecked
                                                                  : Qt::Unchecked;
        // Qt repaints a tri-state box on every call; an unchanged state needs no paint.
        if (box->checkState() != state) {
            box->setCheckState(state);
        }
        return;
    }
    // An exclusive group keeps its checked button; setting a state by code may clear it.
    QButtonGroup* group = button->group();
    const bool exclusive = group != nullptr && group->exclusive();
    if (exclusive) {
        group->setExclusive(false);
    }
    if (check != BST_UNCHECKED && exclusive) {
        // With exclusion off nothing clears the others, so it is done by hand. If A is checked and
        // B is set, all are cleared, then B is checked; clearing A instead skips this loop and
        // leaves the group with no checked button.
        for (QAbstractButton* other : group->buttons()) {
            other->setChecked(false);
        }
    }
    button->setChecked(check != BST_UNCHECKED);
    if (exclusive) {
        group->setExclusive(true);
    }
}

void CButton::SetButtonStyle(UINT style, BOOL redraw) {
    QWidget* widget = GetWidget();
    auto* push = qobject_cast<QPushButton*>(widget);
    // Other kinds of button keep their stored style as well, so the type chosen at creation stays.
    if (push == nullptr) {
        return;
    }
    const DWORD stored = bcui::StoredStyle(widget);
    // Only the type bits are replaced; the remaining style and the extended style are written back
    // as they were.
    bcui::StoreStyle(widget, (stored & ~BS_TYPEMASK) | (style & BS_TYPEMASK),
                     bcui::StoredExStyle(widget));
    const bool makeDefault = (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    if (makeDefault && push->parentWidget() != nullptr) {
        // One default button per dialog.
        for (auto* other :
             push->parentWidget()->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
            if (other != push && other->isDefault()) {
                other->setDefault(false);
                // The stored style must lose the default type too, or GetButtonStyle would still
                // report it for the former default button.
                bcui::StoreStyle(other, bcui::StoredStyle(other) & ~BS_DEFPUSHBUTTON,
                                 bcui::StoredExStyle(other));
            }
        }
    }
    push->setDefault(makeDefault);
    if (redraw) {
        push->update();
    }
}

UINT CButton::GetButtonStyle() const {
    QWidget* widget = GetWidget();
    // Only the low 16 bits are returned, which leaves out the general window styles in the upper
    // half.
    return widget != nullptr ? (bcui::StoredStyle(widget) & 0xFFFF) : 0;
}

void CButton::Click() {
    if (QAbstractButton* button = ButtonOf(this)) {
        // Acts like a user's click: it toggles a checkable button and notifies the parent, and
        // does nothing while the button is disabled.
        button->click();
    }
}

LRESULT CButton::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case BM_GETCHECK:
            return GetCheck();
        case BM_SETCHECK:
            SetCheck(static_cast<int>(wParam));
            return 0;
        case BM_SETSTYLE:
            // The new style travels in wParam and the redraw flag in lParam.
            SetButtonStyle(static_cast<UINT>(wParam), static_cast<BOOL>(lParam));
            return 0;
        default:
            return CWnd::DefWindowProc(message, wParam, lParam);
    }
}
