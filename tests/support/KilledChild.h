// A child process that does some work, says one byte and is killed with SIGKILL right after.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace testsupport {

// Runs `work` in a forked child. `work` ends by calling `say` with one byte, which never
// returns: the child waits there, holding everything `work` opened, and the parent kills it as
// soon as the byte has arrived. Returns that byte (0 when none came); a failed check when the
// child was not killed by the signal.
inline char RunInChildThenKill(
    const std::function<void(const std::function<void(char)>& say)>& work) {
    int ends[2];
    if (pipe(ends) != 0) {
        ADD_FAILURE() << "no pipe";
        return 0;
    }
    const pid_t child = fork();
    if (child < 0) {
        ADD_FAILURE() << "no fork";
        return 0;
    }
    if (child == 0) {
        close(ends[0]);
        work([&](char said) {
            if (write(ends[1], &said, 1) != 1) _exit(2);
            for (;;) pause();  // killed here, before anything is closed
        });
        _exit(3);  // `work` did not say
    }
    close(ends[1]);
    char said = 0;
    if (read(ends[0], &said, 1) != 1) said = 0;
    close(ends[0]);
    kill(child, SIGKILL);
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    return said;
}

}  // namespace testsupport
