/*
 * Exercises the shared HTTP client against a loopback server. A GET succeeds only when the status
 * is 2xx and the body is not empty. Redirects come back as failures. Refused connections,
 * time-outs and stop requests carry libcurl's error codes, in the same field that holds HTTP
 * statuses for status failures. The /slow routes block on a shared future that TearDown releases
 * before stopping the server, so a test that abandons a slow request does not hold the server
 * thread afterwards. A raw-socket test checks the exact spelling of the POST header lines.
 */
#include "online/HttpClient.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include <curl/curl.h>
#include <gtest/gtest.h>

#include "LoopbackServer.h"

namespace {

using namespace std::chrono_literals;

// Sets the client's transfer limit for one test and restores the production value after.
class ShortTimeout {
  public:
    // Saves the current limit before replacing it, so the destructor puts back whatever was set
    // rather than a fixed value.
    explicit ShortTimeout(std::chrono::milliseconds limit) : old_(HttpClient::Instance()->Timeout()) {
        HttpClient::Instance()->SetTimeout(limit);
    }
    ~ShortTimeout() { HttpClient::Instance()->SetTimeout(old_); }

  private:
    std::chrono::milliseconds old_;
};

// Answers every route of the reply table the tests below use; /slow waits until released.
class HttpClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& server = loopback_.server();
        server.Get("/body", [](const httplib::Request&, httplib::Response& res) {
            // The body is returned whatever the content type; here JSON arrives labelled
            // text/html.
            res.set_content("{\"version\":\"1.0.1721.0\"}", "text/html");
        });
        server.Get("/empty", [](const httplib::Request&, httplib::Response& res) { res.status = 200; });
        server.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
            // The redirect also carries a body, which shows that the status alone decides the
            // failure.
            res.set_redirect("/body", 302);
            res.set_content("moved", "text/plain");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("<html>not found</html>", "text/html");
        });
        auto slow = [this](const httplib::Request&, httplib::Response& res) {
            // Holds the reply up to ten seconds, or until TearDown releases it. That is far longer
            // than any client limit used here, so the client always gives up first.
            release_.wait_for(10s);
            res.set_content("{}", "application/json");
        };
        server.Get("/slow", slow);
        server.Post("/slow", slow);
        server.Post("/v1/feedback", [this](const httplib::Request& req, httplib::Response& res) {
            // The headers and body are written on the server thread and read only after PostJson
            // has returned with the reply.
            accept_ = req.get_header_value("Accept");
            contentType_ = req.get_header_value("Content-Type");
            body_ = req.body;
            res.set_content("{}", "application/json");
        });
        server.Post("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("{\"ret\":0}", "application/json");
        });
        loopback_.Start();
    }
    void TearDown() override {
        // Releases any /slow handler still waiting. Without this, Stop would wait for the
        // handler's ten-second hold before the server thread could be joined.
        releaseGate_.set_value();
        loopback_.Stop();
    }

    std::string Url(const std::string& path) const { return loopback_.BaseUrl() + path; }

    LoopbackServer loopback_;
    std::promise<void> releaseGate_;
    // Shared so that any number of /slow calls can wait on the same release at the same time.
    std::shared_future<void> release_{releaseGate_.get_future().share()};
    std::string accept_;
    std::string contentType_;
    std::string body_;
};

TEST_F(HttpClientTest, InstanceIsOneObject) {
    HttpClient* first = HttpClient::Instance();
    HttpClient* second = nullptr;
    // Asks from another thread, to show the instance is one per process rather than one per
    // thread.
    std::thread([&] { second = HttpClient::Instance(); }).join();
    EXPECT_EQ(first, second);
}

struct GetCase {
    const char* path;
    int failureCode;  // 0: the body arrives
    const char* message;
};

TEST_F(HttpClientTest, GetSucceedsOnlyWithA2xxStatusAndABody) {
    const GetCase cases[] = {
        {"/body", 0, ""},
        {"/empty", 200, "empty reply"},        // 200 without a body
        {"/moved", 302, "HTTP status 302"},    // redirects are not followed
        {"/missing", 404, "HTTP status 404"},  // error status, even with a page
    };
    for (const GetCase& row : cases) {
        // The failure code is the HTTP status for status failures, including 200 when the body is
        // empty.
        const Result<std::string> response = HttpClient::Instance()->Get(Url(row.path));
        if (row.failureCode == 0) {
            ASSERT_TRUE(response) << row.path << ": " << response.error().message;
            EXPECT_EQ(*response, "{\"version\":\"1.0.1721.0\"}");
        } else {
            ASSERT_FALSE(response) << row.path;
            EXPECT_EQ(response.error().code, row.failureCode) << row.path;
            EXPECT_EQ(response.error().message, row.message) << row.path;
        }
    }
}

