// What every HTTP client promises about requests and their completions, run against the table
// client and the libcurl client with a loopback server behind it.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/backends/desktop/CurlHttpClient.h"
#include "engine/backends/null/TableHttpClient.h"
#include "engine/platform/HttpClient.h"
#include "tests/support/HostileServer.h"

namespace engine {
namespace {

// A client with something behind it that the test can set up.
class HttpRig {
  public:
    // Virtual because the fixture owns each rig through a pointer to this base, and the derived
    // rig's client must go with it.
    virtual ~HttpRig() = default;
    // The reference holds only until DestroyClient; both rigs dereference their client pointer
    // here, so Client must not be called after that.
    virtual HttpClient& Client() = 0;
    virtual void DestroyClient() = 0;
    // The address of something that answers with this status and body.
    virtual std::string Serve(const std::string& path, int status, const std::string& body) = 0;
    // An address that nothing answers at.
    virtual std::string NoServer() = 0;
    // Takes every connection down; false when this rig cannot.
    virtual bool CutNetwork() = 0;
};

class TableRig final : public HttpRig {
  public:
    HttpClient& Client() override { return *_client; }
    void DestroyClient() override { _client.reset(); }
    std::string Serve(const std::string& path, int status, const std::string& body) override {
        // Nothing listens at this address. The full URL is the key under which the table keeps the
        // body and status, so the test must request exactly the string returned here.
        const std::string url = "https://promo.example.com" + path;
        _client->Serve(url, body, status);
        return url;
    }
    // This URL is never given to Serve, so the table holds no answer for it.
    std::string NoServer() override { return "https://nothing-here.example.com/board.json"; }
    bool CutNetwork() override {
        _client->SetReachable(false);
        return true;
    }

  private:
    std::unique_ptr<TableHttpClient> _client = std::make_unique<TableHttpClient>();
};

class CurlRig final : public HttpRig {
  public:
    HttpClient& Client() override { return *_client; }
    void DestroyClient() override { _client.reset(); }
    std::string Serve(const std::string& path, int status, const std::string& body) override {
        _server.Serve(path, body, status);
        return _server.Url(path);
    }
    std::string NoServer() override { return testing::HostileServer::RefusedUrl("/board.json"); }
    // Returning false makes the test that needs a cut network skip itself for this rig.
    bool CutNetwork() override { return false; }

  private:
    static CurlHttpClient::Options Quick() {
        CurlHttpClient::Options options;
        // Both limits, 1 s to connect and 4 s in total, stay below the 5 s that PollUntil waits. A
        // transfer that hangs therefore ends as an error the test can see, before polling gives
        // up.
        options.connectTimeoutMs = 1000;
        options.totalTimeoutMs = 4000;
        return options;
    }
    // Declared first: the client and its transfers go before the server.
    testing::HostileServer _server;
    std::unique_ptr<CurlHttpClient> _client = std::make_unique<CurlHttpClient>(Quick());
};

struct ClientKind {
    const char* name;
    std::function<std::unique_ptr<HttpRig>()> make;
};

const ClientKind CLIENT_KINDS[] = {
    {"Table", [] { return std::make_unique<TableRig>(); }},
    {"Curl", [] { return std::make_unique<CurlRig>(); }},
};

class HttpClientContractTest : public ::testing::TestWithParam<ClientKind> {
  protected:
    HttpClient& client() { return rig->Client(); }

