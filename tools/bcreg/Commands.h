#pragma once
// The bcreg commands. Each prints its own message on failure and returns the exit status:
// 0 success, 1 failure.

#include <string>

int ImportFile(const std::string& file);
int ExportKey(const std::string& key);
int QueryKey(const std::string& key, const std::string* value);
int DeleteKey(const std::string& key, const std::string* value);
