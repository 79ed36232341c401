// What every client does alike: the check of a request, and the two shapes an answer takes.
#include "engine/platform/HttpClient.h"

#include <fmt/format.h>

#include <utility>

#include "engine/Check.h"

namespace engine {

// Both public getters pass through here, so Start can rely on a callable completion whichever
// client implements it.
HttpRequestId HttpClient::Get(std::string_view url, HttpBodyKind kind, HttpCompletion done) {
    UA_CHECK(done, "HttpClient: give each request a completion to hand its answer to");
    return Start(url, kind, std::move(done));
}

HttpResponse HttpResponse::Failure(HttpRequestId request, std::string url, HttpBodyKind kind,
                                   std::string error) {
    HttpResponse response;
    response.request = request;
    response.url = std::move(url);
    response.kind = kind;
    // result and status keep their defaults, NetworkError and 0, which mark a request that got no
    // answer.
    response.error = std::move(error);
    return response;
}

HttpResponse HttpResponse::Answer(HttpRequestId request, std::string url, HttpBodyKind kind,
                                  int status, std::string body) {
    HttpResponse response;
    response.request = request;
    response.url = std::move(url);
    response.kind = kind;
    response.status = status;
    // Both bounds belong to success: 200 and 299 pass, while 199 and 304 become HttpError. The
    // early return leaves the body out, so text and bytes stay empty.
    if (status < 200 || status > 299) {
        response.result = HttpResult::HttpError;
        response.error = fmt::format("HTTP {}", status);
        return response;
    }
    response.result = HttpResult::Ok;
    if (kind == HttpBodyKind::Text) {
        response.text = std::move(body);
    } else {
        // A string's buffer cannot be moved into a vector, so this kind copies the body.
        response.bytes.assign(body.begin(), body.end());
    }
    return response;
}

}  // namespace engine
