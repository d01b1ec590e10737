#include "platform/ui/ControlFactory.h"

#include <strings.h>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <QVariant>

#include "platform/ui/ListViewState.h"
#include "platform/ui/QtInterop.h"
#include "platform/ui/ResourceImages.h"
#include "platform/ui/Text.h"
#include "platform/ui/WindowMessages.h"
#include "platform/ui/WindowStyles.h"
#include "platform/ui/WindowTable.h"
#include "platform/ui/WindowWidget.h"
#include "platform/ui/Wnd.h"

namespace bcui {
namespace {

bool IsClass(const std::string& name, const char* expected) {
    return strcasecmp(name.c_str(), expected) == 0;
}

QWidget* MakeButton(const WindowSpec& desc, const QString& text) {
    const DWORD type = desc.style & BS_TYPEMASK;
    const bool pushLike = (desc.style & BS_PUSHLIKE) != 0;
    if (type == BS_GROUPBOX) {
        auto* box = new WindowWidget<QGroupBox>(text, desc.parent);
        box->setAlignment((desc.style & BS_CENTER) == BS_CENTER ? Qt::AlignHCenter : Qt::AlignLeft);
        return box;
    }
    const bool check = type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE ||
                       type == BS_AUTO3STATE;
    const bool radio = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
    QAbstractButton* button = nullptr;
    if (pushLike || (!check && !radio)) {
        auto* push = new WindowWidget<QPushButton>(text, desc.parent);
        push->setAutoDefault(false);
        push->setDefault(type == BS_DEFPUSHBUTTON);
        push->setCheckable(check || radio);
        button = push;
    } else if (check) {
        auto* box = new WindowWidget<QCheckBox>(text, desc.parent);
        box->setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
        button = box;
    } else {
        button = new WindowWidget<QRadioButton>(text, desc.parent);
    }
    button->setAutoExclusive(false);
    if ((desc.style & WS_TABSTOP) == 0) {
        button->setFocusPolicy(Qt::ClickFocus);
    }
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [button] { NotifyParent(button, BN_CLICKED); });
    return button;
}

QWidget* MakeStatic(const WindowSpec& desc) {
    auto* label = new WindowWidget<QLabel>(desc.parent);
    label->setTextFormat(Qt::PlainText);
    label->setProperty("bcText", ToQString(desc.text));
    const DWORD type = desc.style & SS_TYPEMASK;
    switch (type) {
        case SS_ICON: {
            const QIcon icon = IconFromHandle(LoadIconA(desc.module, desc.imageId));
            label->setPixmap(icon.pixmap(32, 32));
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            break;
        }
        case SS_BITMAP: {
            const HBITMAP bitmap = LoadBitmapA(desc.module, desc.imageId);
            label->setPixmap(PixmapFromHandle(bitmap));
            DeleteObject(bitmap);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            break;
        }
        case SS_BLACKFRAME:
        case SS_BLACKRECT: {
            label->setFrameShape(type == SS_BLACKFRAME ? QFrame::Box : QFrame::NoFrame);
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, Qt::black);
            palette.setColor(QPalette::Window, Qt::black);
            label->setPalette(palette);
            label->setAutoFillBackground(type == SS_BLACKRECT);
            break;
        }
        case SS_ETCHEDFRAME:
            label->setFrameStyle(QFrame::Box | QFrame::Sunken);
            break;
        default: {
            label->setText(StaticDisplayText(desc.text, desc.style));
            Qt::Alignment horizontal = Qt::AlignLeft;
            if (type == SS_CENTER) {
                horizontal = Qt::AlignHCenter;
            } else if (type == SS_RIGHT) {
                horizontal = Qt::AlignRight;
            }
            label->setAlignment(horizontal | Qt::AlignTop);
            label->setWordWrap(true);
            break;
        }
    }
    if ((desc.style & SS_SUNKEN) != 0) {
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setLineWidth(1);
    }
    return label;
}

QWidget* MakeEdit(const WindowSpec& desc, const QString& text) {
    const bool border = (desc.style & WS_BORDER) != 0 || (desc.exStyle & WS_EX_CLIENTEDGE) != 0;
    const bool readOnly = (desc.style & ES_READONLY) != 0;
    if ((desc.style & ES_MULTILINE) != 0) {
        auto* edit = new WindowWidget<QPlainTextEdit>(desc.parent);
        edit->setPlainText(text);
        edit->setReadOnly(readOnly);
        edit->setTabChangesFocus((desc.style & ES_WANTRETURN) == 0);
        edit->setLineWrapMode((desc.style & ES_AUTOHSCROLL) != 0 ? QPlainTextEdit::NoWrap
                                                                 : QPlainTextEdit::WidgetWidth);
        edit->setVerticalScrollBarPolicy((desc.style & WS_VSCROLL) != 0 ? Qt::ScrollBarAlwaysOn
                                                                        : Qt::ScrollBarAlwaysOff);
        edit->setHorizontalScrollBarPolicy((desc.style & WS_HSCROLL) != 0 ? Qt::ScrollBarAlwaysOn
                                                                          : Qt::ScrollBarAlwaysOff);
        if (!border) {
            edit->setFrameShape(QFrame::NoFrame);
        }
        QObject::connect(edit, &QPlainTextEdit::textChanged, edit,
                         [edit] { NotifyParent(edit, EN_CHANGE); });
        return edit;
    }
    auto* edit = new WindowWidget<QLineEdit>(text, desc.parent);
    edit->setReadOnly(readOnly);
    edit->setFrame(border);
    if ((desc.style & ES_CENTER) != 0) {
        edit->setAlignment(Qt::AlignHCenter);
    } else if ((desc.style & ES_RIGHT) != 0) {
        edit->setAlignment(Qt::AlignRight);
    }
    QObject::connect(edit, &QLineEdit::textChanged, edit,
                     [edit] { NotifyParent(edit, EN_CHANGE); });
    return edit;
}

