// fetch() with an abort signal for the time limit and a reader that counts the body's bytes.
#include "engine/backends/web/FetchHttpClient.h"

#include <emscripten/emscripten.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/backends/web/BrowserImageDecoder.h"

namespace engine {
namespace {

// The live clients by number, so a transfer that ends after its client is gone is dropped.
std::map<int, FetchHttpClient*>& Clients() {
    static std::map<int, FetchHttpClient*> clients;
    return clients;
}
// Numbers only go up, so a late answer for a destroyed client cannot reach a newer one by mistake.
int g_nextClient = 1;

// clang-format off
EM_JS(int, ua_online, (), { return navigator.onLine ? 1 : 0; });
// clang-format on

// clang-format off
EM_JS(void, ua_fetch_cancel, (int client, double request), {
    const fetches = Module.uaFetches || {};
    const key = client + ":" + request;
    if (fetches[key]) {
        // The abort makes the waiting fetch or read throw, and that ends in finish. With the entry
        // deleted, finish sees that the transfer was cancelled and reports nothing.
        fetches[key].abort();
        delete fetches[key];
    }
});
// clang-format on

// Ends in a call to ua_fetch_arrived, unless the transfer is cancelled first.
// clang-format off
EM_JS(
    void, ua_fetch_start,
    (int client, double request, const char* url, int urlLength, int timeoutMs, double maxBytes,
     int decode),
    {
        Module.uaFetches = Module.uaFetches || {};
        const key = client + ":" + request;
        const controller = new AbortController();
        Module.uaFetches[key] = controller;
        let reason = "";
        const timer = setTimeout(
            function() {
                // Set before the abort, since the catch blocks below prefer this text to the
                // browser's general abort error.
                reason = "timed out after " + timeoutMs + " ms";
                controller.abort();
            },
            timeoutMs);
        const address = UTF8ToString(url, urlLength);
        const finish = function(status, error, body, picture) {
            clearTimeout(timer);
            // A timeout or an oversized body also aborts the controller but leaves its entry in
            // place, so those still get reported; only ua_fetch_cancel removes it.
            if (Module.uaFetches[key] !== controller) return;  // cancelled
            delete Module.uaFetches[key];
            // One byte more for the closing NUL: HTTP 404 takes 8 bytes and needs 9.
            const errorSize = lengthBytesUTF8(error) + 1;
            const errorPtr = _malloc(errorSize);
            stringToUTF8(error, errorPtr, errorSize);
            // An empty or absent body goes over as a null pointer with size 0, and nothing is
            // allocated for it.
            const bodyPtr = body && body.length ? _malloc(body.length) : 0;
            if (bodyPtr) HEAPU8.set(body, bodyPtr);
            let pixels = 0, width = 0, height = 0, channels = 0;
            if (picture) {
                pixels = _malloc(picture.data.length);
                // HEAPU8 is named afresh after each _malloc, because an allocation that grows the
                // memory replaces the view.
                HEAPU8.set(picture.data, pixels);
                width = picture.width;
                height = picture.height;
                channels = picture.channels;
            }
            // The call runs to its end before the next line, and Arrived copies what it keeps, so
            // the buffers can be freed right after it. The request number travels as a double,
            // which is exact for whole numbers up to 2^53.
            _ua_fetch_arrived(client, request, status, errorPtr, bodyPtr, body ? body.length : 0,
                              pixels, width, height, channels);
            _free(errorPtr);
            if (bodyPtr) _free(bodyPtr);
            if (pixels) _free(pixels);
        };
        // PNGs with a colour type of grey+alpha or RGBA, and any with a transparency chunk,
        // keep alpha; other PNGs and JPEGs are opaque.
        const hasAlpha = function(bytes) {
            // 0x89 is the first byte of a PNG; a JPEG starts with 0xFF and has no alpha.
            if (bytes[0] !== 0x89) return false;
            // Byte 25 is the colour type: 8 bytes of signature, 4 of chunk length, 4 of chunk
            // name, 4 each of width and height, then the bit depth at 24.
            if (bytes[25] === 4 || bytes[25] === 6) return true;
            const text =
                new TextDecoder("latin1").decode(bytes.subarray(0, Math.min(bytes.length, 65536)));
            // Latin-1 turns each byte into one character, so chunk names can be searched for as
            // text. In a PNG, tRNS stands before the image data, so a match after IDAT is not the
            // chunk.
            const trns = text.indexOf("tRNS");
            return trns > 0 && trns < text.indexOf("IDAT");
        };
        const decodePicture = async function(bytes) {
            // The options ask for the colours as the file has them, neither multiplied by alpha
            // nor converted to another colour space.
            const bitmap = await createImageBitmap(new Blob([bytes]), {
                premultiplyAlpha : "none",
                colorSpaceConversion : "none",
            });
            const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
            const context = canvas.getContext("2d");
            context.drawImage(bitmap, 0, 0);
            bitmap.close();
            const rgba = context.getImageData(0, 0, canvas.width, canvas.height).data;
            const channels = hasAlpha(bytes) ? 4 : 3;
            let data = rgba;
            // The canvas gives four bytes a pixel in any case, so an opaque picture is packed down
            // to three: 2 by 2 pixels shrink from 16 bytes to 12. The length must match width *
            // height * channels, which ua_fetch_arrived copies.
            if (channels === 3) {
                data = new Uint8Array(canvas.width * canvas.height * 3);
                for (let i = 0, j = 0; i < rgba.length; i += 4, j += 3) {
                    data[j] = rgba[i];
                    data[j + 1] = rgba[i + 1];
                    data[j + 2] = rgba[i + 2];
                }
            }
            return {data : data, width : canvas.width, height : canvas.height, channels : channels};
        };
        (async function() {
            let response;
            try {
                response = await fetch(address, {
                    signal : controller.signal,
                    redirect : "follow",
                    credentials : "omit",
                    cache : "no-store",
                });
            } catch (e) {
                // Status 0 marks a transfer without a usable answer; Arrived turns it into a
                // NetworkError with this text.
                finish(0, reason || String(e), null, null);
                return;
            }
            // fetch does not throw for a status such as 404, so it is sorted out here. The abort
            // stops the body, which nobody will read.
            if (response.status < 200 || response.status > 299) {
                controller.abort();
                finish(response.status, "HTTP " + response.status, null, null);
                return;
            }
            const chunks = [];
            let total = 0;
            try {
                const reader = response.body.getReader();
                for (;;) {
                    const part = await reader.read();
                    if (part.done) break;
                    total += part.value.length;
                    // Checked before the chunk is stored, so no more than maxBytes is ever
                    // collected. A body of exactly maxBytes passes; with the default cap, 8388608
                    // bytes are accepted and one more is not.
                    if (total > maxBytes) {
                        controller.abort();
                        finish(0, "the body is larger than " + maxBytes + " bytes", null, null);
                        return;
                    }
                    chunks.push(part.value);
                }
            } catch (e) {
                finish(0, reason || String(e), null, null);
                return;
            }
            // The chunks are joined into one array, because both the decoder and the C++ side need
            // the body in one piece.
            const body = new Uint8Array(total);
            let at = 0;
            for (const chunk of chunks) {
                body.set(chunk, at);
                at += chunk.length;
            }
            let picture = null;
            // Only a PNG or JPEG whose header declares a size within the limits is decoded.
            let worth = 0;
            if (decode && total > 0) {
                // The C++ check can only read the module's own memory, so the body is copied there
                // for the call and freed at once.
                const copy = _malloc(total);
                HEAPU8.set(body, copy);
                worth = _ua_fetch_worth_decoding(copy, total);
                _free(copy);
            }
            if (worth) {
                try {
                    // The request stays open while the browser decodes, so the pixels are
                    // remembered before the completion can ask for them. A cancel during this wait
                    // is caught in finish.
                    picture = await decodePicture(body);
                } catch (e) {
                    picture = null;  // the decoder says why when the game asks for it
                }
            }
            finish(response.status, "", body, picture);
        })();
    });
// clang-format on

bool IsWebUrl(std::string_view url) {
    std::string lower(url.substr(0, 8));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.starts_with("http://") || lower.starts_with("https://");
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE int ua_fetch_worth_decoding(const std::uint8_t* bytes, int size) {
    // A negative size would become a huge size_t, so it is raised to 0 first.
    return BrowserImageDecoder::WorthDecoding({bytes, static_cast<size_t>(std::max(size, 0))}) ? 1
                                                                                               : 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE void ua_fetch_arrived(int client, double request, int status,
                                                      const char* error, const std::uint8_t* body,
                                                      int size, const std::uint8_t* pixels,
                                                      int width, int height, int channels) {
    const auto it = Clients().find(client);
    // The client was destroyed in the meantime, so the answer has no one to go to.
    if (it == Clients().end()) return;
    Picture decoded;
    if (pixels != nullptr && width > 0 && height > 0 && (channels == 3 || channels == 4)) {
        // The page's buffer is freed after this call, so the pixels are copied into a Picture of
        // their own. Without usable pixels the Picture stays empty and the body is still
        // delivered.
        decoded = Picture(width, height, channels);
        std::copy(pixels,
                  pixels + static_cast<size_t>(width) * static_cast<size_t>(height) *
                               static_cast<size_t>(channels),
                  decoded.Data());
    }
    it->second->Arrived(static_cast<HttpRequestId>(request), status, error,
                        {body, static_cast<size_t>(std::max(size, 0))}, std::move(decoded));
}

FetchHttpClient::FetchHttpClient() : FetchHttpClient(Options{}) {}

FetchHttpClient::FetchHttpClient(Options options) : _options(options), _client(g_nextClient++) {
    // The map holds a plain pointer, so the destructor must take it out again.
    Clients()[_client] = this;
}

FetchHttpClient::~FetchHttpClient() {
    for (const auto& [id, pending] : _requests) {
        // Finished requests have no transfer left on the page. Completions still waiting for a
        // Poll are dropped without being called.
        if (!pending.finished) ua_fetch_cancel(_client, static_cast<double>(id));
    }
    Clients().erase(_client);
}

bool FetchHttpClient::IsReachable() const {
    // The browser's onLine flag is false when it knows it is offline; true does not promise that a
    // given server can be reached.
    return ua_online() != 0;
}

HttpRequestId FetchHttpClient::Start(std::string_view url, HttpBodyKind kind, HttpCompletion done) {
    const HttpRequestId id = _nextId++;
    // References into a std::map stay valid when other entries are added or removed.
    Pending& pending = _requests[id];
    pending.response.request = id;
    pending.response.url = std::string(url);
    pending.response.kind = kind;
    pending.done = std::move(done);
    if (!IsWebUrl(url)) {
        // Answered at the next Poll, like every other request.
        pending.finished = true;
        pending.response.result = HttpResult::NetworkError;
        pending.response.error = "only http and https addresses are fetched";
        return id;
    }
    // The page turns the address into a string of its own before this call returns, so url need
    // not live longer. Only a Bytes request asks for decoding.
    ua_fetch_start(_client, static_cast<double>(id), url.data(), static_cast<int>(url.size()),
                   _options.totalTimeoutMs, static_cast<double>(_options.maxBodyBytes),
                   kind == HttpBodyKind::Bytes ? 1 : 0);
    return id;
}

void FetchHttpClient::Arrived(HttpRequestId request, int status, std::string_view error,
                              std::span<const std::uint8_t> body, Picture decoded) {
    const auto it = _requests.find(request);
    // A cancelled request is no longer in the map, and a finished one keeps its first result.
    if (it == _requests.end() || it->second.finished) return;
    HttpResponse& response = it->second.response;
    // Only marks the request; the completion is called later, from Poll.
    it->second.finished = true;
    response.status = status;
    if (status == 0) {
        response.result = HttpResult::NetworkError;
        response.error = error.empty() ? "no answer" : std::string(error);
    } else if (status < 200 || status > 299) {
        response.result = HttpResult::HttpError;
        response.error = std::string(error);
    } else {
        response.result = HttpResult::Ok;
        if (response.kind == HttpBodyKind::Text) {
            response.text.assign(body.begin(), body.end());
        } else {
            response.bytes.assign(body.begin(), body.end());
            // Arrived is public, so it makes the check itself instead of relying on the page. The
            // pixels are stored under the same bytes the response carries, which is how
            // BrowserImageDecoder::Decode finds them.
            if (!decoded.Empty() && BrowserImageDecoder::WorthDecoding(body))
                BrowserImageDecoder::Remember(body, std::move(decoded));
        }
    }
}

void FetchHttpClient::Cancel(HttpRequestId request) {
    const auto it = _requests.find(request);
    if (it == _requests.end()) return;
    if (!it->second.finished) ua_fetch_cancel(_client, static_cast<double>(request));
    // The completion goes with the entry and is never called, even if the answer had already
    // arrived.
    _requests.erase(it);
}

void FetchHttpClient::Poll() {
    // Only what had finished when Poll began: a completion's own requests wait for a later one.
    std::vector<HttpRequestId> finished;
    // The ids are gathered first, because completions may add or remove requests and so change the
    // map during a walk over it.
    for (const auto& [id, pending] : _requests) {
        if (pending.finished) finished.push_back(id);
    }
    for (const HttpRequestId id : finished) {
        const auto it = _requests.find(id);
        if (it == _requests.end()) continue;  // cancelled by an earlier completion
        // Taken out of the map before the call, so the completion can start or cancel requests
        // freely, and PendingCount no longer includes this one.
        Pending done = std::move(it->second);
        _requests.erase(it);
        done.done(done.response);
    }
}

std::size_t FetchHttpClient::PendingCount() const {
    // Counts finished requests too, until Poll has delivered them.
    return _requests.size();
}

}  // namespace engine
