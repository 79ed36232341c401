// Answers HTTP requests from a table, a Poll or more after they were made.
#include "engine/backends/null/TableHttpClient.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/Check.h"

namespace engine {

// Start files a request under a fresh id in two lists: a log that outlives the answer, and a
// pending list that carries the completion and its countdown. Poll counts the pending ones down,
// has AnswerFor build a response from the table for those that are due, and passes them through
// the completion queue. Serve and Fail write the same map, so the later call for a URL replaces
// the earlier one.
void TableHttpClient::Serve(std::string_view url, std::string body, int status) {
    _table.insert_or_assign(std::string(url), Answer{status, std::move(body), ""});
}

void TableHttpClient::Fail(std::string_view url, std::string error) {
    // AnswerFor tells a network error from a served answer by this text alone; an empty one would
    // go out as an answer with status 0.
    UA_CHECK(!error.empty(), "TableHttpClient::Fail: give the network error a text");
    _table.insert_or_assign(std::string(url), Answer{0, "", std::move(error)});
}

void TableHttpClient::Forget(std::string_view url) {
    if (const auto it = _table.find(url); it != _table.end()) _table.erase(it);
}

void TableHttpClient::SetPollsToAnswer(int polls) {
    UA_CHECK(polls >= 1,
             "TableHttpClient::SetPollsToAnswer: an answer comes one Poll later at the earliest");
    _pollsToAnswer = polls;
}

HttpRequestId TableHttpClient::Start(std::string_view url, HttpBodyKind kind, HttpCompletion done) {
    const Request request{_nextId++, std::string(url), kind};
    _requests.push_back(request);
    _pending.push_back({request, std::move(done), _pollsToAnswer});
    return request.id;
}

void TableHttpClient::Cancel(HttpRequestId request) {
    // Poll moves a due request from _pending to _answered, so the id has to be withdrawn from
    // both.
    std::erase_if(_pending, [request](const Pending& p) { return p.request.id == request; });
    _answered.Cancel(request);
}

void TableHttpClient::Poll() {
    // Only requests made before this Poll are counted down: one made inside a completion below
    // waits for a later Poll.
    for (auto it = _pending.begin(); it != _pending.end();) {
        // A count of 1 reaches 0 in the first Poll and is answered there; a count of 3 is left at
        // 2, then 1, and answered in the third.
        if (--it->pollsLeft > 0) {
            ++it;
            continue;
        }
        _answered.Add(AnswerFor(it->request), std::move(it->done));
        it = _pending.erase(it);
    }
    // Delivery waits until the loop is over: a completion may call Start or Cancel, which change
    // _pending and would invalidate the iterator.
    _answered.Deliver();
}

HttpResponse TableHttpClient::AnswerFor(const Request& request) const {
    const auto fail = [&request](std::string error) {
        return HttpResponse::Failure(request.id, request.url, request.kind, std::move(error));
    };
    if (!_reachable) return fail("no network connection");
    const auto it = _table.find(request.url);
    if (it == _table.end()) return fail(fmt::format("nothing answers at {}", request.url));
    const Answer& answer = it->second;
    if (!answer.error.empty()) return fail(answer.error);
    return HttpResponse::Answer(request.id, request.url, request.kind, answer.status, answer.body);
}

int TableHttpClient::CountRequests(std::string_view url) const {
    return static_cast<int>(std::count_if(_requests.begin(), _requests.end(),
                                          [url](const Request& r) { return r.url == url; }));
}

}  // namespace engine
