#pragma once
// The lines the test applet traced, one per message it received.

#include <fstream>
#include <string>
#include <vector>

inline std::vector<std::string> TraceLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}
