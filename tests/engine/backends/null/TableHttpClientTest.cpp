// The table HTTP client: what it records, answers read when they come, and slow answers.
#include <gtest/gtest.h>

#include <vector>

#include "engine/backends/null/TableHttpClient.h"

namespace engine {
namespace {

// Starts requests against a scripted table of answers and compares two lists: the client's own
// record of requests and the responses gathered by the fixture. Nothing comes back until Poll is
// called, so each test decides what the table holds when an answer is read.
class TableHttpClientTest : public ::testing::Test {
  protected:
    HttpCompletion Keep() {
        return [this](const HttpResponse& response) { answers.push_back(response); };
    }

    TableHttpClient client;
    std::vector<HttpResponse> answers;
};

TEST_F(TableHttpClientTest, RecordsEveryRequestInOrder) {
    EXPECT_TRUE(client.IsReachable());
    const HttpRequestId first = client.GetText("https://a.example.com/board.json", Keep());
    const HttpRequestId second = client.GetBytes("https://a.example.com/icon.png", Keep());
    // Cancelling does not take the request out of the record, so three are still counted below.
    client.Cancel(second);
    client.GetText("https://a.example.com/board.json", Keep());
    ASSERT_EQ(client.Requests().size(), 3u);
    EXPECT_EQ(client.Requests()[0].id, first);
    EXPECT_EQ(client.Requests()[1].url, "https://a.example.com/icon.png");
    EXPECT_EQ(client.Requests()[1].kind, HttpBodyKind::Bytes);
    EXPECT_EQ(client.CountRequests("https://a.example.com/board.json"), 2);
    client.ClearRequests();
    EXPECT_TRUE(client.Requests().empty());
}

TEST_F(TableHttpClientTest, TheTableIsReadWhenTheAnswerComes) {
    const std::string url = "https://a.example.com/board.json";
    client.GetText(url, Keep());
    client.Serve(url, "{}");
    client.GetText(url, Keep());
    // Replaces the "{}" put in between the two requests. As the table is read in Poll, both
    // requests get this failure, including the second, which was made while a good answer was in
    // place.
    client.Fail(url, "connection reset by peer");
    client.Poll();
    ASSERT_EQ(answers.size(), 2u);
    for (const HttpResponse& answer : answers) {
        EXPECT_EQ(answer.result, HttpResult::NetworkError);
        EXPECT_EQ(answer.error, "connection reset by peer");
    }
    client.Forget(url);
    client.GetText(url, Keep());
    client.Poll();
    EXPECT_EQ(answers.back().error, "nothing answers at https://a.example.com/board.json");
}

TEST_F(TableHttpClientTest, ASlowServerAnswersAfterTheGivenPolls) {
    client.Serve("https://a.example.com/x", "x");
    client.SetPollsToAnswer(3);
    client.GetText("https://a.example.com/x", Keep());
    // The delay belongs to a request from the moment it is made: the first keeps its three polls,
    // and this change affects only the second.
    client.SetPollsToAnswer(1);
    client.GetText("https://a.example.com/x", Keep());
    client.Poll();
    EXPECT_EQ(answers.size(), 1u) << "the later, quicker request first";
    client.Poll();
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(client.PendingCount(), 1u);
    client.Poll();
    EXPECT_EQ(answers.size(), 2u);
}

}  // namespace
}  // namespace engine
