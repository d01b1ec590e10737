/*
 * Shows a message box on the UI thread and translates the clicked button into a Win32 answer code,
 * and forwards quit requests to the modal loop. Both entry points may be called from another
 * thread: MessageBox waits there for its result, PostQuitMessage only hands the request over.
 */
#include "platform/ui/QtUserServices.h"

#include <QMessageBox>
#include <QWidget>

#include "platform/ui/ModalLoop.h"
#include "platform/ui/QtInterop.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiThread.h"
#include "platform/ui/WinApp.h"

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

// The low four bits of the type choose the buttons, the next four the icon. MB_YESNO |
// MB_ICONQUESTION is 0x24: 0x4 gives Yes and No here, 0x20 the question icon in IconFor. Other
// button sets get a lone OK.
QMessageBox::StandardButtons ButtonsFor(UINT type) {
    switch (type & 0xF) {
        case MB_OKCANCEL:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MB_YESNO:
            return QMessageBox::Yes | QMessageBox::No;
        default:
            return QMessageBox::Ok;
    }
}

int AnswerFor(QMessageBox::StandardButton button) {
    switch (button) {
        case QMessageBox::Ok:
            return IDOK;
        case QMessageBox::Cancel:
            return IDCANCEL;
        case QMessageBox::Yes:
            return IDYES;
        case QMessageBox::No:
            return IDNO;
        default:
            return 0;
    }
}

// Only a null caption falls back to the program's name; an empty one stays empty.
const char* CaptionOrAppName(LPCSTR caption) {
    if (caption != nullptr) {
        return caption;
    }
    const CWinApp* app = ProgramApplication();
    return app != nullptr ? app->m_pszAppName : "";
}
}  // namespace

int QtUserServices::MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    if (!IsUiThread()) {
        // Widgets live on the UI thread: the box runs there and this thread waits for the
        // answer. 0 when the UI thread has stopped.
        int answer = 0;
        // Capturing by reference works because this frame stays alive while the caller waits. The
        // nested call finds itself on the UI thread and takes the path below.
        RunOnUiThread([&] { answer = MessageBox(owner, text, caption, type); });
        return answer;
    }
    // The owner may be a child control, so the box is parented to its top-level window. Without a
    // widget for the owner the box has no parent.
    QWidget* parent = WidgetFromHandle(owner);
    QMessageBox box(IconFor(type), ToQString(CaptionOrAppName(caption)),
                    ToQString(text != nullptr ? text : ""), ButtonsFor(type),
                    parent != nullptr ? parent->window() : nullptr);
    box.setWindowModality(Qt::ApplicationModal);
    // The framework's loop, not QMessageBox::exec: a quit request must end the box too.
    ModalLoop loop;
    // Connected before the box is shown, so that its end cannot be missed.
    QObject::connect(&box, &QDialog::finished, &box, [&loop] { loop.Exit(); });
    box.show();
    if (!loop.Run()) {
        return 0;
    }
    return AnswerFor(box.standardButton(box.clickedButton()));
}

void QtUserServices::PostQuitMessage(int exitCode) {
    if (IsUiThread()) {
        ModalLoop::RequestQuit(exitCode);
    } else {
        // Captured by value, since the closure may run after this function has returned.
        PostToUiThread([exitCode] { ModalLoop::RequestQuit(exitCode); });
    }
}

}  // namespace bcui
