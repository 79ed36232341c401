// HTTP GET without stalling a frame: requests start at once and complete in a later frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Requests are numbered from 1; 0 is never a request, so a default-initialised id is "none".
using HttpRequestId = std::uint64_t;
inline constexpr HttpRequestId NO_HTTP_REQUEST = 0;

enum class HttpBodyKind : std::uint8_t { Text, Bytes };

enum class HttpResult : std::uint8_t {
    Ok,            // a 2xx status; the body is in text or bytes
    NetworkError,  // no answer at all: no connection, unknown host, refused, timed out, cut off
    HttpError,     // the server answered with a status outside 200-299
};

struct HttpResponse {
    HttpRequestId request = NO_HTTP_REQUEST;
    std::string url;
    HttpBodyKind kind = HttpBodyKind::Text;
    HttpResult result = HttpResult::NetworkError;
    int status = 0;                   // the server's status; 0 for a network error
    std::string error;                // what went wrong, for the log; empty when Ok
    std::string text;                 // the body of an Ok text request, as sent
    std::vector<std::uint8_t> bytes;  // the body of an Ok bytes request

    bool Ok() const { return result == HttpResult::Ok; }

    // The answer to a request that got none: a network error, with `error` for the log.
    static HttpResponse Failure(HttpRequestId request, std::string url, HttpBodyKind kind,
                                std::string error);
    // The server's answer: Ok with the body in the request's kind for a 2xx status, otherwise
    // an HTTP error naming the status.
    static HttpResponse Answer(HttpRequestId request, std::string url, HttpBodyKind kind,
                               int status, std::string body);
};

using HttpCompletion = std::function<void(const HttpResponse& response)>;

// What every client keeps to, so that game code written against the table client works
// unchanged against the network:
// - GetText and GetBytes return at once with the request's id; the transfer runs while frames
//   go on. The completion is never called inside the Get call, even when the answer is known at
//   once (an unreachable network, a refused address): it is called from Poll.
// - Poll is called on the main thread, once a frame, and never waits. It calls the completions
//   of the requests that finished since the last Poll, each exactly once, on the main thread.
//   A request started inside a completion is not completed by the same Poll, so its answer
//   arrives in a later frame at the earliest.
// - Every request completes, one way or another, unless it is cancelled: exactly one of Ok,
//   NetworkError (status 0) or HttpError (the status), the last two with an error text and no
//   body. Completions of different requests may come in any order.
// - Cancel drops a request: its completion is never called. Cancelling an id that has completed,
//   was cancelled or never existed does nothing. A client destroyed with requests in flight calls
//   none of their completions.
// - IsReachable says whether a connection of any kind (wired, wireless, mobile) is up now; it is
//   a hint for whether to try, not a promise that a request will get through.
// An empty completion is a programmer's mistake.
//
// The desktop client is engine/backends/desktop/CurlHttpClient (libcurl's multi interface,
// driven from Poll); tests and headless runs answer from the table client of the null backends.
class HttpClient {
  public:
    virtual ~HttpClient() = default;

    virtual bool IsReachable() const = 0;

    HttpRequestId GetText(std::string_view url, HttpCompletion done) {
        return Get(url, HttpBodyKind::Text, std::move(done));
    }
    HttpRequestId GetBytes(std::string_view url, HttpCompletion done) {
        return Get(url, HttpBodyKind::Bytes, std::move(done));
    }
    virtual void Cancel(HttpRequestId request) = 0;

    virtual void Poll() = 0;
    // Requests started and neither completed nor cancelled.
    virtual std::size_t PendingCount() const = 0;

  protected:
    // A request of either kind; `done` is never empty.
    virtual HttpRequestId Start(std::string_view url, HttpBodyKind kind, HttpCompletion done) = 0;

  private:
    HttpRequestId Get(std::string_view url, HttpBodyKind kind, HttpCompletion done);
};

}  // namespace engine
