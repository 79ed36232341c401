// The libcurl client against a server that misbehaves in every way the internet can.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/backends/desktop/CurlHttpClient.h"
#include "tests/support/HostileServer.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

using testing::HostileServer;
using Fault = HostileServer::Fault;
using Clock = std::chrono::steady_clock;

// Runs the client against local servers that stall, lie about lengths, redirect badly or fail, and
// checks that each request still completes, in bounded time and with the right kind of error.
// RunAll starts a batch of requests together and drives them by calling Poll in a loop, while the
// callbacks file each answer under its row name with the time it took. The tests then compare
// those outcomes with a table or with the limits in QuickOptions. CAP is the largest body
// accepted: exactly CAP bytes pass and CAP + 1 fail.
constexpr std::size_t CAP = 64 * 1024;

// Short limits, so a table of stalling servers is done in a couple of seconds. The connect
// timeout leaves room for one retried handshake: the test server's backlog is short, and the
// table connects all at once.
CurlHttpClient::Options QuickOptions() {
    CurlHttpClient::Options options;
    options.connectTimeoutMs = 2000;
    options.totalTimeoutMs = 2500;
    // A server sending one byte a second stays connected and active, so the connect timeout cannot
    // end it. Falling below 100 bytes a second for one second does, ahead of the total timeout.
    options.lowSpeedBytesPerSecond = 100;
    options.lowSpeedSeconds = 1;
    options.maxBodyBytes = CAP;
    options.maxRedirects = 3;
    return options;
}

struct Outcome {
    HttpResponse response;
    double seconds = 0.0;  // from the request to its completion
};

