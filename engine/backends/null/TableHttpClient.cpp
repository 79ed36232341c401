// Answers HTTP requests from a table, a Poll or more after they were made.
#include "engine/backends/null/TableHttpClient.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/Check.h"

namespace engine {

void TableHttpClient::Serve(std::string_view url, std::string body, int status) {
    _table.insert_or_assign(std::string(url), Answer{status, std::move(body), ""});
}

void TableHttpClient::Fail(std::string_view url, std::string error) {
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

HttpRequestId TableHttpClient::GetText(std::string_view url, HttpCompletion done) {
    return Start(url, HttpBodyKind::Text, std::move(done));
}

HttpRequestId TableHttpClient::GetBytes(std::string_view url, HttpCompletion done) {
    return Start(url, HttpBodyKind::Bytes, std::move(done));
}

HttpRequestId TableHttpClient::Start(std::string_view url, HttpBodyKind kind, HttpCompletion done) {
    UA_CHECK(done, "TableHttpClient: give each request a completion to hand its answer to");
    const Request request{_nextId++, std::string(url), kind};
    _requests.push_back(request);
    _pending.push_back({request, std::move(done), _pollsToAnswer});
    return request.id;
}

void TableHttpClient::Cancel(HttpRequestId request) {
    std::erase_if(_pending, [request](const Pending& p) { return p.request.id == request; });
}

void TableHttpClient::Poll() {
    // Only requests made before this Poll are counted down: one made inside a completion below
    // waits for a later Poll.
    std::vector<HttpRequestId> due;
    for (Pending& pending : _pending) {
        if (--pending.pollsLeft <= 0) due.push_back(pending.request.id);
    }
    for (const HttpRequestId id : due) {
        const auto it = std::find_if(_pending.begin(), _pending.end(),
                                     [id](const Pending& p) { return p.request.id == id; });
        // An earlier completion may have cancelled it.
        if (it == _pending.end()) continue;
        Pending pending = std::move(*it);
        _pending.erase(it);
        const HttpResponse response = AnswerFor(pending.request);
        if (pending.done) pending.done(response);
    }
}

HttpResponse TableHttpClient::AnswerFor(const Request& request) const {
    HttpResponse response;
    response.request = request.id;
    response.url = request.url;
    response.kind = request.kind;
    if (!_reachable) {
        response.error = "no network connection";
        return response;
    }
    const auto it = _table.find(request.url);
    if (it == _table.end()) {
        response.error = fmt::format("nothing answers at {}", request.url);
        return response;
    }
    const Answer& answer = it->second;
    if (!answer.error.empty()) {
        response.error = answer.error;
        return response;
    }
    response.status = answer.status;
    if (answer.status < 200 || answer.status > 299) {
        response.result = HttpResult::HttpError;
        response.error = fmt::format("HTTP {}", answer.status);
        return response;
    }
    response.result = HttpResult::Ok;
    if (request.kind == HttpBodyKind::Text) {
        response.text = answer.body;
    } else {
        response.bytes.assign(answer.body.begin(), answer.body.end());
    }
    return response;
}

int TableHttpClient::CountRequests(std::string_view url) const {
    return static_cast<int>(std::count_if(_requests.begin(), _requests.end(),
                                          [url](const Request& r) { return r.url == url; }));
}

}  // namespace engine