TEST_F(HttpClientTest, GetFailsWithLibcurlsReasonWhenTheServerIsGone) {
    const std::string url = Url("/body");
    loopback_.Stop();
    const Result<std::string> response = HttpClient::Instance()->Get(url);
    ASSERT_FALSE(response);
    // A refused connection fails before any HTTP status exists, so the code and message are
    // libcurl's own.
    EXPECT_EQ(response.error().code, CURLE_COULDNT_CONNECT);
    EXPECT_EQ(response.error().message, curl_easy_strerror(CURLE_COULDNT_CONNECT));
}

TEST_F(HttpClientTest, GetAndPostFailAfterTheTimeOut) {
    // 300 ms is well under the server's hold, so both the GET and the POST time out.
    ShortTimeout limit(300ms);
    const Result<std::string> response = HttpClient::Instance()->Get(Url("/slow"));
    ASSERT_FALSE(response);
    EXPECT_EQ(response.error().code, CURLE_OPERATION_TIMEDOUT);
    const Result<std::string> reply = HttpClient::Instance()->PostJson("{}", Url("/slow"));
    ASSERT_FALSE(reply);
    EXPECT_EQ(reply.error().code, CURLE_OPERATION_TIMEDOUT);
}

TEST_F(HttpClientTest, AStopEndsARequestThatWaitsForTheServer) {
    // Runs once for GET and once for POST. A thread requests stop after 100 ms, while the server
    // still holds the reply, and the client reports it as an abort from its transfer callback.
    for (const bool post : {false, true}) {
        std::stop_source quit;
        // The jthread is joined at the end of each pass, so the next pass starts with a fresh stop
        // source.
        std::jthread stopper([&quit] {
            std::this_thread::sleep_for(100ms);
            quit.request_stop();
        });
        const Result<std::string> reply =
            post ? HttpClient::Instance()->PostJson("{}", Url("/slow"), quit.get_token())
                 : HttpClient::Instance()->Get(Url("/slow"), quit.get_token());
        ASSERT_FALSE(reply) << post;
        EXPECT_EQ(reply.error().code, CURLE_ABORTED_BY_CALLBACK) << post;
    }
}

TEST_F(HttpClientTest, PostJsonSendsTheDocumentWithJsonHeaders) {
    const Result<std::string> reply =
        HttpClient::Instance()->PostJson("{\n   \"contact\" : \"a\"\n}\n", Url("/v1/feedback"));
    ASSERT_TRUE(reply) << reply.error().message;
    EXPECT_EQ(*reply, "{}");
    // The Accept header asks for JSON, and Content-Type names UTF-8 as the charset.
    EXPECT_EQ(accept_, "application/json");
    EXPECT_EQ(contentType_, "application/json;charset=UTF-8");
    EXPECT_EQ(body_, "{\n   \"contact\" : \"a\"\n}\n");
}

TEST_F(HttpClientTest, PostJsonFailsOnAnErrorStatusWhateverTheBody) {
    const Result<std::string> reply = HttpClient::Instance()->PostJson("{}", Url("/broken"));
    ASSERT_FALSE(reply);
    // The 500 status decides the result even though the body would read as success.
    EXPECT_EQ(reply.error().code, 500);
}

// The header lines as they travel, read by a bare socket: httplib would hide a missing blank.
TEST(HttpClientWire, PostJsonHeaderLinesAreExact) {
    // The socket binds to port 0, which lets the system pick a free port; getsockname then reads
    // it back.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 1), 0);
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/v1/feedback";

    std::string request;
    std::thread serving([&] {
        const int connection = accept(listener, nullptr, nullptr);
        char buffer[4096];
        // Reads until the header end has arrived and the last byte received is '}', the end of the
        // posted body. A closed or failed read stops the loop early. While no header end has been
        // seen, the first test short-circuits, so back() is never called on an empty string.
        while (request.find("\r\n\r\n") == std::string::npos || request.back() != '}') {
            const ssize_t got = read(connection, buffer, sizeof buffer);
            if (got <= 0) {
                break;
            }
            request.append(buffer, static_cast<size_t>(got));
        }
        // A fixed length and Connection: close let the client finish without waiting for more
        // data.
        const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}";
        write(connection, reply.data(), reply.size());
        close(connection);
    });
    // PostJson blocks until the serving thread has replied and closed the connection, so the join
    // that follows does not wait.
    const Result<std::string> result = HttpClient::Instance()->PostJson("{}", url);
    serving.join();
    close(listener);

    EXPECT_TRUE(result);
    EXPECT_NE(request.find("\r\nAccept: application/json\r\n"), std::string::npos) << request;
    // Content-Type is sent with no space after the colon, and the next check ensures that no
    // spaced copy of the header is sent as well.
    EXPECT_NE(request.find("\r\nContent-Type:application/json;charset=UTF-8\r\n"), std::string::npos)
        << request;
    EXPECT_EQ(request.find("Content-Type: "), std::string::npos) << request;
}

}  // namespace
