// The program run headless inside the test's process, from a command line as a user types it.
#include "tests/app/HeadlessRun.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/HeadlessRunner.h"
#include "tests/support/Summary.h"

namespace apptest {

app::Options ParseArgs(const std::vector<std::string>& args) {
    std::vector<const char*> argv = {"undead-avenue"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    // These runs are not about ads: the network stays uninitialised and every game over goes
    // straight to its screen.
    argv.push_back("--no-ads");
    const app::ParseResult parsed =
        app::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(parsed.error, "");
    return parsed.options;
}

nlohmann::json RunToSummary(const app::Options& options) {
    std::ostringstream out, err;
    EXPECT_EQ(app::RunHeadless(options, out, err), 0) << err.str();
    return testsupport::SummaryOf(out.str());
}

}  // namespace apptest
