#pragma once
// The per-user runtime folder that processes of one session meet in: $BRINDLECRAFT_RUNTIME,
// else $XDG_RUNTIME_DIR/brindlecraft, else brindlecraft-<uid> in the system's temporary
// folder. Created private to the user (0700) on first use.

#include <string>
#include <vector>

// The folder, or its sub-folder `sub` when not empty, created if missing; empty when it
// cannot be made or belongs to another user.
std::string RuntimeFolder(const std::string& sub = {});

// The names in `folder` (without "." and ".."); empty when it cannot be read.
std::vector<std::string> FolderEntries(const std::string& folder);

// The path of the entry `name` in `folder`.
std::string EntryPath(const std::string& folder, const std::string& name);
