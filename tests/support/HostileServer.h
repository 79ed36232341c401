// An HTTP server on loopback that answers as badly as a real server on the internet might.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace engine::testing {

// Runs on its own threads from construction to destruction, on 127.0.0.1 at a free port. Paths
// answer with what the test sets, changeable while the server runs; a path nobody set is a 404.
class HostileServer {
  public:
    enum class Fault {
        None,
        Slow,             // one byte a second, for as long as the client stays
        CutChunked,       // a chunked body that stops without its last chunk
        ShortOfDeclared,  // a declared length longer than the body that comes
        Endless,          // a chunked body without a declared length that never ends
    };
    struct Answer {
        int status = 200;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
        Fault fault = Fault::None;
    };

    HostileServer();
    ~HostileServer();
    HostileServer(const HostileServer&) = delete;
    HostileServer& operator=(const HostileServer&) = delete;

    // "http://127.0.0.1:PORT" followed by the path.
    std::string Url(std::string_view path) const;
    int Port() const { return _port; }

    void Set(std::string_view path, Answer answer);
    void Serve(std::string_view path, std::string body, int status = 200);
    void Redirect(std::string_view path, std::string_view location, int status = 302);
    void Misbehave(std::string_view path, Fault fault, std::string body = {});
    void Forget(std::string_view path);
    // Requests the server has seen for a path.
    int Hits(std::string_view path) const;

    // An address where the connection is refused: a port that was free a moment ago.
    static std::string RefusedUrl(std::string_view path = "/");
    // An address that accepts the connection and never says a word.
    std::string SilentUrl(std::string_view path = "/");

  private:
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = 0;
    int _silentSocket = -1;
    int _silentPort = 0;
    std::atomic<bool> _stopping{false};
    mutable std::mutex _mutex;
    std::map<std::string, Answer, std::less<>> _answers;
    std::map<std::string, int, std::less<>> _hits;
};

}  // namespace engine::testing
