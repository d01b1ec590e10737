#include "platform/ui/QtUserServices.h"

#include <QMessageBox>
#include <QWidget>

#include "platform/ui/ModalLoop.h"
#include "platform/ui/QtInterop.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiThread.h"

namespace bcui {
namespace {
QMessageBox::Icon IconFor(UINT type) {
    switch (type & 0xF0) {
        case MB_ICONSTOP:
            return QMessageBox::Critical;
        case MB_ICONQUESTION:
            return QMessageBox::Question;
        case MB_ICONEXCLAMATION:
            return QMessageBox::Warning;
        case MB_ICONINFORMATION:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}
}  // namespace

int QtUserServices::MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    QWidget* parent = WidgetFromHandle(owner);
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    switch (type & 0xF) {
        case MB_OKCANCEL:
            buttons = QMessageBox::Ok | QMessageBox::Cancel;
            break;
        case MB_YESNO:
            buttons = QMessageBox::Yes | QMessageBox::No;
            break;
        default:
            break;
    }
    QMessageBox box(IconFor(type), ToQString(caption != nullptr ? caption : ""),
                    ToQString(text != nullptr ? text : ""), buttons,
                    parent != nullptr ? parent->window() : nullptr);
    switch (box.exec()) {
        case QMessageBox::Cancel:
            return IDCANCEL;
        case QMessageBox::Yes:
            return IDYES;
        case QMessageBox::No:
            return IDNO;
        default:
            return IDOK;
    }
}

void QtUserServices::PostQuitMessage(int exitCode) {
    if (IsUiThread()) {
        ModalLoop::RequestQuit(exitCode);
    } else {
        PostToUiThread([exitCode] { ModalLoop::RequestQuit(exitCode); });
    }
}

}  // namespace bcui
