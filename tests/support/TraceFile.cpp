// Reads a run's trace back: one JSON object a frame, and the events named in them.
#include "tests/support/TraceFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace testsupport {

namespace {

// Turns trace text into one JSON value per line, in order, for both the file and the string
// reader, and TraceEvents then picks event names out of them. Malformed or blank lines throw.
std::vector<nlohmann::json> ParseLines(std::istream& in) {
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

}  // namespace

std::vector<nlohmann::json> ReadTrace(const std::filesystem::path& file) {
    std::ifstream in(file);
    // A failed check that does not return: the unopened stream simply gives no lines.
    EXPECT_TRUE(in) << "no trace at " << file;
    return ParseLines(in);
}

std::vector<nlohmann::json> ParseTrace(const std::string& text) {
    std::istringstream in(text);
    return ParseLines(in);
}

std::vector<std::string> TraceEvents(const std::vector<nlohmann::json>& lines,
                                     const std::vector<std::string>& prefixes) {
    std::vector<std::string> events;
    for (const nlohmann::json& line : lines) {
        // Each line must have an "events" array of strings.
        for (const auto& e : line["events"]) {
            const std::string name = e.get<std::string>();
            bool wanted = prefixes.empty();
            // A match at position 0 means "begins with": "ad" takes "ad.shown" but not "load". One
            // match is enough, and a name is added once however many prefixes fit.
            for (const std::string& p : prefixes) wanted = wanted || name.rfind(p, 0) == 0;
            if (wanted) events.push_back(name);
        }
    }
    return events;
}

}  // namespace testsupport
