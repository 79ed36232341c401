// Reads a run's trace back: one JSON object a frame, and the events named in them.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace testsupport {

// Every line of the trace file, parsed; a missing file is a failed check and no lines.
std::vector<nlohmann::json> ReadTrace(const std::filesystem::path& file);
// Every line of a trace's text, parsed.
std::vector<nlohmann::json> ParseTrace(const std::string& text);

// The events of every frame, in order, whose text begins with one of the prefixes (all of them
// when no prefix is given).
std::vector<std::string> TraceEvents(const std::vector<nlohmann::json>& lines,
                                     const std::vector<std::string>& prefixes = {});

}  // namespace testsupport