// Starts every request at once and polls, as frames would, until all have answered. The
// longest Poll is kept: a transfer must never hold a frame up.
std::map<std::string, Outcome> RunAll(CurlHttpClient& client,
                                      const std::vector<std::pair<std::string, std::string>>& rows,
                                      double& longestPollSeconds) {
    std::map<std::string, Outcome> outcomes;
    const Clock::time_point start = Clock::now();
    for (const auto& [name, url] : rows) {
        // The name is copied into the callback because it must serve as the key after this
        // iteration is over. Names must differ within a batch: a duplicate would overwrite an
        // entry, and the loop below would then wait for a count it cannot reach.
        client.GetBytes(url, [&outcomes, name = name, start](const HttpResponse& response) {
            outcomes[name] = {response,
                              std::chrono::duration<double>(Clock::now() - start).count()};
        });
    }
    longestPollSeconds = 0.0;
    // Far beyond the client's own limits, so it only matters when a request never completes. The
    // loop then stops, and the caller finds that row absent instead of hanging.
    const Clock::time_point deadline = start + std::chrono::seconds(15);
    while (outcomes.size() < rows.size() && Clock::now() < deadline) {
        const Clock::time_point before = Clock::now();
        client.Poll();
        longestPollSeconds = std::max(longestPollSeconds,
                                      std::chrono::duration<double>(Clock::now() - before).count());
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return outcomes;
}

TEST(CurlHttpClientTest, EveryHostileAnswerEndsInAnErrorWithoutStallingAFrame) {
    HostileServer server;
    server.Serve("/missing", "<html>not here</html>", 404);
    server.Serve("/broken", "<html>oops</html>", 500);
    server.Misbehave("/slow", Fault::Slow);
    server.Misbehave("/cut", Fault::CutChunked);
    server.Misbehave("/short", Fault::ShortOfDeclared);
    server.Misbehave("/endless", Fault::Endless);
    server.Serve("/declared-too-large", std::string(CAP + 1, 'd'));
    server.Redirect("/to-file", "file:///etc/passwd");
    server.Redirect("/to-ftp", "ftp://127.0.0.1/x");
    server.Redirect("/loop", "/loop");
    // Four hops: one more than a client follows.
    server.Redirect("/hop4", "/hop3");
    server.Redirect("/hop3", "/hop2");
    server.Redirect("/hop2", "/hop1");
    server.Redirect("/hop1", "/landed");
    server.Serve("/landed", "here");

    // A transfer that breaks off reports status 0, even if headers or a redirect had already
    // arrived, whereas a complete 404 or 500 answer is an HttpError that keeps its status.
    // Redirects to file: and ftp: must fail just as a file: address asked for directly does.
    const struct Row {
        const char* name;
        std::string url;
        HttpResult result;
        int status;
        const char* errorHas;  // part of the error text, or empty
    } rows[] = {
        {"connection refused", HostileServer::RefusedUrl(), HttpResult::NetworkError, 0, ""},
        {"accepts and never answers", server.SilentUrl(), HttpResult::NetworkError, 0, ""},
        {"404", server.Url("/missing"), HttpResult::HttpError, 404, "404"},
        {"500", server.Url("/broken"), HttpResult::HttpError, 500, "500"},
        {"one byte a second", server.Url("/slow"), HttpResult::NetworkError, 0, ""},
        {"body cut short", server.Url("/cut"), HttpResult::NetworkError, 0, ""},
        {"declared length longer than the body", server.Url("/short"), HttpResult::NetworkError, 0,
         ""},
        {"endless body, no length", server.Url("/endless"), HttpResult::NetworkError, 0,
         "larger than"},
        {"declared length over the cap", server.Url("/declared-too-large"),
         HttpResult::NetworkError, 0, "larger than"},
        {"redirect to file:", server.Url("/to-file"), HttpResult::NetworkError, 0, ""},
        {"redirect to ftp:", server.Url("/to-ftp"), HttpResult::NetworkError, 0, ""},
        {"redirect loop", server.Url("/loop"), HttpResult::NetworkError, 0, ""},
        {"four redirects", server.Url("/hop4"), HttpResult::NetworkError, 0, ""},
        {"a file: address", "file:///etc/passwd", HttpResult::NetworkError, 0, ""},
        {"a text with no scheme", "javascript:alert(1)", HttpResult::NetworkError, 0, ""},
    };

    CurlHttpClient client(QuickOptions());
    std::vector<std::pair<std::string, std::string>> requests;
    for (const Row& row : rows) requests.emplace_back(row.name, row.url);
    double longestPoll = 0.0;
    const std::map<std::string, Outcome> outcomes = RunAll(client, requests, longestPoll);

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto it = outcomes.find(row.name);
        // Stops the test here, since the lines below read through the iterator.
        ASSERT_NE(it, outcomes.end()) << "never completed";
        const HttpResponse& response = it->second.response;
        EXPECT_EQ(response.result, row.result) << response.error;
        EXPECT_EQ(response.status, row.status);
        EXPECT_NE(response.error, "");
        // An empty errorHas is found in any text, so those rows rely on the check above that some
        // error is given.
        EXPECT_NE(response.error.find(row.errorHas), std::string::npos) << response.error;
        // Neither the part of a body that did arrive nor the page sent with a 404 or 500 is handed
        // on.
        EXPECT_TRUE(response.bytes.empty());
        // Each gives up within the total time, with a second's grace for a loaded machine.
        EXPECT_LT(it->second.seconds, 3.5);
    }
    EXPECT_EQ(client.PendingCount(), 0u);
    // Frames stay smooth however the servers stall: no Poll waits on the network.
    EXPECT_LT(longestPoll, 0.25);
    // Nothing past the loop's few hops was asked for.
    EXPECT_LE(server.Hits("/loop"), 4);
    // The client asks for /hop4, /hop3, /hop2 and /hop1, and refuses the fourth redirect, which
    // would lead here.
    EXPECT_EQ(server.Hits("/landed"), 0);
}

