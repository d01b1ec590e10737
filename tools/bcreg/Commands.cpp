/*
 * Carries out the registry commands: applies a .reg file, writes a key as .reg text, prints a
 * key's values, or deletes a key or value. A key argument first goes through Split, which gives a
 * root handle and the path below it. Errors end in the Failure overloads, which print to standard
 * error and return 1 for the command to pass on. Export and query make the process read-only
 * before anything else and gather all their text before printing, so a failed read leaves standard
 * output empty.
 */
#include "tools/bcreg/Commands.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "platform/registry/RegFile.h"
#include "platform/registry/RegistryStore.h"

namespace {

int Failure(const std::string& message) {
    std::cerr << "bcreg: " << message << "\n";
    return 1;
}

// "key not found: NAME" for a missing key or value, else the registry's reason.
int Failure(const char* kind, const std::string& name, LONG code) {
    if (code == ERROR_FILE_NOT_FOUND) {
        return Failure(std::string(kind) + " not found: " + name);
    }
    return Failure(name + ": " + RegFailureText(code));
}

// Prints its own message on failure, so callers just return 1. A bare root gives an empty key,
// which DeleteKey tests for.
bool Split(const std::string& path, HKEY& root, std::string& key) {
    if (SplitRegPath(path, root, key)) {
        return true;
    }
    Failure("not a key of HKEY_LOCAL_MACHINE or HKEY_CLASSES_ROOT: " + path);
    return false;
}

// "@" names the default value, as in .reg files.
std::string ValueName(const std::string& argument) {
    return argument == "@" ? std::string{} : argument;
}

}  // namespace

int ImportFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return Failure("cannot read " + file + ": " + std::strerror(errno));
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<RegFileOperation> operations;
    RegFileError error;
    // The whole file is parsed before anything is applied, so a syntax error changes nothing. Both
    // steps report through the same error.
    if (!ParseRegFile(text.str(), operations, error) ||
        ApplyRegFile(operations, error) != ERROR_SUCCESS) {
        // Line 0: the store itself failed, not a line of the file.
        if (error.line == 0) {
            return Failure(file + ": " + error.reason);
        }
        std::cerr << file << ":" << error.line << ": " << error.reason << "\n";
        return 1;
    }
    return 0;
}

int ExportKey(const std::string& key) {
    // Reads only: a store the user may only read, or a damaged one, can still be saved.
    RegSetProcessReadOnly(TRUE);
    HKEY root = nullptr;
    std::string path;
    if (!Split(key, root, path)) {
        return 1;
    }
    std::string text;
    if (const LONG result = ExportRegFile(root, path, text); result != ERROR_SUCCESS) {
        return Failure("key", key, result);
    }
    std::cout << text;
    return 0;
}

namespace {

LONG AppendValue(HKEY key, const std::string& name, std::string& out) {
    // Never empty: a null buffer would only ask for the size.
    std::vector<BYTE> data(256);
    while (true) {
        DWORD type = REG_NONE;
        auto size = static_cast<DWORD>(data.size());
        const LONG result = RegQueryValueExA(key, name.c_str(), nullptr, &type, data.data(), &size);
        // The call has put the needed size in size: a value of 600 bytes fails once, then fits. It
        // loops because the value may grow between two calls.
        if (result == ERROR_MORE_DATA) {
            data.resize(size);
            continue;
        }
        if (result == ERROR_SUCCESS) {
            // Only the first size bytes belong to the value; the buffer is often larger.
            out += FormatRegValue(name, type, std::span<const BYTE>(data.data(), size)) + "\n";
        }
        return result;
    }
}

}  // namespace

int QueryKey(const std::string& key, const std::string* value) {
    RegSetProcessReadOnly(TRUE);
    HKEY root = nullptr;
    std::string path;
    if (!Split(key, root, path)) {
        return 1;
    }
    HKEY open = nullptr;
    LONG result = RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &open);
    if (result != ERROR_SUCCESS) {
        return Failure("key", key, result);
    }
    // The bracketed key line heads a full listing only; a single value is printed without it.
    std::string out = value == nullptr ? "[" + key + "]\n" : std::string{};
    result =
        value == nullptr ? AppendRegValues(open, out) : AppendValue(open, ValueName(*value), out);
    // Closed before the result is tested, so the failure path releases the key too.
    RegCloseKey(open);
    if (result != ERROR_SUCCESS) {
        return value == nullptr ? Failure("key", key, result)
                                : Failure("value", key + " " + *value, result);
    }
    std::cout << out;
    return 0;
}

int DeleteKey(const std::string& key, const std::string* value) {
    HKEY root = nullptr;
    std::string path;
    if (!Split(key, root, path)) {
        return 1;
    }
    if (value == nullptr) {
        // A bare root is refused here, before RegDeleteTreeA could be aimed at everything below
        // it.
        if (path.empty()) {
            return Failure("a root key cannot be deleted");
        }
        const LONG result = RegDeleteTreeA(root, path.c_str());
        return result == ERROR_SUCCESS ? 0 : Failure("key", key, result);
    }
    HKEY open = nullptr;
    LONG result = RegOpenKeyExA(root, path.c_str(), 0, KEY_SET_VALUE, &open);
    if (result != ERROR_SUCCESS) {
        return Failure("key", key, result);
    }
    result = RegDeleteValueA(open, ValueName(*value).c_str());
    RegCloseKey(open);
    return result == ERROR_SUCCESS ? 0 : Failure("value", key + " " + *value, result);
}
