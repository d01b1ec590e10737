/*
 * Carries out parsed .reg operations in their order inside one RegTransaction and stops at the
 * first that fails. ApplyRegFile passes each operation to Apply, which creates or deletes a key,
 * or opens the key through WithKey to set or delete one value. The failing operation is remembered
 * so that the error can give its line and say what was being done.
 */
#include "platform/registry/RegFile.h"
#include "platform/registry/RegistryStore.h"

namespace {

// Opens the operation's key for the length of one call of `use`. The key must exist: in a parsed
// file a CreateKey operation for it comes before its values.
LONG WithKey(const RegFileOperation& operation, REGSAM access,
             LONG (*use)(HKEY, const RegFileOperation&)) {
    HKEY key = nullptr;
    LONG result = RegOpenKeyExA(operation.root, operation.key.c_str(), 0, access, &key);
    if (result == ERROR_SUCCESS) {
        result = use(key, operation);
        RegCloseKey(key);
    }
    return result;
}

LONG CreateKey(const RegFileOperation& operation) {
    HKEY key = nullptr;
    const LONG result =
        RegCreateKeyExA(operation.root, operation.key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &key, nullptr);
    // The key only has to exist, whether new or already there, so its handle is closed at once.
    if (result == ERROR_SUCCESS) {
        RegCloseKey(key);
    }
    return result;
}

LONG Apply(const RegFileOperation& operation) {
    switch (operation.action) {
        case RegFileAction::CreateKey:
            return CreateKey(operation);
        case RegFileAction::DeleteKey: {
            // Deleting what is not there is what the file asks for.
            const LONG result = RegDeleteTreeA(operation.root, operation.key.c_str());
            return result == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : result;
        }
        case RegFileAction::SetValue:
            return WithKey(
                operation, KEY_SET_VALUE, [](HKEY key, const RegFileOperation& op) -> LONG {
                    return RegSetValueExA(key, op.valueName.c_str(), 0, op.type, op.data.data(),
                                          static_cast<DWORD>(op.data.size()));
                });
        case RegFileAction::DeleteValue:
            return WithKey(operation, KEY_SET_VALUE,
                           [](HKEY key, const RegFileOperation& op) -> LONG {
                               // A missing value counts as deleted; a missing key does not,
                               // because WithKey returns the failure to open it.
                               const LONG result = RegDeleteValueA(key, op.valueName.c_str());
                               return result == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : result;
                           });
    }
    return ERROR_INVALID_PARAMETER;
}

const char* Doing(RegFileAction action) {
    switch (action) {
        case RegFileAction::CreateKey:
            return "cannot create the key";
        case RegFileAction::DeleteKey:
            return "cannot delete the key";
        case RegFileAction::SetValue:
            return "cannot set the value";
        case RegFileAction::DeleteValue:
            return "cannot delete the value";
    }
    return "cannot apply the line";
}

}  // namespace

LONG ApplyRegFile(const std::vector<RegFileOperation>& operations, RegFileError& error) {
    const RegFileOperation* failed = nullptr;
    const LONG result = RegTransaction([&]() -> LONG {
        for (const RegFileOperation& operation : operations) {
            if (const LONG applied = Apply(operation); applied != ERROR_SUCCESS) {
                failed = &operation;
                return applied;
            }
        }
        return ERROR_SUCCESS;
    });
    if (result != ERROR_SUCCESS) {
        error.line = failed == nullptr ? 0 : failed->line;
        error.reason =
            std::string(failed == nullptr ? "cannot change the store" : Doing(failed->action)) +
            ": " + RegFailureText(result);
    }
    return result;
}
