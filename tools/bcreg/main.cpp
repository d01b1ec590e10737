// bcreg: the registry store's command-line tool.

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "tools/bcreg/Commands.h"

namespace {

constexpr const char* Usage =
    "usage: bcreg [--store PATH] COMMAND\n"
    "  import FILE          apply a .reg file (REGEDIT4 or version 5) as one change\n"
    "  export [KEY]         write KEY and everything below it as REGEDIT4 text\n"
    "                       (default HKEY_LOCAL_MACHINE, which holds everything)\n"
    "  query KEY [VALUE]    print the key's values, or one value, in .reg syntax\n"
    "  delete KEY [VALUE]   delete the key with everything below it, or one value\n"
    "  --help, --version\n"
    "KEY is HKEY_LOCAL_MACHINE\\... or HKEY_CLASSES_ROOT\\... (HKLM, HKCR); VALUE @ is the\n"
    "default value. The store is $BRINDLECRAFT_REGISTRY, else\n"
    "$XDG_STATE_HOME/brindlecraft/registry.db (~/.local/state/brindlecraft/registry.db).\n"
    "Exit status: 0 success, 1 failure, 2 usage.\n";

// Status 2 keeps a wrong command line apart from a command that ran and failed, which returns 1.
int UsageError(const std::string& message) {
    std::cerr << "bcreg: " << message << "\n" << Usage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Recognised only in front of the command. Without a PATH it is taken for the command itself
    // and ends as a usage error.
    if (args.size() >= 2 && args[0] == "--store") {
        // Set before any command runs and replacing a value already there, so the option wins over
        // the user's environment.
        setenv("BRINDLECRAFT_REGISTRY", args[1].c_str(), 1);
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty()) {
        return UsageError("no command given");
    }
    const std::string& command = args[0];
    const std::size_t operands = args.size() - 1;
    // Points into args, which must not change from here on. Null means that no VALUE was given, so
    // query lists the whole key and delete removes it.
    const std::string* optional = operands == 2 ? &args[2] : nullptr;
    if (command == "--help" && operands == 0) {
        std::cout << Usage;
        return 0;
    }
    if (command == "--version" && operands == 0) {
        std::cout << "bcreg " << BC_VERSION << "\n";
        return 0;
    }
    if (command == "import" && operands == 1) {
        return ImportFile(args[1]);
    }
    if (command == "export" && operands <= 1) {
        return ExportKey(operands == 1 ? args[1] : std::string("HKEY_LOCAL_MACHINE"));
    }
    if (command == "query" && (operands == 1 || operands == 2)) {
        return QueryKey(args[1], optional);
    }
    if (command == "delete" && (operands == 1 || operands == 2)) {
        return DeleteKey(args[1], optional);
    }
    // Known commands with a wrong number of operands also end here: export with two keys matches
    // none of the tests above.
    return UsageError("unknown command or wrong number of arguments: " + command);
}
