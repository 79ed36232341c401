// The desktop HTTP client on libcurl's multi interface.
#include "engine/backends/desktop/CurlHttpClient.h"

#include <curl/curl.h>
#include <fmt/format.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <mutex>

#include "engine/Check.h"

namespace engine {

// Runs several requests side by side without blocking the caller. Start gives each one an easy
// handle and a heap-allocated Transfer holding the buffers libcurl writes to, and Poll then drives
// them all a step further. Poll turns finished transfers into responses and moves them to _ready,
// whose answers it delivers at the end. Requests that fail inside Start go to _ready as well, so
// Poll has to be called regularly for anything to progress or be answered.
struct CurlHttpClient::Transfer {
    HttpRequestId id = NO_HTTP_REQUEST;
    std::string url;
    HttpBodyKind kind = HttpBodyKind::Text;
    HttpCompletion done;
    CURL* easy = nullptr;
    std::string body;
    // A copy of the client's limit, since the write callback captures nothing and sees only the
    // Transfer.
    std::size_t cap = 0;
    // Tells a stop at the cap from other write errors, which libcurl reports with the same code.
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};
};

namespace {

CURLM* Multi(void* multi) {
    return static_cast<CURLM*>(multi);
}

// curl_global_init is not safe to run twice at once; every client shares the one call.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

CurlHttpClient::CurlHttpClient() : CurlHttpClient(Options{}) {}

CurlHttpClient::CurlHttpClient(Options options) : _options(options) {
    // The global set-up has to come before the first multi handle is made.
    InitCurlOnce();
    _multi = curl_multi_init();
    UA_CHECK(_multi != nullptr, "CurlHttpClient: libcurl could not make a multi handle");
}

CurlHttpClient::~CurlHttpClient() {
    // Each easy handle leaves the multi handle before it is cleaned up, and the multi handle goes
    // last. The Transfers are freed only after the handles that point into them. Completions of
    // unfinished transfers are not called.
    for (auto& [id, transfer] : _transfers) {
        curl_multi_remove_handle(Multi(_multi), transfer->easy);
        curl_easy_cleanup(transfer->easy);
    }
    _transfers.clear();
    curl_multi_cleanup(Multi(_multi));
}

// Looks only at the machine's own network interfaces and sends nothing, so true means that a
// usable interface exists, not that a server will answer.
bool CurlHttpClient::IsReachable() const {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (const ifaddrs* i = list; i != nullptr && !up; i = i->ifa_next) {
        // An interface can be listed without an address, so this comes before the family is read.
        if (i->ifa_addr == nullptr) continue;
        const int family = i->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = i->ifa_flags;
        // IFF_UP says the interface is switched on, IFF_RUNNING that it is operational; an
        // unplugged cable can leave the first set without the second.
        if ((flags & IFF_UP) == 0 || (flags & IFF_RUNNING) == 0) continue;
        if ((flags & IFF_LOOPBACK) != 0 && !_options.loopbackCounts) continue;
        up = true;
    }
    freeifaddrs(list);
    return up;
}

bool CurlHttpClient::IsLoopbackUrl(std::string_view url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string_view::npos) return false;
    std::string_view host = url.substr(scheme + 3);
    host = host.substr(0, host.find_first_of("/?#"));
    if (const size_t at = host.rfind('@'); at != std::string_view::npos) host.remove_prefix(at + 1);
    // Tested before the cut at the first colon, which would leave only "[" of an IPv6 host.
    if (host.starts_with("[::1]")) return true;
    host = host.substr(0, host.find(':'));
    return host == "localhost" || host.starts_with("127.");
}

