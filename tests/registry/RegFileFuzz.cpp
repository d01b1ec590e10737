// Feeds arbitrary text to the .reg parser. Whatever parses is applied and exported inside a
// transaction that is then rolled back, and the export must parse again.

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
        if (!ParseRegFile(exported, again, error)) {
            abort();
        }
        return Discard;
    });
    return 0;
}