    // Completions land in `answers`, by request, counting how often each came.
    HttpCompletion Keep() {
        // The completion captures the fixture, so it must not run once the fixture's maps are
        // gone. The response is copied because the tests read it long after the completion has
        // returned.
        return [this](const HttpResponse& response) {
            // Counted apart from the answers, because a second completion for the same request
            // would just overwrite the first in that map and go unnoticed.
            ++calls[response.request];
            answers[response.request] = response;
        };
    }
    // Polls as a frame loop would, until `done` holds or a few seconds have gone by.
    bool PollUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The condition is tested before each Poll, so no Poll happens once it holds.
        // ARequestMadeInACompletionIsAnsweredByALaterPoll depends on that to look at the state
        // right after the deciding Poll.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            client().Poll();
            // The short sleep gives running transfers time without spinning, and is left out once
            // the condition holds.
            if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    bool Answered(HttpRequestId id) const { return answers.count(id) != 0; }
    bool PollUntilAnswered(HttpRequestId id) {
        return PollUntil([&] { return Answered(id); });
    }
    // A few more frames, to show that nothing else arrives.
    void PollSome() {
        for (int i = 0; i < 5; ++i) client().Poll();
    }

    // Members are destroyed in reverse order, so the two maps go before the rig and its client.
    // That relies on the rule, tested below, that a client being destroyed calls no completion.
    std::unique_ptr<HttpRig> rig = GetParam().make();
    std::map<HttpRequestId, HttpResponse> answers;
    std::map<HttpRequestId, int> calls;
};

TEST_P(HttpClientContractTest, ATextRequestIsAnsweredFromPollNeverInsideTheCall) {
    const std::string url = rig->Serve("/board.json", 200, "{\"games\": [\"Über\"]}\n");
    const HttpRequestId id = client().GetText(url, Keep());
    EXPECT_NE(id, NO_HTTP_REQUEST);
    // Even a client that knows the answer at once must hold it back until Poll, so the caller has
    // stored the request id before its completion runs.
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(client().PendingCount(), 1u);

    ASSERT_TRUE(PollUntilAnswered(id));
    const HttpResponse& response = answers.at(id);
    EXPECT_EQ(response.request, id);
    EXPECT_EQ(response.url, url);
    EXPECT_EQ(response.kind, HttpBodyKind::Text);
    EXPECT_TRUE(response.Ok());
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.error, "");
    EXPECT_EQ(response.text, "{\"games\": [\"Über\"]}\n");
    // The kind of request decides which field is filled: text here, with the bytes left empty, and
    // the other way round for GetBytes.
    EXPECT_TRUE(response.bytes.empty());
    EXPECT_EQ(client().PendingCount(), 0u);
    PollSome();
    EXPECT_EQ(calls.at(id), 1);
}

TEST_P(HttpClientContractTest, BytesComeBackExactly) {
    // The explicit length keeps the zero bytes; without it the string would end after the first 8.
    // The 17 covers the 16 bytes written out plus the literal's own closing zero, so the body also
    // ends in a zero byte.
    const std::string body("\x89PNG\r\n\x1a\n\0\0\xff\x80 end", 17);
    const std::string url = rig->Serve("/icon.png", 200, body);
    const HttpRequestId id = client().GetBytes(url, Keep());
    ASSERT_TRUE(PollUntilAnswered(id));
    const HttpResponse& response = answers.at(id);
    EXPECT_TRUE(response.Ok());
    EXPECT_EQ(response.kind, HttpBodyKind::Bytes);
    EXPECT_EQ(response.bytes, std::vector<std::uint8_t>(body.begin(), body.end()));
    EXPECT_EQ(response.text, "");
}

TEST_P(HttpClientContractTest, AnErrorStatusCarriesTheStatusAndATextButNoBody) {
    // The server does send a body with each status, so the empty text and bytes below show that
    // the client dropped it.
    for (const int status : {400, 404, 500, 503}) {
        SCOPED_TRACE(status);
        const std::string url =
            rig->Serve("/status/" + std::to_string(status), status, "<html>sorry</html>");
        const HttpRequestId text = client().GetText(url, Keep());
        const HttpRequestId bytes = client().GetBytes(url, Keep());
        ASSERT_TRUE(PollUntil([&] { return Answered(text) && Answered(bytes); }));
        for (const HttpRequestId id : {text, bytes}) {
            const HttpResponse& response = answers.at(id);
            EXPECT_EQ(response.result, HttpResult::HttpError);
            EXPECT_EQ(response.status, status);
            EXPECT_NE(response.error, "");
            EXPECT_EQ(response.text, "");
            EXPECT_TRUE(response.bytes.empty());
        }
    }
}

TEST_P(HttpClientContractTest, NoAnswerAtAllIsANetworkError) {
    const HttpRequestId text = client().GetText(rig->NoServer(), Keep());
    const HttpRequestId bytes = client().GetBytes(rig->NoServer(), Keep());
    EXPECT_TRUE(answers.empty());
    ASSERT_TRUE(PollUntil([&] { return Answered(text) && Answered(bytes); }));
    for (const HttpRequestId id : {text, bytes}) {
        const HttpResponse& response = answers.at(id);
        EXPECT_EQ(response.result, HttpResult::NetworkError);
        // Status 0 means that no HTTP reply came at all, which sets this failure apart from an
        // HttpError carrying the server's status.
        EXPECT_EQ(response.status, 0);
        EXPECT_NE(response.error, "");
        EXPECT_EQ(response.text, "");
        EXPECT_TRUE(response.bytes.empty());
    }
}

TEST_P(HttpClientContractTest, WithoutANetworkEveryRequestFailsLikeAnyOther) {
    // The address is served before the network is cut, so it would have answered with 200. The
    // failure then comes from the cut alone and not from an unknown address.
    const std::string url = rig->Serve("/board.json", 200, "{}");
    if (!rig->CutNetwork()) GTEST_SKIP() << "this client's network cannot be cut";
    EXPECT_FALSE(client().IsReachable());
    const HttpRequestId id = client().GetText(url, Keep());
    EXPECT_TRUE(answers.empty()) << "even a failure known at once waits for Poll";
    ASSERT_TRUE(PollUntilAnswered(id));
    EXPECT_EQ(answers.at(id).result, HttpResult::NetworkError);
    EXPECT_NE(answers.at(id).error, "");
}

TEST_P(HttpClientContractTest, ARequestMadeInACompletionIsAnsweredByALaterPoll) {
    const std::string url = rig->Serve("/board.json", 200, "{}");
    HttpRequestId second = NO_HTTP_REQUEST;
    const HttpRequestId first = client().GetText(url, [&](const HttpResponse& response) {
        // The first answer is recorded before the second request is made, so the wait for the
        // first ends with the very Poll that ran this completion.
        Keep()(response);
        second = client().GetText(url, Keep());
    });
    ASSERT_TRUE(PollUntilAnswered(first));
    ASSERT_NE(second, NO_HTTP_REQUEST);
    EXPECT_NE(second, first);
    // No Poll has run since the one that answered the first request, so this shows that a request
    // made during a Poll is not completed by that same Poll.
    EXPECT_FALSE(Answered(second));
    ASSERT_TRUE(PollUntilAnswered(second));
    EXPECT_TRUE(answers.at(second).Ok());
}

TEST_P(HttpClientContractTest, ManyRequestsInFlightEachCompleteOnce) {
    std::set<HttpRequestId> ids;
    for (int i = 0; i < 12; ++i) {
        // Requests 2, 5, 8 and 11 go where nothing answers and the other eight succeed. As even
        // numbers ask for text and odd ones for bytes, both kinds meet both outcomes: 2 and 8 fail
        // as text, 5 and 11 as bytes.
        const std::string url = i % 3 == 2
                                    ? rig->NoServer()
                                    : rig->Serve("/n/" + std::to_string(i), 200, std::to_string(i));
        ids.insert(i % 2 == 0 ? client().GetText(url, Keep()) : client().GetBytes(url, Keep()));
    }
    // The ids are kept in a set, so a size of 12 proves that no two requests share one.
    EXPECT_EQ(ids.size(), 12u);
    EXPECT_EQ(ids.count(NO_HTTP_REQUEST), 0u);
    EXPECT_EQ(client().PendingCount(), 12u);
    // Answers are kept by id, so 12 entries mean that each request completed at least once. The
    // counts checked after a few more polls then rule out a second time.
    ASSERT_TRUE(PollUntil([&] { return answers.size() == 12u; }));
    PollSome();
    for (const HttpRequestId id : ids) {
        EXPECT_EQ(calls[id], 1) << id;
    }
    EXPECT_EQ(client().PendingCount(), 0u);
}

TEST_P(HttpClientContractTest, CancelledRequestsNeverComplete) {
    const std::string url = rig->Serve("/board.json", 200, "{}");
    const HttpRequestId cancelled = client().GetText(url, Keep());
    client().Cancel(cancelled);
    // Whichever of the two completes first cancels the other, even when both finished in the
    // same Poll.
    HttpRequestId a = NO_HTTP_REQUEST;
    // Both ids are declared ahead of the requests because each completion captures the other's by
    // reference. They are read when a completion runs inside Poll, by which time both have been
    // assigned.
    HttpRequestId b = NO_HTTP_REQUEST;
    a = client().GetText(url, [&](const HttpResponse& response) {
        Keep()(response);
        client().Cancel(b);
    });
    b = client().GetBytes(url, [&](const HttpResponse& response) {
        Keep()(response);
        client().Cancel(a);
    });
    ASSERT_TRUE(PollUntil([&] { return Answered(a) || Answered(b); }));
    // The loser gets a few more polls in which to arrive wrongly, in case its transfer had already
    // finished when it was cancelled.
    PollSome();
    EXPECT_FALSE(Answered(cancelled));
    // One answer in total: the winner of the two, with nothing from the loser or from the request
    // cancelled at the start.
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(client().PendingCount(), 0u);

    // Ids that are done, cancelled or unknown.
    for (const HttpRequestId id : {a, b, cancelled, NO_HTTP_REQUEST, b + 1000}) client().Cancel(id);
    PollSome();
    EXPECT_EQ(answers.size(), 1u);
    // Cancelling a request that is already done must not run its completion again; the single
    // entry here is the winner's.
    EXPECT_EQ(calls.begin()->second, 1);
}

TEST_P(HttpClientContractTest, AClientDestroyedWithRequestsInFlightCallsNoCompletion) {
    const std::string url = rig->Serve("/board.json", 200, "{}");
    client().GetText(url, Keep());
    client().GetBytes(rig->NoServer(), Keep());
    // The requests are still pending at this point because no Poll has run. Nothing may poll
    // afterwards either, since the rig no longer has a client.
    rig->DestroyClient();
    EXPECT_TRUE(answers.empty());
}

// A request with nobody to hand its answer to is a programmer's mistake, whichever the client.
using HttpClientContractDeathTest = HttpClientContractTest;

TEST_P(HttpClientContractDeathTest, ARequestWithoutACompletionStopsBeforeAnythingStarts) {
    // In this style the child process runs the test program again from its start. A bare fork
    // would carry over only the calling thread, which is unreliable when a client or server has
    // threads of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string url = rig->Serve("/board.json", 200, "{}");
    EXPECT_DEATH(client().GetText(url, nullptr),
                 "CHECK: HttpClient: give each request a completion");
    // A null pointer and a default-made completion count as the same mistake, and both kinds of
    // request must stop with the same message.
    EXPECT_DEATH(client().GetBytes(url, HttpCompletion{}), "CHECK: HttpClient: give each request");
    EXPECT_EQ(client().PendingCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Clients, HttpClientContractTest, ::testing::ValuesIn(CLIENT_KINDS),
                         [](const auto& kind) { return std::string(kind.param.name); });
// The alias gives the same fixture a second suite name, and parameterized suites are instantiated
// by name, so it needs its own line. Gtest runs suites whose names end in DeathTest before the
// others.
INSTANTIATE_TEST_SUITE_P(Clients, HttpClientContractDeathTest, ::testing::ValuesIn(CLIENT_KINDS),
                         [](const auto& kind) { return std::string(kind.param.name); });

}  // namespace
}  // namespace engine
