#pragma once
// Where the host finds Control Panel files. The current folder is never searched: a file
// there is named with a path ("./name.cpl").

#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

// The plug-in folders in search order: the program's own folder, the installed applet folder
// beside it (when there is one), then the folders of BRINDLECRAFT_CPL_PATH (separated by ':';
// empty entries are skipped).
std::vector<std::string> CplFolders();

// A name with a '/' is a path and is used as given; a bare name is looked up in `folders`.
// FALSE, with a one-line `error` naming the file, when a bare name is in none of them.
BOOL FindCplFile(const std::string& given, const std::vector<std::string>& folders,
                 std::string& path, std::string& error);

// Every regular file ending in ".cpl" in the folders, sorted by name within each folder;
// a file reached through two folders is listed once.
std::vector<std::string> ListCplFiles(const std::vector<std::string>& folders);
