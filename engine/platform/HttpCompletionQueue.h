// Answers that wait for the next Poll to hand them to their completions.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/platform/HttpClient.h"

namespace engine {

// What every client's Poll does with the answers it has: each completion is called once, a
// completion may cancel another waiting answer (which is then never handed over), and an
// answer added while the completions run waits for the next Deliver.
class HttpCompletionQueue {
  public:
    void Add(HttpResponse response, HttpCompletion done);
    void Cancel(HttpRequestId request);
    std::size_t size() const { return _waiting.size(); }
    // Hands over the answers that were waiting when it began, in the order they were added.
    void Deliver();

  private:
    struct Waiting {
        HttpResponse response;
        HttpCompletion done;
    };
    std::vector<Waiting> _waiting;
};

}  // namespace engine
