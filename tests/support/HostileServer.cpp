// The hostile loopback server of the network tests.
#include "tests/support/HostileServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace engine::testing {
namespace {

// A socket bound to a free loopback port; -1 when none could be had.
int BoundLoopbackSocket(int& port) {
    // The caller owns the descriptor that comes back; each failure after this point closes it
    // first, so nothing leaks on the -1 path.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port; getsockname then overwrites the address with the
    // chosen one, which is the only way to learn it.
    address.sin_port = 0;
    socklen_t size = sizeof(address);
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        close(fd);
        return -1;
    }
    // Written only on success, so a caller's port keeps its old value when -1 is returned.
    port = ntohs(address.sin_port);
    return fd;
}

}  // namespace

HostileServer::HostileServer() : _server(std::make_unique<httplib::Server>()) {
    // Slow and silent answers hold a thread each; the table tests run many at once.
    _server->new_task_queue = [] { return new httplib::ThreadPool(32); };
    // One request per connection, so a client that keeps its connection open does not hold a pool
    // thread while idle.
    _server->set_keep_alive_max_count(1);
    // One handler takes every GET and looks the path up at request time, which is why answers can
    // change while the server runs. It runs on the pool's threads, so the maps are touched only
    // under the mutex. The path carries no query string, so answers have to be set without one.
    _server->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        Answer answer;
        {
            std::lock_guard lock(_mutex);
            // Counted before the lookup, so requests that end in a 404 show up in Hits too.
            ++_hits[request.path];
            const auto it = _answers.find(request.path);
            if (it == _answers.end()) {
                response.status = 404;
                response.set_content("no such page", "text/plain");
                return;
            }
            // Copied so that the lock is released before anything is sent; a slow body would
            // otherwise block Set and Hits, and a Set during the answer cannot change it midway.
            answer = it->second;
        }
        response.status = answer.status;
        for (const auto& [name, value] : answer.headers) response.set_header(name, value);
        const std::string type = "application/octet-stream";
        switch (answer.fault) {
            case Fault::None:
                response.set_content(answer.body, type);
                return;
            case Fault::Slow:
                response.set_chunked_content_provider(
                    type, [this](size_t /*offset*/, httplib::DataSink& sink) {
                        // One byte, then a second's wait in small steps so that a stopping
                        // server is not held up.
                        if (_stopping || !sink.write("x", 1)) return false;
                        // 20 steps of 50 ms make the second; a stop is noticed within one step.
                        for (int i = 0; i < 20 && !_stopping; ++i) {
                            std::this_thread::sleep_for(std::chrono::milliseconds(50));
                        }
                        return !_stopping.load();
                    });
                return;
            case Fault::CutChunked: {
                // The provider runs after this handler has returned, so it captures its own copy
                // of the body. An empty body becomes 100 filler bytes, so that something arrives
                // before the cut.
                const std::string body = answer.body.empty() ? std::string(100, 'c') : answer.body;
                response.set_chunked_content_provider(
                    type, [body, sent = false](size_t, httplib::DataSink& sink) mutable {
                        if (sent) return false;  // drops the connection: no last chunk
                        sent = true;
                        return sink.write(body.data(), body.size());
                    });
                return;
            }
            case Fault::ShortOfDeclared: {
                const std::string body = answer.body.empty() ? std::string(10, 's') : answer.body;
                // The default 10 bytes are declared as 1000. The first call, at offset 0, writes
                // all 10; the next comes at offset 10 and returns false, which ends the connection
                // 990 bytes short.
                response.set_content_provider(
                    body.size() * 100, type,
                    [body](size_t offset, size_t, httplib::DataSink& sink) {
                        if (offset >= body.size()) return false;
                        return sink.write(body.data(), body.size());
                    });
                return;
            }
            case Fault::Endless:
                response.set_chunked_content_provider(
                    type, [this](size_t, httplib::DataSink& sink) {
                        // One block of 64 KiB shared by all endless answers; it is never modified,
                        // so several threads can send it at once.
                        static const std::string block(64 * 1024, 'e');
                        // Ends when the server is stopping or when a write fails because the
                        // client has gone.
                        return !_stopping && sink.write(block.data(), block.size());
                    });
                return;
        }
    });
    _port = _server->bind_to_any_port("127.0.0.1");
    if (_port <= 0) std::abort();
    // The port listens from the bind on, so connections made before the thread runs wait in its
    // backlog.
    _thread = std::thread([this] { _server->listen_after_bind(); });
    // A stop before the loop runs would be lost, and the loop would then never end.
    while (!_server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The flag goes up before the stop, because Slow and Endless providers end by it and the listening
// thread cannot finish while they still run. The join comes before the members the handler uses
// are destroyed.
HostileServer::~HostileServer() {
    _stopping = true;
    _server->stop();
    if (_thread.joinable()) _thread.join();
    if (_silentSocket >= 0) close(_silentSocket);
}

// The path is appended as it is, so it needs its leading slash.
std::string HostileServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + std::string(path);
}

// Replaces the whole earlier answer, headers and fault included; nothing is merged. Hits for the
// path carry on counting.
void HostileServer::Set(std::string_view path, Answer answer) {
    std::lock_guard lock(_mutex);
    _answers.insert_or_assign(std::string(path), std::move(answer));
}

void HostileServer::Serve(std::string_view path, std::string body, int status) {
    Answer answer;
    answer.status = status;
    answer.body = std::move(body);
    Set(path, std::move(answer));
}

void HostileServer::Redirect(std::string_view path, std::string_view location, int status) {
    Answer answer;
    answer.status = status;
    answer.headers.emplace_back("Location", std::string(location));
    Set(path, std::move(answer));
}

// The status stays 200, so the fault lies in the body alone. CutChunked and ShortOfDeclared use
// the given body or their filler; Slow and Endless ignore it.
void HostileServer::Misbehave(std::string_view path, Fault fault, std::string body) {
    Answer answer;
    answer.fault = fault;
    answer.body = std::move(body);
    Set(path, std::move(answer));
}

void HostileServer::Forget(std::string_view path) {
    std::lock_guard lock(_mutex);
    // The map's transparent comparison finds a string_view without building a string; erasing goes
    // through the iterator. A path that was not set is left alone.
    if (const auto it = _answers.find(path); it != _answers.end()) _answers.erase(it);
}

int HostileServer::Hits(std::string_view path) const {
    std::lock_guard lock(_mutex);
    const auto it = _hits.find(path);
    return it == _hits.end() ? 0 : it->second;
}

std::string HostileServer::RefusedUrl(std::string_view path) {
    int port = 0;
    const int fd = BoundLoopbackSocket(port);
    if (fd < 0) std::abort();
    close(fd);  // bound but never listening, and now closed: connecting is refused
    return "http://127.0.0.1:" + std::to_string(port) + std::string(path);
}

std::string HostileServer::SilentUrl(std::string_view path) {
    // Opened on first use and kept until the destructor, so later calls give the same port. The
    // mutex does not cover this, so calls should come from one thread.
    if (_silentSocket < 0) {
        _silentSocket = BoundLoopbackSocket(_silentPort);
        // The kernel completes connections into the backlog; nobody ever accepts them.
        if (_silentSocket < 0 || listen(_silentSocket, 64) != 0) std::abort();
    }
    return "http://127.0.0.1:" + std::to_string(_silentPort) + std::string(path);
}

}  // namespace engine::testing
