// Runs the built game as a program of its own.
#include "tests/support/RunGame.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

#include "tests/support/TempDir.h"

// Starts the game binary as a child process and collects its exit code and both output streams.
// The argument and environment strings are built first, then turned into the null-terminated
// pointer arrays that posix_spawn takes, so those strings must stay unchanged until the spawn. The
// child writes into a scratch folder, which is read back after the child has ended and is removed
// when the run returns.
extern char** environ;

namespace testsupport {
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    // Streaming an empty or unopened file only sets a fail bit on the string stream, so the result
    // is an empty string.
    text << in.rdbuf();
    return text.str();
}

namespace {

// The test's environment with `overrides` replacing the entries of the same name.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& overrides) {
    // Whole names are compared, not prefixes: an override "HOME=/tmp" replaces "HOME=/root" but
    // leaves "HOMEDIR=/x". An entry without '=' counts as a name in full.
    const auto name = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> entries;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        for (const std::string& o : overrides) replaced = replaced || name(o) == name(entry);
        if (!replaced) entries.push_back(entry);
    }
    entries.insert(entries.end(), overrides.begin(), overrides.end());
    return entries;
}

// The pointers lead into the strings' own buffers, so adding to or changing the vector afterwards
// would leave them dangling. The closing null marks the end of the array for the spawn.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

}  // namespace

GameRun RunGame(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    // The output goes to files rather than pipes, so a chatty child never blocks on a full pipe.
    const engine::testing::TempDir dir;
    const std::string outFile = (dir / "out.txt").string();
    const std::string errFile = (dir / "err.txt").string();

    std::vector<std::string> argv = {UA_GAME_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> envp = ChildEnvironment(env);
    std::vector<char*> argvPointers = Pointers(argv);
    std::vector<char*> envPointers = Pointers(envp);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A child that reads its input gets end of file at once instead of waiting on the test's
    // terminal.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    GameRun run;
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0].c_str(), &actions, nullptr, argvPointers.data(),
                                    envPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns its error rather than setting errno. The exit code keeps its -1 here.
    if (spawned != 0) {
        run.err = "could not start " + argv[0];
        return run;
    }
    int status = 0;
    pid_t waited = 0;
    // A signal to the test process can interrupt the wait; without the retry the output would be
    // read while the child still runs.
    do {
        waited = waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    // A child ended by a signal has no exit code, so it keeps -1 as well.
    if (waited == child && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    run.out = ReadAll(outFile);
    run.err += ReadAll(errFile);
    return run;
}

}  // namespace testsupport
