// The program run as a user runs it, asked for things it cannot do: every write the user asked
// for that fails, and every file to read that is not one, ends the program with a message and a
// non-zero exit instead of a quiet success.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/RunGame.h"
#include "tests/support/TempDir.h"

namespace {

class FailedWritesTest : public ::testing::Test {
  protected:
    testsupport::GameRun Run(std::vector<std::string> extra,
                             const std::vector<std::string>& env = {}) {
        std::vector<std::string> args = {"--headless", "--data-dir", (dir / "data").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return testsupport::RunGame(args, env);
    }

    engine::testing::TempDir dir;
};

TEST_F(FailedWritesTest, FilesToReadThatAreNotReadableFilesAreRefusedAsBadArguments) {
    std::filesystem::create_directory(dir / "folder");
    std::ofstream(dir / "script.txt") << "0 tap\n";
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--input", (dir / "folder").string()}, "--input"},
        {{"--input", (dir / "missing.txt").string()}, "--input"},
        {{"--config", (dir / "folder").string()}, "--config"},
        {{"--config", (dir / "missing.json").string()}, "--config"},
        {{"--input", (dir / "script.txt").string(), "--config", (dir / "folder").string()},
         "--config"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--frames", "1"});
        const testsupport::GameRun run = Run(args);
        EXPECT_EQ(run.exitCode, 2) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("is not a file that can be read"), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty()) << "no summary for a run that did not happen";
    }
}

TEST_F(FailedWritesTest, ATraceThatCannotBeWrittenFailsTheRun) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    // Enough frames that the lines fill the stream's buffer during the run, not only at its end.
    const testsupport::GameRun run = Run({"--frames", "120", "--trace", "/dev/full"});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("could not write the trace file /dev/full"), std::string::npos)
        << run.err;
    EXPECT_FALSE(run.out.empty()) << "the summary of the run itself is still printed";

    // One short line, lost only when the stream is closed at the end.
    const testsupport::GameRun shortRun =
        Run({"--frames", "1", "--trace-every", "1", "--trace", "/dev/full"});
    EXPECT_EQ(shortRun.exitCode, 1) << shortRun.err;
}

TEST_F(FailedWritesTest, AScreenshotNotWrittenFailsTheRun) {
    const std::vector<std::string> env = {"SDL_VIDEODRIVER=offscreen"};
    // Refused before anything runs: the frame is past the end the command line gives.
    const testsupport::GameRun past =
        Run({"--frames", "5", "--screenshot", (dir / "a.png").string(), "--at-frame", "6"});
    EXPECT_EQ(past.exitCode, 2) << past.err;
    EXPECT_NE(past.err.find("--at-frame 6 is past the run's last frame"), std::string::npos);

    // A run measured in seconds can only find out at its end.
    const testsupport::GameRun late = Run(
        {"--seconds", "0.1", "--screenshot", (dir / "b.png").string(), "--at-frame", "30"}, env);
    if (late.err.find("could not open a window") != std::string::npos)
        GTEST_SKIP() << "no OpenGL 3.3 offscreen here:\n" << late.err;
    EXPECT_EQ(late.exitCode, 1) << late.err;
    EXPECT_NE(late.err.find("before --at-frame 30; no screenshot was written"), std::string::npos)
        << late.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "b.png"));

    const testsupport::GameRun unwritable =
        Run({"--frames", "2", "--screenshot", (dir / "none" / "c.png").string(), "--at-frame", "1"},
            env);
    EXPECT_EQ(unwritable.exitCode, 1) << unwritable.err;
    EXPECT_NE(unwritable.err.find("could not write the screenshot"), std::string::npos)
        << unwritable.err;

    const testsupport::GameRun good =
        Run({"--frames", "2", "--screenshot", (dir / "d.png").string(), "--at-frame", "1"}, env);
    EXPECT_EQ(good.exitCode, 0) << good.err;
    EXPECT_TRUE(std::filesystem::exists(dir / "d.png"));
}

}  // namespace
