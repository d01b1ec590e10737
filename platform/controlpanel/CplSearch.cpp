/*
 * Decides which folders hold Control Panel files and looks files up in them. CplFolders builds a
 * list in the form the other two functions take, and its order matters: FindCplFile stops at the
 * first folder with the name, and ListCplFiles keeps the first path by which a file is reached.
 * Folders and files that cannot be examined count as absent.
 */
#include "platform/controlpanel/CplSearch.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {
std::string ProgramFolder() {
    std::error_code error;
    // The kernel's link names the running executable whatever the current directory or the command
    // line says.
    fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.parent_path().string();
}

bool IsRegularFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}
}  // namespace

std::vector<std::string> CplFolders() {
    std::vector<std::string> folders;
    if (std::string own = ProgramFolder(); !own.empty()) {
        folders.push_back(own);
        // Installed, the applets sit with the private libraries.
        std::error_code error;
        // A relative setting is joined to the program's folder; an absolute one replaces it.
        const fs::path installed = fs::path(own) / BC_INSTALLED_APPLET_FOLDER;
        if (fs::is_directory(installed, error)) {
            // Normalising only rewrites the text: "/opt/app/bin/../lib" becomes "/opt/app/lib".
            folders.push_back(installed.lexically_normal().string());
        }
    }
    if (const char* list = std::getenv("BRINDLECRAFT_CPL_PATH"); list != nullptr) {
        std::istringstream entries(list);
        for (std::string folder; std::getline(entries, folder, ':');) {
            // An empty entry would mean the current folder.
            if (!folder.empty()) {
                folders.push_back(folder);
            }
        }
    }
    return folders;
}

BOOL FindCplFile(const std::string& given, const std::vector<std::string>& folders,
                 std::string& path, std::string& error) {
    if (given.find('/') != std::string::npos) {
        // Existence is not checked here, so TRUE does not promise that the file can be opened.
        path = given;
        return TRUE;
    }
    for (const std::string& folder : folders) {
        if (fs::path candidate = fs::path(folder) / given; IsRegularFile(candidate)) {
            path = candidate.string();
            return TRUE;
        }
    }
    error = "Cannot find \"" + given +
            "\" next to the program or in BRINDLECRAFT_CPL_PATH (write ./" + given +
            " for a file in the current folder).";
    return FALSE;
}

std::vector<std::string> ListCplFiles(const std::vector<std::string>& folders) {
    std::vector<std::string> files;
    std::set<fs::path> seen;
    for (const std::string& folder : folders) {
        std::error_code error;
        std::vector<fs::path> found;
        // The error-code overloads throughout: a folder that vanishes or cannot be read is
        // simply not listed.
        for (fs::directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error)) {
            // The extension is compared with case, so "A.CPL" is not listed; nor is a file named
            // just ".cpl", which has no extension.
            if (it->path().extension() == ".cpl" && IsRegularFile(it->path())) {
                found.push_back(it->path());
            }
        }
        // Directory order is unspecified. Sorting each folder by itself keeps the folders'
        // priority.
        std::sort(found.begin(), found.end());
        for (const fs::path& file : found) {
            fs::path identity = fs::canonical(file, error);
            // If /a/x.cpl links to /b/x.cpl, both resolve to one identity and only the path found
            // first is listed. A file that cannot be resolved is identified by its own path.
            if (seen.insert(error ? file : identity).second) {
                files.push_back(file.string());
            }
        }
    }
    return files;
}
