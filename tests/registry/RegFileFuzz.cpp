// Feeds arbitrary text to the .reg parser. Whatever parses is applied and exported inside a
// transaction that is then rolled back; the export must import into an empty store and export
// again byte for byte.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/registry/RegFile.h"
#include "platform/registry/RegistryStore.h"

namespace {
constexpr std::size_t MaxAppliedOperations = 64;
constexpr LONG Discard = ERROR_ACCESS_DENIED;

// Deletes every key and value below HKEY_LOCAL_MACHINE.
LONG EmptyStore() {
    char name[16384];
    while (true) {
        DWORD size = sizeof name;
        LONG result =
            RegEnumKeyExA(HKEY_LOCAL_MACHINE, 0, name, &size, nullptr, nullptr, nullptr, nullptr);
        if (result == ERROR_NO_MORE_ITEMS) {
            break;
        }
        if (result == ERROR_SUCCESS) {
            result = RegDeleteTreeA(HKEY_LOCAL_MACHINE, name);
        }
        if (result != ERROR_SUCCESS) {
            return result;
        }
    }
    while (true) {
        DWORD size = sizeof name;
        LONG result =
            RegEnumValueA(HKEY_LOCAL_MACHINE, 0, name, &size, nullptr, nullptr, nullptr, nullptr);
        if (result == ERROR_NO_MORE_ITEMS) {
            return ERROR_SUCCESS;
        }
        if (result == ERROR_SUCCESS) {
            result = RegDeleteValueA(HKEY_LOCAL_MACHINE, name);
        }
        if (result != ERROR_SUCCESS) {
            return result;
        }
    }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    std::string folder = (std::filesystem::temp_directory_path() / "regfile-fuzz-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        abort();
    }
    setenv("BRINDLECRAFT_REGISTRY", (folder + "/registry.db").c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<RegFileOperation> operations;
    RegFileError error;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!ParseRegFile(text, operations, error)) {
        if (error.line < 1) {
            abort();
        }
        return 0;
    }
    // A name the functions would see cut short at a NUL is not the name in the file.
    for (const RegFileOperation& operation : operations) {
        if (operation.key.find('\0') != std::string::npos ||
            operation.valueName.find('\0') != std::string::npos) {
            abort();
        }
    }
    if (operations.size() > MaxAppliedOperations) {
        return 0;
    }
    RegTransaction([&]() -> LONG {
        if (ApplyRegFile(operations, error) != ERROR_SUCCESS) {
            return Discard;
        }
        std::string exported;
        if (ExportRegFile(HKEY_LOCAL_MACHINE, "", exported) != ERROR_SUCCESS) {
            abort();
        }
        std::vector<RegFileOperation> again;
        if (!ParseRegFile(exported, again, error) || EmptyStore() != ERROR_SUCCESS ||
            ApplyRegFile(again, error) != ERROR_SUCCESS) {
            abort();
        }
        std::string reexported;
        if (ExportRegFile(HKEY_LOCAL_MACHINE, "", reexported) != ERROR_SUCCESS ||
            reexported != exported) {
            abort();
        }
        return Discard;
    });
    return 0;
}
