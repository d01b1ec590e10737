/*
 * Asks the user for one file name through Qt's own dialog instead of the desktop's, blocking until
 * it closes.
 */
#include "platform/ui/FileDialogs.h"

#include <QApplication>
#include <QFileDialog>

#include "platform/ui/Text.h"

namespace bcui {
std::string AskFileName(bool open, const std::string& suggested) {
    QFileDialog dialog(QApplication::activeWindow(),
                       open ? QStringLiteral("Open") : QStringLiteral("Save As"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(QStringLiteral("All Files (*)"));
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // Open accepts only a file that exists; Save may name a new one.
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // A suggested name is ignored when opening.
    if (!open && !suggested.empty()) {
        dialog.selectFile(ToQString(suggested));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return FromQString(dialog.selectedFiles().front());
}
}  // namespace bcui
