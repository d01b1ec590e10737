#pragma once
// Our own extensions of the registry functions: where the store lives, the read-only process
// mode, batches of calls in one transaction, and closing the store (tests, tools).
//
// Rules the Reg*A functions follow beyond their Windows signatures:
// - Each call is one SQLite transaction; several processes may use one store at once.
// - A handle opened without KEY_SET_VALUE answers 5 to value writes, without KEY_CREATE_SUB_KEY
//   to creating or deleting sub-keys, without KEY_QUERY_VALUE or KEY_ENUMERATE_SUB_KEYS to
//   reads and enumeration. The predefined roots allow everything.
// - A handle whose key was deleted answers ERROR_KEY_DELETED.
// - A store that cannot be opened, read or written answers ERROR_REGISTRY_IO_FAILED, and
//   RegStoreFailure() says why. A damaged store answers it to every write; reads of what is
//   readable still work.
// - Key names are 1 to 255 characters, at most 512 levels deep; value names at most 16,383
//   characters; no control characters in either (RegNames.h). Others answer 87.
// - RegEnumKeyExA and RegEnumValueA never fill the last-write time; it is not kept.
// - RegEnumKeyExA and RegEnumValueA answer 234 when the name does not fit, and copy nothing.

#include <functional>
#include <string>

#include "platform/registry/Registry.h"

// The store file: $BRINDLECRAFT_REGISTRY when set, else $XDG_STATE_HOME/brindlecraft/
// registry.db, else ~/.local/state/brindlecraft/registry.db.
std::string RegStorePath();

// This boot's identity: $BRINDLECRAFT_BOOT_ID when set (tests simulate restarts with it),
// else the kernel's boot id. Volatile keys of any other boot id do not exist.
std::string RegBootId();

// In read-only mode every write of this process answers 5, whatever its handles allow.
void RegSetProcessReadOnly(BOOL readOnly);
BOOL RegIsProcessReadOnly();

// Closes the store and forgets every open handle (they then answer 6). The next call opens
// the store again from the environment. Inside RegTransaction it does nothing.
void RegCloseStore();

// Runs the body's Reg*A calls as one transaction: committed when the body returns 0, rolled
// back otherwise, and the body's result returned. Other threads of the process wait meanwhile.
LONG RegTransaction(const std::function<LONG()>& body);

// Runs the body's Reg*A reads on one snapshot of the store, and in a fraction of the time
// of separate calls; writes inside answer 5. Read-only processes may use it.
LONG RegReadTransaction(const std::function<LONG()>& body);

// A short English description of a registry error code, for tools.
const char* RegErrorText(LONG code);

// What the last failure of the store in this process was, naming the store file and the
// cause, e.g. "~/.local/state/brindlecraft/registry.db: the store is damaged"; empty
// when the store never failed. Calls that answer ERROR_REGISTRY_IO_FAILED update it.
std::string RegStoreFailure();
// RegErrorText, except that ERROR_REGISTRY_IO_FAILED reads as RegStoreFailure().
std::string RegFailureText(LONG code);

// Deletes a key with all its sub-keys and values (as Windows' RegDeleteTreeA with a sub-key).
LONG RegDeleteTreeA(HKEY hKey, LPCSTR subKey);
