// Reads the summary a headless run prints as the last line of its output.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace testsupport {

// The last non-empty line of `output`, parsed; a failed check and null when there is none or it
// is not JSON.
nlohmann::json SummaryOf(const std::string& output);

}  // namespace testsupport
