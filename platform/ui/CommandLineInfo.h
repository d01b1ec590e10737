#pragma once
// CCommandLineInfo: the framework's standard command line: no argument is File New, a file
// name is File Open of that file. Options ("-x", "/x") are passed to ParseParam as flags and
// otherwise ignored.

#include <string>

#include "platform/base/WinTypes.h"

class CCommandLineInfo {
public:
    enum ShellCommand { FileNew, FileOpen, FileNothing };

    virtual ~CCommandLineInfo() = default;
    // One argument; `flag` when it began with '-' or '/' (removed from `param`).
    virtual void ParseParam(LPCSTR param, BOOL flag, BOOL last);

    ShellCommand m_nShellCommand = FileNew;
    std::string m_strFileName;
};
