/*
 * Turns a classic help request into opening an HTML file. WinHelpA filters the command,
 * HtmlHelpFile maps the help file's name to an existing HTML file, and Open hands its URL to the
 * configured program or to the desktop.
 */
#include "platform/shell/Help.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QUrl>

namespace {
// The HTML file that stands for a classic help file: same folder and name, ".html".
QString HtmlHelpFile(LPCSTR helpFile) {
    QFileInfo file(QFile::decodeName(helpFile));
    const QString suffix = file.suffix().toLower();
    // The suffix was lowered, so BC.HLP matches too; a name with another suffix is looked up
    // unchanged. completeBaseName drops just the last suffix: bc.v2.hlp becomes bc.v2.html.
    if (suffix == QStringLiteral("hlp") || suffix == QStringLiteral("chm")) {
        file.setFile(file.dir(), file.completeBaseName() + QStringLiteral(".html"));
    }
    // An empty result tells WinHelpA that there is nothing to open.
    return file.isFile() ? file.absoluteFilePath() : QString();
}

BOOL Open(const QUrl& url) {
    const QString opener = qEnvironmentVariable("BRINDLECRAFT_HELP_OPENER");
    if (!opener.isEmpty()) {
        // TRUE means the program was started, not that it showed the page.
        return QProcess::startDetached(opener, {url.toString()}) ? TRUE : FALSE;
    }
    return QDesktopServices::openUrl(url) ? TRUE : FALSE;
}
}  // namespace

BOOL WinHelpA(HWND /*hWndMain*/, LPCSTR lpszHelp, UINT uCommand, ULONG_PTR /*dwData*/) {
    if (uCommand == HELP_QUIT) {
        return TRUE;
    }
    if ((uCommand != HELP_CONTENTS && uCommand != HELP_FINDER) || lpszHelp == nullptr) {
        return FALSE;
    }
    const QString file = HtmlHelpFile(lpszHelp);
    return file.isEmpty() ? FALSE : Open(QUrl::fromLocalFile(file));
}