QWidget* MakeListBox(const WindowSpec& desc) {
    auto* list = new WindowWidget<QListWidget>(desc.parent);
    list->setSortingEnabled((desc.style & LBS_SORT) != 0);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setVerticalScrollBarPolicy((desc.style & WS_VSCROLL) != 0 ? Qt::ScrollBarAsNeeded
                                                                    : Qt::ScrollBarAlwaysOff);
    if ((desc.style & WS_BORDER) == 0 && (desc.exStyle & WS_EX_CLIENTEDGE) == 0) {
        list->setFrameShape(QFrame::NoFrame);
    }
    if ((desc.style & LBS_NOTIFY) != 0) {
        QObject::connect(list, &QListWidget::currentRowChanged, list,
                         [list] { NotifyParent(list, LBN_SELCHANGE); });
        QObject::connect(list, &QListWidget::itemDoubleClicked, list,
                         [list] { NotifyParent(list, LBN_DBLCLK); });
    }
    return list;
}

}  // namespace

QWidget* MakeListView(const WindowSpec& desc);  // ListViewWidget.cpp
QWidget* MakeTreeView(const WindowSpec& desc);  // TreeViewWidget.cpp

int ControlId(const QWidget* widget) {
    const QVariant id = widget->property("bcControlId");
    return id.isValid() ? id.toInt() : 0;
}

DWORD StoredStyle(const QWidget* widget) {
    return static_cast<DWORD>(widget->property("bcStyle").toUInt());
}

DWORD StoredExStyle(const QWidget* widget) {
    return static_cast<DWORD>(widget->property("bcExStyle").toUInt());
}

void StoreStyle(QWidget* widget, DWORD style, DWORD exStyle) {
    widget->setProperty("bcStyle", QVariant::fromValue(static_cast<uint>(style)));
    widget->setProperty("bcExStyle", QVariant::fromValue(static_cast<uint>(exStyle)));
}

QString StaticDisplayText(const std::string& text, DWORD style) {
    const QString raw = ToQString(text);
    if ((style & SS_NOPREFIX) != 0) {
        return raw;
    }
    QString shown;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] == u'&' && i + 1 < raw.size()) {
            ++i;
        }
        shown += raw[i];
    }
    return shown;
}

void DescribeWidget(QWidget* widget, int id, DWORD style, DWORD exStyle, const std::string& text) {
    widget->setProperty("bcControlId", id);
    widget->setObjectName(QStringLiteral("id:%1").arg(id));
    StoreStyle(widget, style, exStyle);
    widget->setAccessibleName(StaticDisplayText(text, 0));
}

void NotifyParent(QWidget* control, unsigned code) {
    const HWND self = HandleFromWidget(control);
    const HWND parent = HandleFromWidget(control->parentWidget());
    if (self == nullptr || parent == nullptr) {
        return;
    }
    CWnd* parentWnd = WindowTable::Instance().Wrapper(parent);
    parentWnd->SendMessage(
        WM_COMMAND, MAKEWPARAM(static_cast<WORD>(ControlId(control)), static_cast<WORD>(code)),
        reinterpret_cast<LPARAM>(self));
}

HWND CreateWindowWidget(const WindowSpec& desc) {
    const QString text = ToQString(desc.text);
    QWidget* widget = nullptr;
    WidgetKind kind = WidgetKind::Window;
    if (IsClass(desc.className, "Button")) {
        widget = MakeButton(desc, text);
        kind = (desc.style & BS_TYPEMASK) == BS_GROUPBOX ? WidgetKind::Static : WidgetKind::Button;
    } else if (IsClass(desc.className, "Static")) {
        widget = MakeStatic(desc);
        kind = WidgetKind::Static;
    } else if (IsClass(desc.className, "Edit")) {
        widget = MakeEdit(desc, text);
        kind = WidgetKind::Edit;
    } else if (IsClass(desc.className, "ListBox")) {
        widget = MakeListBox(desc);
        kind = WidgetKind::ListBox;
    } else if (IsClass(desc.className, "SysListView32")) {
        widget = MakeListView(desc);
        kind = WidgetKind::ListView;
    } else if (IsClass(desc.className, "SysTreeView32")) {
        widget = MakeTreeView(desc);
    } else {
        widget = new WindowWidget<QWidget>(desc.parent);
        if (desc.parent == nullptr) {
            widget->setWindowTitle(text);
        }
    }
    const HWND handle = WindowTable::Instance().Register(
        widget, kind, desc.className.empty() ? std::string("BcWindow") : desc.className);
    DescribeWidget(widget, desc.id, desc.style, desc.exStyle, desc.text);
    if ((desc.style & WS_CHILD) != 0 || desc.parent != nullptr) {
        widget->setGeometry(desc.rect);
    } else {
        widget->resize(desc.rect.size());
        widget->move(desc.rect.topLeft());
    }
    widget->setEnabled((desc.style & WS_DISABLED) == 0);
    if ((desc.style & WS_VISIBLE) != 0) {
        widget->show();
    } else if (desc.parent != nullptr) {
        widget->hide();
    }
    return handle;
}

}  // namespace bcui
