#pragma once
// The socket files of the runtime folder: each is named after the id of the process that
// bound it. A process removes its own when it ends, also when SIGTERM or SIGINT ends it, and
// sweeps away those of processes that ended without removing theirs.

#include <string>

// Notes a socket file this process has bound. The first call installs handlers for SIGTERM
// and SIGINT, where the program has none of its own, that remove every noted file and then
// end the process as the signal would have.
void NoteSocketFile(const std::string& path);
// Removes the file and forgets it.
void RemoveSocketFile(const std::string& path);
// Removes the files in `folder` named after a process that no longer exists.
void SweepDeadSocketFiles(const std::string& folder);
