#include "platform/ui/ResourceImages.h"

#include <map>
#include <mutex>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

#include "platform/ui/Text.h"

namespace {
QString ResourcePath(const ResourceModule* module, const char* kind, UINT id) {
    return ToQString(module->qtResourcePrefix != nullptr ? module->qtResourcePrefix : "") +
           QStringLiteral("/%1/%2").arg(ToQString(kind)).arg(id);
}

// Every image of the file, read now: a QIcon made from a path may leave the reading to its
// icon engine, at paint time, after the module that holds the resource has been unloaded.
QIcon ReadIcon(const QString& path) {
    QImageReader reader(path);
    QIcon icon;
    const int count = reader.imageCount() > 0 ? reader.imageCount() : 1;
    for (int i = 0; i < count && (i == 0 || reader.jumpToNextImage()); ++i) {
        QImage image;
        if (reader.read(&image)) {
            icon.addPixmap(QPixmap::fromImage(image));
        }
    }
    return icon;
}

const ResourceModule* OrCurrent(const ResourceModule* module) {
    return module != nullptr ? module : AfxGetResourceModule();
}
}  // namespace

HICON LoadIconA(const ResourceModule* module, UINT id) {
    module = OrCurrent(module);
    if (module == nullptr) {
        return nullptr;
    }
    // Keyed by the resource's path, which names its content: a module record's address may
    // be reused by another library once its own has been unloaded.
    static std::mutex mutex;
    static std::map<QString, HICON> shared;
    const QString path = ResourcePath(module, "icon", id);
    std::lock_guard lock(mutex);
    if (const auto found = shared.find(path); found != shared.end()) {
        return found->second;
    }
    const HICON icon = QFile::exists(path) ? CreateIconHandle(ReadIcon(path)) : nullptr;
    if (icon != nullptr) {
        shared.emplace(path, icon);
    }
    return icon;
}

HBITMAP LoadBitmapA(const ResourceModule* module, UINT id) {
    module = OrCurrent(module);
    if (module == nullptr) {
        return nullptr;
    }
    const QPixmap pixmap(ResourcePath(module, "bitmap", id));
    return CreateBitmapHandle(pixmap);
}
