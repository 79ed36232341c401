// The answers waiting for a Poll.
#include "engine/platform/HttpCompletionQueue.h"

#include <algorithm>
#include <utility>

namespace engine {

void HttpCompletionQueue::Add(HttpResponse response, HttpCompletion done) {
    _waiting.push_back({std::move(response), std::move(done)});
}

void HttpCompletionQueue::Cancel(HttpRequestId request) {
    std::erase_if(_waiting, [request](const Waiting& w) { return w.response.request == request; });
}

void HttpCompletionQueue::Deliver() {
    // Ids are noted first because a completion may call Add or Cancel, which can invalidate
    // iterators into _waiting. An answer added meanwhile is not in due, so it stays queued.
    std::vector<HttpRequestId> due;
    due.reserve(_waiting.size());
    for (const Waiting& waiting : _waiting) due.push_back(waiting.response.request);
    for (const HttpRequestId id : due) {
        const auto it = std::find_if(_waiting.begin(), _waiting.end(),
                                     [id](const Waiting& w) { return w.response.request == id; });
        // An earlier completion may have cancelled it.
        if (it == _waiting.end()) continue;
        // Taken out before the call, so the completion can change _waiting without touching the
        // response it is reading, and size() no longer counts it.
        Waiting waiting = std::move(*it);
        _waiting.erase(it);
        waiting.done(waiting.response);
    }
}

}  // namespace engine
