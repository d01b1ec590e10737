// CWinApp's document side: the template, New and Open, the command line and the
// recent-file list.

#include <cstring>

#include "platform/ui/CommandLineInfo.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/RecentFileList.h"
#include "platform/ui/SingleDocTemplate.h"
#include "platform/ui/WinApp.h"

// Takes ownership; adding another template deletes the earlier one.
void CWinApp::AddDocTemplate(CSingleDocTemplate* added) {
    docTemplate.reset(added);
}

void CWinApp::CloseAllDocuments() {
    // Closing the documents from code is no quit request: the frame goes without one.
    if (docTemplate != nullptr && m_pMainWnd == docTemplate->GetFrame()) {
        m_pMainWnd = nullptr;
    }
    docTemplate.reset();
}

CDocument* CWinApp::OpenDocumentFile(LPCSTR pathName) {
    return docTemplate != nullptr ? docTemplate->OpenDocumentFile(pathName) : nullptr;
}

// Goes straight to the template, so an override of OpenDocumentFile does not see this command.
void CWinApp::OnFileNew() {
    if (docTemplate != nullptr) {
        docTemplate->OpenDocumentFile(nullptr);
    }
}

void CWinApp::OnFileOpen() {
    const std::string path = bcui::AskFileName(true);
    // An empty path ends the command silently; the message appears only when a named file yields
    // no document.
    if (!path.empty() && OpenDocumentFile(path.c_str()) == nullptr) {
        AfxMessageBox(("Cannot open the file " + path + ".").c_str());
    }
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info) {
    const int count = AfxArgumentCount();
    char** values = AfxArguments();
    // Starts at 1 to pass over the program name.
    for (int i = 1; i < count; ++i) {
        const char* param = values[i];
        // "/p" has no second slash and counts as an option, while "/home/a.txt" is a file name.
        // "/a.txt" is taken as an option too.
        const bool flag = param[0] == '-' || param[0] == '/';
        // "/path/file" is a file name here, not an option; options are single words.
        const bool option = flag && (param[0] == '-' || std::strchr(param + 1, '/') == nullptr);
        // Only one leading character is removed, so "--x" arrives as "-x". The last argument is
        // marked as such.
        info.ParseParam(option ? param + 1 : param, option ? TRUE : FALSE,
                        i == count - 1 ? TRUE : FALSE);
    }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& info) {
    switch (info.m_nShellCommand) {
        case CCommandLineInfo::FileNew:
            return docTemplate != nullptr && docTemplate->OpenDocumentFile(nullptr) != nullptr;
        case CCommandLineInfo::FileOpen:
            // A null document from OpenDocumentFile becomes FALSE here.
            return OpenDocumentFile(info.m_strFileName.c_str()) != nullptr;
        case CCommandLineInfo::FileNothing:
            return TRUE;
    }
    return FALSE;
}

void CWinApp::LoadStdProfileSettings(UINT maximum) {
    // Keyed by exeName rather than appName, so a title taken from the resources does not change
    // which list is used.
    recentFiles = std::make_unique<CRecentFileList>(exeName, maximum);
}

void CWinApp::AddToRecentFileList(LPCSTR pathName) {
    // Paths are ignored until LoadStdProfileSettings has created the list.
    if (recentFiles != nullptr && pathName != nullptr) {
        recentFiles->Add(pathName);
    }
}
