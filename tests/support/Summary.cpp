// Reads the summary a headless run prints as the last line of its output.
#include "tests/support/Summary.h"

#include <gtest/gtest.h>

#include <sstream>

namespace testsupport {

nlohmann::json SummaryOf(const std::string& output) {
    std::istringstream lines(output);
    std::string line, last;
    while (std::getline(lines, line)) {
        if (!line.empty()) last = line;
    }
    nlohmann::json summary = nlohmann::json::parse(last, nullptr, false);
    if (summary.is_discarded()) {
        ADD_FAILURE() << "the output does not end with a JSON summary:\n" << output;
        return nullptr;
    }
    return summary;
}

}  // namespace testsupport
