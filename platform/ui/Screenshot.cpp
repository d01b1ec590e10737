/*
 * Saves the visible top-level windows of the framework as PNG files named after their titles.
 */
#include "platform/ui/Screenshot.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPixmap>
#include <QWidget>

#include "platform/messages/WindowDirectory.h"
#include "platform/ui/QtInterop.h"

namespace {
QString FileName(const QWidget* window) {
    QString name = window->windowTitle();
    // Path separators and control characters would break the file name or lead into another
    // folder: the title "a/b" becomes "a_b.png".
    for (QChar& c : name) {
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20) {
            c = u'_';
        }
    }
    // A title of spaces alone counts as empty too.
    if (name.trimmed().isEmpty()) {
        name = QStringLiteral("window-%1").arg(WindowHandleLocalId(HandleFromWidget(window)));
    }
    return name + QStringLiteral(".png");
}
}  // namespace

int SaveScreenshots(const std::string& folder) {
    const QDir dir(QFile::decodeName(folder.c_str()));  // a path, in the file system's bytes
    // When the folder neither exists nor can be made, the result is 0, the same as when no window
    // was saved.
    if (!dir.exists() && !QDir().mkpath(dir.path())) {
        return 0;
    }
    int written = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Message boxes are the framework's windows without a handle.
        const bool framework = HandleFromWidget(window) != nullptr ||
                               qobject_cast<const QMessageBox*>(window) != nullptr;
        // Other top-level widgets, which have no framework handle, are passed over.
        if (!window->isVisible() || !framework) {
            continue;
        }
        if (window->grab().save(dir.filePath(FileName(window)), "PNG")) {
            ++written;
        }
    }
    return written;
}