// The other side of the boundaries in the table above: a body of exactly CAP bytes and a chain of
// exactly three redirects must succeed, so the limits are inclusive.
TEST(CurlHttpClientTest, UpToTheLimitsAnswersComeThrough) {
    HostileServer server;
    server.Serve("/at-cap", std::string(CAP, 'a'));
    server.Redirect("/hop3", "/hop2");
    server.Redirect("/hop2", "/hop1");
    server.Redirect("/hop1", "/landed");
    server.Serve("/landed", "here");

    CurlHttpClient client(QuickOptions());
    double longestPoll = 0.0;
    const auto outcomes = RunAll(
        client, {{"at the cap", server.Url("/at-cap")}, {"three redirects", server.Url("/hop3")}},
        longestPoll);
    ASSERT_EQ(outcomes.size(), 2u);
    const HttpResponse& atCap = outcomes.at("at the cap").response;
    EXPECT_TRUE(atCap.Ok()) << atCap.error;
    EXPECT_EQ(atCap.bytes.size(), CAP);
    const HttpResponse& hops = outcomes.at("three redirects").response;
    EXPECT_TRUE(hops.Ok()) << hops.error;
    EXPECT_EQ(std::string(hops.bytes.begin(), hops.bytes.end()), "here");
}

TEST(CurlHttpClientTest, WithoutALowSpeedLimitTheTotalTimeStillEndsATransfer) {
    HostileServer server;
    server.Misbehave("/slow", Fault::Slow);
    CurlHttpClient::Options options = QuickOptions();
    // Zero turns the speed check off, leaving the total time as the only limit that can end these
    // two transfers once connected.
    options.lowSpeedBytesPerSecond = 0;
    options.totalTimeoutMs = 1200;
    CurlHttpClient client(options);
    double longestPoll = 0.0;
    const auto outcomes = RunAll(
        client, {{"slow", server.Url("/slow")}, {"silent", server.SilentUrl()}}, longestPoll);
    for (const char* name : {"slow", "silent"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(outcomes.count(name), 1u);
        EXPECT_EQ(outcomes.at(name).response.result, HttpResult::NetworkError);
        // The lower bound shows that the 1.2 s limit ended the transfer and not some earlier
        // failure.
        EXPECT_GE(outcomes.at(name).seconds, 1.0);
        EXPECT_LT(outcomes.at(name).seconds, 2.5);
    }
}

TEST(CurlHttpClientTest, AServerWhoseCertificateNobodyVouchesForIsNotTalkedTo) {
    testing::TempDir temp;
    const std::string cert = (temp / "cert.pem").string();
    const std::string key = (temp / "key.pem").string();
    // The certificate is signed by its own key, so no authority stands behind it. The -nodes
    // option leaves the key without a passphrase, so the server can load it unattended.
    const std::string make =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1"
        " -keyout " +
        key + " -out " + cert + " >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) GTEST_SKIP() << "openssl cannot make a certificate here";
    httplib::SSLServer server(cert.c_str(), key.c_str());
    ASSERT_TRUE(server.is_valid());
    server.Get("/ver.html", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("7", "text/plain");
    });
    // Binding before the thread starts makes the port known here, and any free port will do, so
    // parallel runs do not collide.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    CurlHttpClient client(QuickOptions());
    double longestPoll = 0.0;
    const auto outcomes =
        RunAll(client, {{"self-signed", "https://127.0.0.1:" + std::to_string(port) + "/ver.html"}},
               longestPoll);
    // Stop and join come before the assertions: a failed ASSERT returns from the test, and
    // destroying a thread that is still joinable ends the whole process.
    server.stop();
    thread.join();
    ASSERT_EQ(outcomes.count("self-signed"), 1u);
    const HttpResponse& response = outcomes.at("self-signed").response;
    EXPECT_EQ(response.result, HttpResult::NetworkError);
    // A refused connection would also be a NetworkError, so the text has to show that the
    // certificate was the reason.
    EXPECT_NE(response.error.find("certificate"), std::string::npos) << response.error;
}

}  // namespace
}  // namespace engine
