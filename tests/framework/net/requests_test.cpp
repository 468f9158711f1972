/*
 * Sends real requests to scripted local servers and checks both sides: what the server received
 * and what the caller got back. Blocking forms return or throw on the test's thread; asynchronous
 * forms answer through callbacks that arrive while frames are stepped. The time-out is one shared
 * setting, so a test sets it before the calls it governs. The last test holds connections open to
 * count how many the client allows at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/net/self_signed_tls_server.h"
#include "framework/net/http_error.h"
#include "framework/net/net_fixture.h"
#include "framework/net/network_tools.h"
#include "framework/net/scripted_http_server.h"

namespace {
using framework::net::HttpError;
using nettest::Answer;
using nettest::ReceivedRequest;
using nettest::Script;

// Searching for the line break before the name keeps a match at the start of a header line; the 4
// added skips that break and the colon with its space. The match is case-sensitive, and an absent
// header reads as an empty string.
std::string HeaderValue(const std::string& head, const std::string& name) {
  size_t at = head.find("\r\n" + name + ": ");
  if (at == std::string::npos) return {};
  at += name.size() + 4;
  return head.substr(at, head.find("\r\n", at) - at);
}

// Sends back the method, path and body, so a test can compare what arrived with a single string.
Script Echo(const ReceivedRequest& r) {
  return Answer(200, "OK", r.method + " " + r.path + "\n" + r.body);
}

Script Hang(const ReceivedRequest&) {
  Script s;
  // Longer than the 1000 ms time-out the tests set, so the client gives up first.
  s.stallMs = 3000;
  return s;
}

class RequestsTest : public nettest::NetTest {
 protected:
  nettest::ScriptedHttpServer server{{{"/echo", Echo}, {"/hang", Hang}}};
};

TEST_F(RequestsTest, QueriesAndFormFieldsReachTheServerAsSent) {
  EXPECT_EQ(NetworkTools::Get(server.Url("/echo")), "GET /echo\n");
  EXPECT_EQ(NetworkTools::Get(server.Url("/echo"),
                              {{"name", "Ann Lee"}, {"q", "a&b=c#d"}, {"ü", "100%"}}),
            "GET /echo?name=Ann%20Lee&q=a%26b%3Dc%23d&%C3%BC=100%25\n");
  // A query the caller wrote keeps its pairs; only what would leave the query is escaped.
  EXPECT_EQ(NetworkTools::Post_Lua(server.Url("/echo"), "a=1&b=x y#z&c=%41"),
            "GET /echo?a=1&b=x%20y%23z&c=%41\n");
  // An empty query adds no question mark. The echoed method shows that Post_Lua sends a GET.
  EXPECT_EQ(NetworkTools::Post_Lua(server.Url("/echo"), ""), "GET /echo\n");

  EXPECT_EQ(NetworkTools::Post(server.Url("/echo"), {{"name", "Ann Lee"}, {"score", "10&more=ü"}}),
            "POST /echo\nname=Ann%20Lee&score=10%26more%3D%C3%BC");
  EXPECT_EQ(HeaderValue(server.received().back().head, "Content-Type"),
            "application/x-www-form-urlencoded");

  // Multipart: a quote or line break in a name cannot add a header.
  std::string cover = "\x01\x02\x03";
  NetworkTools::HttpPost(server.Url("/echo"),
                         {{"title", "My \"best\" song"}, {"evil\"\r\nX-Injected: 1", "v"}},
                         NetworkTools::BytesMap{{"cover", {1, 2, 3}}});
  ReceivedRequest multipart = server.received().back();
  std::string type = HeaderValue(multipart.head, "Content-Type");
  const std::string prefix = "multipart/form-data;charset=utf-8;boundary=";
  ASSERT_EQ(type.rfind(prefix, 0), 0u) << type;
  // The boundary is chosen at run time, so it is read from the header and the expected body is
  // built around it. The fatal check above keeps substr within the string.
  std::string boundary = type.substr(prefix.size());
  EXPECT_TRUE(std::all_of(boundary.begin(), boundary.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F');
  })) << boundary;
  std::string sep = "\r\n--" + boundary + "\r\n";
  // Quotes and line breaks are escaped in a field name but left alone in a value. A second
  // separator stands between the text fields and the files.
  EXPECT_EQ(multipart.body,
            sep + "Content-Disposition: form-data; name=\"title\"\r\n\r\nMy \"best\" song" + sep +
                "Content-Disposition: form-data; name=\"evil%22%0D%0AX-Injected: 1\"\r\n\r\nv" +
                sep + sep +
                "Content-Disposition:form-data;name=\"cover\";filename=\"cover\"\r\n"
                "Content-Type:application/octet-stream\r\n\r\n" +
                cover + sep + "\r\n--" + boundary + "--\r\n");

  // Files by path are named after the path's last segment.
  std::string notes = (dataDir / "notes.txt").string();
  // The temporary stream closes here, so the file is complete before the request reads it.
  std::ofstream(notes) << "la la";
  NetworkTools::HttpPost(server.Url("/echo"), NetworkTools::TextMap{},
                         NetworkTools::TextMap{{"doc", notes}});
  EXPECT_NE(server.received().back().body.find(
                "name=\"doc\";filename=\"notes.txt\"\r\n"
                "Content-Type:application/octet-stream\r\n\r\nla la\r\n--"),
            std::string::npos);
  std::string answer = NetworkTools::Post(server.Url("/echo"), {{"a", "1"}}, notes);
  ReceivedRequest withFile = server.received().back();
  EXPECT_EQ(
      HeaderValue(withFile.head, "Content-Type").rfind("multipart/form-data; boundary=----", 0),
      0u);
  EXPECT_NE(withFile.body.find("name=\"file\";filename=\"notes.txt\""), std::string::npos);
  EXPECT_EQ(answer, "POST /echo\n" + withFile.body);
}

TEST_F(RequestsTest, BlockingFormsRaiseOrAnswerTheirErrorText) {
  try {
    NetworkTools::Get(server.Url("/missing"));
    ADD_FAILURE() << "an error status must fail";
  } catch (const HttpError& e) {
    EXPECT_EQ(e.status(), 404);
    EXPECT_FALSE(e.timedOut());
  }
  NetworkTools::timeOut() = 1000;
  try {
    NetworkTools::Get(server.Url("/hang"));
    ADD_FAILURE() << "a server that never answers must time out";
  } catch (const HttpError& e) {
    EXPECT_TRUE(e.timedOut());
  }
  // Only http and https go out: nothing else is guessed into a request.
  for (const std::string& address :
       {std::string("ftp://127.0.0.1/x"), std::string("Android/version.txt?v=1"),
        server.Url("/echo?a=b c")}) {
    SCOPED_TRACE(address);
    // The three fail for different reasons: another scheme, no scheme at all, and a raw space in
    // the address.
    EXPECT_THROW(NetworkTools::Get(address), HttpError);
  }
  // Post reports errors as its return text instead of throwing; rfind with position 0 is a
  // starts-with test.
  EXPECT_EQ(NetworkTools::Post(server.Url("/missing"), {{"a", "1"}})
                .rfind("Error:链接错误! HTTP/1.1 404 Not Found", 0),
            0u);
  EXPECT_EQ(NetworkTools::Post(server.Url("/echo"), {}, (dataDir / "absent.txt").string())
                .rfind("链接错误! cannot read", 0),
            0u);

  nettest::SelfSignedTlsServer tls;
  // Skipping ends the test at once, so the TLS part stands last, after the checks that need no
  // such server.
  if (!tls.available()) GTEST_SKIP() << "no TLS test server: " << tls.why();
  try {
    NetworkTools::Get(tls.Url("/secret"));
    ADD_FAILURE() << "a self-signed certificate must be refused";
  } catch (const HttpError& e) {
    // Checks the reason too, so that a different failure does not pass for a refusal.
    EXPECT_NE(std::string(e.what()).find("certificate"), std::string::npos) << e.what();
  }
}

TEST_F(RequestsTest, AsynchronousFormsAnswerOnTheMainThread) {
  NetworkTools::timeOut() = 1000;
  std::string notes = (dataDir / "notes.txt").string();
  std::ofstream(notes) << "la la";
  using Start = std::function<void(H_Action<std::string>)>;
  struct Case {
    const char* name;
    Start start;
    // Sorted because the arrival order is not part of the check. A timed-out Get routine answers
    // twice, with an empty text and TimeOut, while HttpPostAsync answers once.
    std::vector<std::string> texts;  // sorted
  } cases[] = {
      {"GetAsync",
       [&](auto cb) {
         GameTools::StartToolCoroutine(NetworkTools::GetAsync(server.Url("/echo"), cb));
       },
       {"GET /echo\n"}},
      {"GetAsync error",
       [&](auto cb) {
         GameTools::StartToolCoroutine(NetworkTools::GetAsync(server.Url("/nope"), cb));
       },
       {""}},
      {"Get routine",
       [&](auto cb) {
         GameTools::StartToolCoroutine(NetworkTools::Get(server.Url("/echo"), {{"k", "v w"}}, cb));
       },
       {"GET /echo?k=v%20w\n"}},
      {"Get routine error",
       [&](auto cb) {
         GameTools::StartToolCoroutine(NetworkTools::Get(server.Url("/nope"), {}, cb));
       },
       {""}},
      {"Get routine time-out",
       [&](auto cb) {
         GameTools::StartToolCoroutine(NetworkTools::Get(server.Url("/hang"), {}, cb));
       },
       {"", "TimeOut"}},
      {"HttpPostAsync",
       [&](auto cb) {
         // Called directly: HttpPostAsync is not a routine handed to StartToolCoroutine like the
         // forms above.
         NetworkTools::HttpPostAsync(server.Url("/echo"), {{"a", "1"}}, {{"doc", notes}}, cb);
       },
       {"POST /echo\n"}},  // compared by prefix below
      {"HttpPostAsync time-out",
       [&](auto cb) { NetworkTools::HttpPostAsync(server.Url("/hang"), {}, {}, cb); },
       {"TimeOut"}},
      {"HttpPostAsync unreadable file",
       [&](auto cb) {
         NetworkTools::HttpPostAsync(server.Url("/echo"), {}, {{"doc", notes + ".gone"}}, cb);
       },
       {"cannot read " + notes + ".gone: No such file or directory"}},
  };
  const auto mainThread = std::this_thread::get_id();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> texts;
    bool offMainThread = false;
    c.start([&](std::string text) {
      offMainThread |= std::this_thread::get_id() != mainThread;
      texts.push_back(std::move(text));
    });
    // Waits for the expected number only; Settle then gives surplus answers time to arrive, and
    // the comparison of sizes or whole lists catches them.
    ASSERT_TRUE(StepUntil([&] { return texts.size() >= c.texts.size(); }));
    Settle();
    std::sort(texts.begin(), texts.end());
    EXPECT_FALSE(offMainThread);
    // The multipart boundary is chosen at run time, so this answer is checked by its start and by
    // parts of it instead of in full.
    if (std::string(c.name) == "HttpPostAsync") {
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_EQ(texts[0].rfind(c.texts[0], 0), 0u) << texts[0];
      EXPECT_NE(texts[0].find("name=\"a\"\r\n\r\n1"), std::string::npos);
      EXPECT_NE(texts[0].find("filename=\"notes.txt\""), std::string::npos);
      EXPECT_EQ(HeaderValue(server.received().back().head, "Connection"), "close");
    } else {
      EXPECT_EQ(texts, c.texts);
    }
  }
  EXPECT_TRUE(
      log->Contains(engine::LogType::Error, "NetworkTools.GetAsync " + server.Url("/nope")));
}

TEST_F(RequestsTest, AtMostFiftyConnectionsPerServerAreOpen) {
  // Five more than the limit of 50, so they cannot all be open at once, and those that wait must
  // still be answered.
  constexpr int kRequests = 55;
  nettest::ScriptedHttpServer holding(
      {{"/hold",
        [](auto&) {
          Script s = Answer(200, "OK", "held");
          s.hold = true;
          return s;
        }}},
      // Held until a 51st connection opens (only without a limit) or none came for a second.
      /*releaseAt=*/51, /*quietMs=*/1000);
  // The held requests wait for the quiet second after the last connection; on a slow machine
  // (sanitizers, load) connections open slowly, so the usual time-out must not end them first.
  const int usualTimeOut = NetworkTools::timeOut();
  NetworkTools::timeOut() = 60000;
  std::vector<std::string> answers;
  for (int i = 0; i < kRequests; ++i)
    GameTools::StartToolCoroutine(NetworkTools::GetAsync(
        holding.Url("/hold"), [&](std::string text) { answers.push_back(text); }));
  ASSERT_TRUE(StepUntil([&] { return answers.size() == size_t(kRequests); }));
  Settle();
  EXPECT_EQ(answers, std::vector<std::string>(kRequests, "held"));
  // Never more than the limit; on a loaded machine the hold may end before all 50 are open.
  EXPECT_LE(holding.maxOpen(), 50);
  // Rules out a client that meets the limit by sending one request after another.
  EXPECT_GT(holding.maxOpen(), 1);
  // Put back because the setting is shared and would outlast this test.
  NetworkTools::timeOut() = usualTimeOut;
}

}  // namespace
