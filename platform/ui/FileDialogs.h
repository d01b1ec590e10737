#pragma once
// The framework's file dialogs for Open and Save. UI thread.

#include <string>

namespace bcui {
// The chosen file, or empty when the user cancelled. `suggested` is the name Save offers.
std::string AskFileName(bool open, const std::string& suggested = {});
}  // namespace bcui
