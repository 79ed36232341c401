// The desktop HTTP client: libcurl's multi interface, driven from Poll, no threads of its own.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/HttpClient.h"
#include "engine/platform/HttpCompletionQueue.h"

namespace engine {

// Written for servers the game does not control: only http and https are spoken, redirects
// included (a redirect elsewhere, to file: say, is a network error), at most a few redirects are
// followed, a transfer is cut off when it takes too long, crawls, or sends more than the cap
// (counted as the bytes arrive, whatever length the server declared), and certificates are
// checked.
class CurlHttpClient final : public HttpClient {
  public:
    struct Options {
        long connectTimeoutMs = 10'000;
        long totalTimeoutMs = 30'000;
        // Below this many bytes a second for lowSpeedSeconds, a transfer is given up.
        long lowSpeedBytesPerSecond = 100;
        long lowSpeedSeconds = 10;
        std::size_t maxBodyBytes = 8u << 20;
        long maxRedirects = 3;
        // Whether a machine with nothing but its loopback interface up counts as connected: true
        // when the server the game talks to is on this machine.
        bool loopbackCounts = false;
    };

    CurlHttpClient();
    explicit CurlHttpClient(Options options);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    bool IsReachable() const override;
    void Cancel(HttpRequestId request) override;
    void Poll() override;
    std::size_t PendingCount() const override;

    const Options& options() const { return _options; }
    void SetLoopbackCounts(bool counts) { _options.loopbackCounts = counts; }
    // Whether the address names this machine: localhost, 127.x.x.x or [::1].
    static bool IsLoopbackUrl(std::string_view url);

  protected:
    HttpRequestId Start(std::string_view url, HttpBodyKind kind, HttpCompletion done) override;

  private:
    struct Transfer;

    HttpResponse Finish(Transfer& transfer, int curlCode);
    void Remove(Transfer& transfer);

    Options _options;
    void* _multi = nullptr;  // CURLM*, kept out of the header so game code never sees curl
    std::map<HttpRequestId, std::unique_ptr<Transfer>> _transfers;
    // Finished, or failed as they were started, and waiting for the next Poll.
    HttpCompletionQueue _ready;
    HttpRequestId _nextId = 1;
};

}  // namespace engine
