// Reads a run's trace back: one JSON object a frame, and the events named in them.
#include "tests/support/TraceFile.h"

#include <gtest/gtest.h>

#include <fstream>

namespace testsupport {

std::vector<nlohmann::json> ReadTrace(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    EXPECT_TRUE(in) << "no trace at " << file;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

std::vector<std::string> TraceEvents(const std::vector<nlohmann::json>& lines,
                                     const std::vector<std::string>& prefixes) {
    std::vector<std::string> events;
    for (const nlohmann::json& line : lines) {
        for (const auto& e : line["events"]) {
            const std::string name = e.get<std::string>();
            bool wanted = prefixes.empty();
            for (const std::string& p : prefixes) wanted = wanted || name.rfind(p, 0) == 0;
            if (wanted) events.push_back(name);
        }
    }
    return events;
}

}  // namespace testsupport
