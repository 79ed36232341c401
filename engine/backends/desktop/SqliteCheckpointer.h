// Folds a WAL database's log into its file on a thread of its own, so the syncs that takes never
// hold up the game's frame.
#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

// The thread opens a connection of its own to the file at its first request and checkpoints
// there in the passive mode, which never waits for, or holds up, the owner's reads and writes.
// A checkpoint only moves what is already committed into the file: a write the owner's
// connection acknowledged is in the log and stays there until it is in the file.
class SqliteCheckpointer {
  public:
    explicit SqliteCheckpointer(std::filesystem::path file);
    // Lets a checkpoint under way finish, then ends the thread.
    ~SqliteCheckpointer();
    SqliteCheckpointer(const SqliteCheckpointer&) = delete;
    SqliteCheckpointer& operator=(const SqliteCheckpointer&) = delete;

    // Asks for a checkpoint soon and returns at once; requests made while one is pending merge.
    void Request();
    // Returns once no checkpoint is pending or under way.
    void WaitIdle();
    // Checkpoints finished, whether or not they could fold the whole log.
    int Completed();

  private:
    void Run();

    std::filesystem::path _file;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    bool _requested = false;
    bool _busy = false;
    bool _stop = false;
    int _completed = 0;
    std::string _failure;  // the last checkpoint's error, told at the next request
    std::thread _thread;   // last: it starts once the rest is set up
};

}  // namespace engine
