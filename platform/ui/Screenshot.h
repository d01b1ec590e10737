#pragma once
// Renders every visible top-level window, message boxes included, offscreen to
// DIR/<title>.png (a window without a title is named after its handle). Returns how many
// files were written; UI thread.

#include <string>

int SaveScreenshots(const std::string& folder);
