#pragma once
// The help file a module has by the framework's default: its own file name with ".hlp"
// (bc.cpl: bc.hlp in the same folder), which the help call reads as the HTML file beside it.

#include <string>

// The module (program or library) that holds `address`; empty when it cannot be told.
std::string ModuleHelpFile(const void* address);
