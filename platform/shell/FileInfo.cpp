#include "platform/shell/ShellApi.h"

#include <QFile>
#include <QIcon>
#include <QImageReader>
#include <QString>

#include <cstring>

#include "platform/ui/QtInterop.h"

namespace {
// Reading the whole image, not only its header, keeps a truncated file from giving an icon
// that later draws as nothing.
bool QtReadsImage(const QString& path) {
    QImageReader reader(path);
    return reader.canRead() && !reader.read().isNull();
}
}  // namespace

DWORD_PTR SHGetFileInfoA(LPCSTR pszPath, DWORD /*dwFileAttributes*/, SHFILEINFOA* psfi,
                         UINT cbFileInfo, UINT uFlags) {
    if (psfi == nullptr || cbFileInfo < sizeof(SHFILEINFOA)) {
        return 0;
    }
    std::memset(psfi, 0, sizeof(SHFILEINFOA));
    if ((uFlags & SHGFI_ICON) == 0 || pszPath == nullptr) {
        return 0;
    }
    // A file name is bytes in the file system's encoding, not one of the system's texts.
    const QString path = QFile::decodeName(pszPath);
    if (!QtReadsImage(path)) {
        return 0;
    }
    // From the file rather than the decoded image, so an icon file keeps all its sizes and an
    // SVG stays scalable.
    psfi->hIcon = CreateIconHandle(QIcon(path));
    return psfi->hIcon != nullptr ? 1 : 0;
}
