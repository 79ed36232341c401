// HTTP through the browser's fetch, with the desktop client's caps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>

#include "engine/platform/HttpClient.h"
#include "engine/render/Picture.h"

namespace engine {

// Only http and https addresses are fetched (the browser follows redirects only to those), with
// no cookies or credentials; a transfer is cut off when it takes too long or sends more than
// the cap (counted as the bytes arrive, whatever length the server declared). The browser's
// own rules apply on top: a server of another origin must allow the page (CORS), or the
// request is a network error. A PNG or JPEG body is handed to the browser's decoder before the
// request completes (see BrowserImageDecoder).
class FetchHttpClient final : public HttpClient {
  public:
    struct Options {
        int totalTimeoutMs = 30'000;
        std::size_t maxBodyBytes = 8u << 20;
    };

    FetchHttpClient();
    explicit FetchHttpClient(Options options);
    ~FetchHttpClient() override;
    FetchHttpClient(const FetchHttpClient&) = delete;
    FetchHttpClient& operator=(const FetchHttpClient&) = delete;

    bool IsReachable() const override;
    void Cancel(HttpRequestId request) override;
    void Poll() override;
    std::size_t PendingCount() const override;

    // The page's side: a transfer ended (status 0 for a network error, with its reason).
    void Arrived(HttpRequestId request, int status, std::string_view error,
                 std::span<const std::uint8_t> body, Picture decoded);

  protected:
    HttpRequestId Start(std::string_view url, HttpBodyKind kind, HttpCompletion done) override;

  private:
    struct Pending {
        HttpResponse response;
        HttpCompletion done;
        bool finished = false;
    };

    Options _options;
    int _client = 0;  // this client's number on the page
    std::map<HttpRequestId, Pending> _requests;
    HttpRequestId _nextId = 1;
};

}  // namespace engine