HttpRequestId CurlHttpClient::Start(std::string_view url, HttpBodyKind kind, HttpCompletion done) {
    auto transfer = std::make_unique<Transfer>();
    transfer->id = _nextId++;
    transfer->url = std::string(url);
    transfer->kind = kind;
    transfer->done = std::move(done);
    transfer->cap = _options.maxBodyBytes;
    const HttpRequestId id = transfer->id;

    CURL* easy = curl_easy_init();
    if (easy == nullptr) {
        _ready.Add(
            HttpResponse::Failure(id, transfer->url, kind, "libcurl could not start a transfer"),
            std::move(transfer->done));
        return id;
    }
    transfer->easy = easy;
    // Stays valid after the unique_ptr moves into _transfers, because only the ownership moves and
    // not the object.
    Transfer* t = transfer.get();
    curl_easy_setopt(easy, CURLOPT_URL, t->url.c_str());
    // Lets Poll get from a finished easy handle back to its Transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->error);
    // Keeps libcurl from using signals for its timeouts, which does not go well with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, _options.maxRedirects);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, _options.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, _options.totalTimeoutMs);
    // Works together with the next option: a transfer is given up once it has stayed below this
    // speed for that many seconds.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, _options.lowSpeedBytesPerSecond);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, _options.lowSpeedSeconds);
    // A declared length over the cap stops the transfer before the body; the write callback
    // stops the bodies that declare nothing or lie.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(_options.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "undead-avenue");
    curl_easy_setopt(
        easy, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* user) {
            auto* self = static_cast<Transfer*>(user);
            const size_t n = size * count;
            // A body of exactly the cap is accepted. With a cap of 100 and 90 bytes held, 10 more
            // fit, but 11 end the transfer and none of them are kept.
            if (self->body.size() + n > self->cap) {
                self->tooLarge = true;
                return size_t{0};  // libcurl ends the transfer with a write error
            }
            self->body.append(data, n);
            return n;
        });
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t);

    if (curl_multi_add_handle(Multi(_multi), easy) != CURLM_OK) {
        // The handle never joined the multi handle and the Transfer never entered _transfers, so
        // cleaning up the handle is enough here.
        curl_easy_cleanup(easy);
        _ready.Add(HttpResponse::Failure(id, t->url, kind, "libcurl could not queue the transfer"),
                   std::move(t->done));
        return id;
    }
    _transfers.emplace(id, std::move(transfer));
    return id;
}

void CurlHttpClient::Remove(Transfer& transfer) {
    curl_multi_remove_handle(Multi(_multi), transfer.easy);
    curl_easy_cleanup(transfer.easy);
    transfer.easy = nullptr;
}

// A request may still be running or may already have its answer waiting, so both places are tried.
// An id that is not in _transfers skips the first step.
void CurlHttpClient::Cancel(HttpRequestId request) {
    if (const auto it = _transfers.find(request); it != _transfers.end()) {
        Remove(*it->second);
        _transfers.erase(it);
    }
    _ready.Cancel(request);
}

std::size_t CurlHttpClient::PendingCount() const {
    // Answers waiting in _ready count too, so a finished request does not drop out of the total
    // before delivery.
    return _transfers.size() + _ready.size();
}

// Must run before Remove, as the status is read from the easy handle. It also moves the body out
// of the transfer. A status such as 404 is still an Answer; Failure is for transfers that libcurl
// itself could not complete.
HttpResponse CurlHttpClient::Finish(Transfer& transfer, int curlCode) {
    const auto code = static_cast<CURLcode>(curlCode);
    if (code != CURLE_OK) {
        std::string error;
        if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            error = fmt::format("the body is larger than {} bytes", _options.maxBodyBytes);
        } else {
            // libcurl does not fill the error buffer for every failure, so an empty one falls back
            // to the general text for the code.
            error = transfer.error[0] != '\0' ? std::string(transfer.error)
                                              : std::string(curl_easy_strerror(code));
        }
        return HttpResponse::Failure(transfer.id, transfer.url, transfer.kind, std::move(error));
    }
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    return HttpResponse::Answer(transfer.id, transfer.url, transfer.kind, static_cast<int>(status),
                                std::move(transfer.body));
}

void CurlHttpClient::Poll() {
    int running = 0;
    curl_multi_perform(Multi(_multi), &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(_multi), &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        const auto it = _transfers.find(transfer->id);
        UA_CHECK(it != _transfers.end(), "CurlHttpClient: a finished transfer it does not know");
        // The message is no longer valid once its handle leaves the multi handle, so the result is
        // read before Remove.
        HttpResponse response = Finish(*transfer, static_cast<int>(message->data.result));
        Remove(*transfer);
        // The completion is moved out before erase frees the Transfer. Delivery waits until the
        // loop is over, so a completion that starts or cancels requests cannot disturb it.
        _ready.Add(std::move(response), std::move(transfer->done));
        _transfers.erase(it);
    }
    // With the answers of transfers that failed as they were started.
    _ready.Deliver();
}

}  // namespace engine
