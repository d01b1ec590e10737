/*
 * Takes the first argument that is not a flag as the file to open and ignores those after it.
 */
#include "platform/ui/CommandLineInfo.h"

void CCommandLineInfo::ParseParam(LPCSTR param, BOOL flag, BOOL /*last*/) {
    if (flag || param == nullptr || m_nShellCommand == FileOpen) {
        return;
    }
    m_strFileName = param;
    m_nShellCommand = FileOpen;
}
