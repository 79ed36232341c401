// The HTTP client of headless runs and tests: answers from a table, remembers every request.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/HttpClient.h"
#include "engine/platform/HttpCompletionQueue.h"

namespace engine {

// Nothing leaves the process. A request is answered from the table as it stands when the answer
// comes, so a test can change the table or cut the network while a request is under way. An
// address missing from the table is a network error, as an unknown host would be; with the
// network switched off every request is one.
class TableHttpClient final : public HttpClient {
  public:
    // What the table holds for one address: a status and a body, or a network error.
    struct Answer {
        int status = 200;
        std::string body;
        std::string error;  // when not empty, a network error with this text (status ignored)
    };
    struct Request {
        HttpRequestId id = NO_HTTP_REQUEST;
        std::string url;
        HttpBodyKind kind = HttpBodyKind::Text;
    };

    // The body is served for text and bytes requests alike; any status outside 200-299 is an
    // HTTP error.
    void Serve(std::string_view url, std::string body, int status = 200);
    void Fail(std::string_view url, std::string error);
    void Forget(std::string_view url);
    void SetReachable(bool reachable) { _reachable = reachable; }
    // Answers come in the given Poll after their request (1: the next one); a slow server is a
    // larger number. Requests already made keep the delay they were made with.
    void SetPollsToAnswer(int polls);

    bool IsReachable() const override { return _reachable; }
    void Cancel(HttpRequestId request) override;
    void Poll() override;
    std::size_t PendingCount() const override { return _pending.size() + _answered.size(); }

    // Every request made, in order, cancelled ones included.
    const std::vector<Request>& Requests() const { return _requests; }
    int CountRequests(std::string_view url) const;
    void ClearRequests() { _requests.clear(); }

  protected:
    HttpRequestId Start(std::string_view url, HttpBodyKind kind, HttpCompletion done) override;

  private:
    struct Pending {
        Request request;
        HttpCompletion done;
        int pollsLeft = 1;
    };

    HttpResponse AnswerFor(const Request& request) const;

    std::map<std::string, Answer, std::less<>> _table;
    std::vector<Pending> _pending;  // in the order they were made
    HttpCompletionQueue _answered;
    std::vector<Request> _requests;
    HttpRequestId _nextId = 1;
    int _pollsToAnswer = 1;
    bool _reachable = true;
};

}  // namespace engine
