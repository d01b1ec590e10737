#pragma once
// Libraries loaded at run time, and the modules of the process.
//
// A bare name is searched, in this order, in the folder of the module that calls LoadLibraryA,
// in the plug-in folders of BRINDLECRAFT_PLUGIN_PATH (colon-separated), then in the system's
// library folders (the absolute folders of LD_LIBRARY_PATH, the C library's folder,
// /usr/local/lib, /usr/lib, /lib); never in the current directory. In each folder a file
// matches when its name equals the name ignoring case, and a name ending in ".DLL" also
// matches the same base name ending in ".so". An absolute path is loaded as it is; any other
// name with a slash is refused.

#include <string>

#include "platform/base/WinTypes.h"

using FARPROC = void (*)();

// Null when not found (GetLastError: ERROR_MOD_NOT_FOUND) or not loadable.
HMODULE LoadLibraryA(LPCSTR name);
// The same search from the folder of the module that holds `caller` (an address in it).
HMODULE LoadLibraryFrom(LPCSTR name, const void* caller);
// Null when the library has no such export (GetLastError: ERROR_PROC_NOT_FOUND).
FARPROC GetProcAddress(HMODULE library, LPCSTR name);
BOOL FreeLibrary(HMODULE library);

// A loaded module by file name, case-insensitively: the deliverables' modules (their
// resources are registered under their file names). Null: the current module. Null result
// with GetLastError ERROR_MOD_NOT_FOUND when none is loaded by that name. The handle is what
// LoadImageA takes.
HMODULE GetModuleHandleA(LPCSTR name);

// The path LoadLibraryA would load for the name from the given first folder; empty when
// nothing matches.
std::string FindLibrary(const std::string& name, const std::string& firstFolder);
