/*
 * Exercises WebRequest end to end against loopback servers, local files and addresses that cannot
 * be fetched. The tests send a request, step engine frames until the operation is done, and then
 * compare the result, response code, error text and body. Requests end in success, in a protocol
 * error when the server answers with a failure status, or in a connection error for the rest.
 * Frames have to be stepped while waiting, because an operation is never done when the send
 * returns.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "engine/net/local_http_server.h"
#include "engine/net/self_signed_tls_server.h"
#include "engine/net/web_request.h"
#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "support/engine_fixture.h"

namespace {
using engine::WebRequest;
using engine::WebRequestResult;
using nettest::Reply;
using nettest::Response;

// An empty behaviour that gives a coroutine a component to be started on.
class RoutineHostComponent : public engine::Behaviour {
  ENGINE_OBJECT(RoutineHostComponent, engine::Behaviour)
};

class WebRequestTest : public testing_support::EngineTest {
 protected:
  // Runs frames until `done`, giving the worker time between frames. The bound is far beyond
  // any machine's need; it only keeps a broken transfer from hanging the suite.
  bool RunUntil(const std::function<bool()>& done) {
    // Checks before the first step, so a finished operation costs no frame. The sleeps alone allow
    // 20000 x 500 microseconds, at least 10 seconds of real time.
    for (int i = 0; i < 20000 && !done(); ++i) {
      Step();
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    // Asked again rather than remembered, since the last pass may have finished the work.
    return done();
  }
  // Waits for the end, whatever the outcome; the caller judges the result. A failed ASSERT here
  // leaves only this helper, so the calling test carries on with its own checks.
  void Send(const std::shared_ptr<WebRequest>& request) {
    auto op = request->SendWebRequest();
    EXPECT_FALSE(op->isDone());  // never completes inside the call
    ASSERT_TRUE(RunUntil([&] { return op->isDone(); })) << request->url();
    EXPECT_TRUE(request->isDone());
  }
};

TEST_F(WebRequestTest, HttpAnswersAndFailures) {
  // /old reaches /song.json in one hop, within the redirect limit of 3 set below, while /loop
  // points at itself and can end only by running into that limit.
  nettest::LocalHttpServer server({
      {"/song.json", [](auto&) { return Reply(200, "OK", R"({"bpm": 128})", {"X-Song: yes"}); }},
      {"/gone", [](auto&) { return Reply(404, "Not Found", "no such song"); }},
      {"/broken", [](auto&) { return Reply(500, "Internal Server Error", ""); }},
      {"/old", [](auto&) { return Reply(301, "Moved", "", {"Location: /song.json"}); }},
      {"/loop", [](auto&) { return Reply(302, "Found", "", {"Location: /loop"}); }},
  });
  // error is a fragment to search for, except that an empty one demands an empty error.
  struct Case {
    std::string path;
    WebRequestResult result;
    long code;
    std::string body, error;
  } cases[] = {
      {"/song.json", WebRequestResult::Success, 200, R"({"bpm": 128})", ""},
      {"/gone", WebRequestResult::ProtocolError, 404, "no such song", "HTTP/1.1 404 Not Found"},
      {"/broken", WebRequestResult::ProtocolError, 500, "", "HTTP/1.1 500 Internal Server Error"},
      {"/old", WebRequestResult::Success, 200, R"({"bpm": 128})", ""},
      {"/loop", WebRequestResult::ConnectionError, 302, "", "redirect"},
  };
  // A 404 or 500 is a protocol error that still delivers its code and body. The redirect loop is a
  // connection error although answers did arrive, so its code is that of the last one, 302.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto request = WebRequest::Get(server.Url(c.path));
    request->redirectLimit = 3;
    Send(request);
    EXPECT_EQ(request->result(), c.result);
    EXPECT_EQ(request->responseCode(), c.code);
    EXPECT_EQ(request->downloadHandler().text(), c.body);
    // Both flags must agree with result; on success both are false.
    EXPECT_EQ(request->isHttpError(), c.result == WebRequestResult::ProtocolError);
    EXPECT_EQ(request->isNetworkError(), c.result == WebRequestResult::ConnectionError);
    if (c.error.empty())
      EXPECT_EQ(request->error(), "");
    else
      EXPECT_NE(request->error().find(c.error), std::string::npos) << request->error();
  }
  auto again = WebRequest::Get(server.Url("/song.json"));
  Send(again);
  // Asked for in lower case though sent as X-Song: header names match regardless of case.
  EXPECT_EQ(again->GetResponseHeader("x-song"), "yes");
  EXPECT_EQ(again->downloadProgress(), 1.0f);
}

TEST_F(WebRequestTest, PostSendsEscapedFormFields) {
  // The handler echoes the method and body, so the encoding can be read back from the response.
  nettest::LocalHttpServer server({{"/score", [](const nettest::ReceivedRequest& r) {
                                      return Reply(200, "OK", r.method + " " + r.body);
                                    }}});
  auto request =
      WebRequest::Post(server.Url("/score"), {{"name", "Ann Lee"}, {"score", "10&more=ü"}});
  request->SetRequestHeader("X-Build", "7");
  Send(request);
  EXPECT_EQ(request->result(), WebRequestResult::Success);
  // The space becomes %20, not a plus sign. The & and = inside a value are escaped so that they
  // cannot start another field, and ü goes out as its two UTF-8 bytes, C3 BC.
  EXPECT_EQ(request->downloadHandler().text(), "POST name=Ann%20Lee&score=10%26more%3D%C3%BC");
  auto received = server.received();
  // Must stop the test on failure, since received[0] is read next.
  ASSERT_EQ(received.size(), 1u);
  EXPECT_NE(received[0].head.find("Content-Type: application/x-www-form-urlencoded"),
            std::string::npos);
  EXPECT_NE(received[0].head.find("X-Build: 7"), std::string::npos);

  // A line break in a value would let it begin a header line of its own. The setter must log the
  // error itself, as nothing is sent after this.
  request->SetRequestHeader("X-Evil", "a\r\nHost: elsewhere");
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "malformed header"));
}

TEST_F(WebRequestTest, UnreachableOrRefusedAddressesAreConnectionErrors) {
  // Held for the whole test, so that no other process can take the port and answer on it.
  nettest::Listener closedPort(/*listen=*/false);  // bound, not listening: connections are refused
  // An ftp or gopher address, and a string that is no address at all, must end in the same way as
  // a refused connection.
  const std::vector<std::string> addresses = {
      "http://127.0.0.1:" + std::to_string(closedPort.port()) + "/", "ftp://127.0.0.1/file",
      "gopher://127.0.0.1/", "not an address"};
  for (const std::string& url : addresses) {
    SCOPED_TRACE(url);
    auto request = WebRequest::Get(url);
    Send(request);
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    EXPECT_TRUE(request->isNetworkError());
    // No HTTP answer arrived, so the code stays 0, unlike in the redirect loop.
    EXPECT_EQ(request->responseCode(), 0);
    EXPECT_FALSE(request->error().empty());
  }
}

TEST_F(WebRequestTest, TimeoutAndAbortEndAHangingTransfer) {
  // The hang flag asks the server to hold back its answer, leaving the timeout or the abort to end
  // the transfer.
  nettest::LocalHttpServer server({{"/slow", [](auto&) {
                                      Response r;
                                      r.hang = true;
                                      return r;
                                    }}});
  auto timed = WebRequest::Get(server.Url("/slow"));
  timed->timeout = 1;
  Send(timed);
  EXPECT_EQ(timed->result(), WebRequestResult::ConnectionError);
  EXPECT_NE(timed->error().find("Timeout"), std::string::npos) << timed->error();

  auto aborted = WebRequest::Get(server.Url("/slow"));
  auto op = aborted->SendWebRequest();
  Step();
  aborted->Abort();
  // Abort need not finish the operation at once, so frames run until it does. Timeout and abort
  // give the same result value; the error text tells them apart.
  ASSERT_TRUE(RunUntil([&] { return op->isDone(); }));
  EXPECT_EQ(aborted->result(), WebRequestResult::ConnectionError);
  EXPECT_EQ(aborted->error(), "Request aborted");
}

TEST_F(WebRequestTest, FileAddressesReadLocalFiles) {
  auto path = dataDir / "level 1.json";
  // The temporary stream closes at the end of this statement, so the contents are written before
  // the request reads them.
  std::ofstream(path) << "{\"notes\": 3}";
  // The space in the file name is written as %20 and has to be decoded to find the file.
  auto request = WebRequest::Get("file://" + dataDir.string() + "/level%201.json");
  Send(request);
  EXPECT_EQ(request->result(), WebRequestResult::Success);
  // A file has no status line, yet a successful read reports 200.
  EXPECT_EQ(request->responseCode(), 200);
  EXPECT_EQ(request->downloadHandler().text(), "{\"notes\": 3}");

  // A missing file, a directory and an address naming another host. The last must fail even if
  // that path exists on this machine.
  const std::vector<std::string> badAddresses = {"file://" + (dataDir / "missing.json").string(),
                                                 "file://" + dataDir.string(),
                                                 "file://remotehost/etc/hostname"};
  for (const std::string& bad : badAddresses) {
    SCOPED_TRACE(bad);
    auto r = WebRequest::Get(bad);
    Send(r);
    EXPECT_EQ(r->result(), WebRequestResult::ConnectionError);
    EXPECT_FALSE(r->error().empty());
  }
}

TEST_F(WebRequestTest, RoutinesCanAwaitTheOperation) {
  nettest::LocalHttpServer server({{"/ping", [](auto&) { return Reply(200, "OK", "pong"); }}});
  auto* host = engine::GameObject::New("net")->AddComponent<RoutineHostComponent>();
  std::string got;
  // The captures live in the lambda object, not in the coroutine frame, so fetch must stay alive
  // until the coroutine has finished.
  auto fetch = [&]() -> engine::Routine {
    // A local of the coroutine, so its frame keeps the request alive across the wait.
    auto request = WebRequest::Get(server.Url("/ping"));
    auto op = request->SendWebRequest();
    co_await op;
    got = request->downloadHandler().text();
  };
  host->StartCoroutine(fetch());
  // got is filled only after the coroutine resumes, so it serves as the done signal; that works
  // because the expected body is not empty.
  EXPECT_TRUE(RunUntil([&] { return !got.empty(); }));
  EXPECT_EQ(got, "pong");
}

// Certificates are always verified: a server with a self-signed certificate is refused.
TEST_F(WebRequestTest, SelfSignedCertificateIsRefused) {
  nettest::SelfSignedTlsServer server;
  // A machine without OpenSSL 3 skips the test rather than failing it.
  if (!server.available()) GTEST_SKIP() << "no TLS test server: " << server.why();
  auto request = WebRequest::Get(server.Url("/secret"));
  Send(request);
  // Shows that the client got through to the server; a plain connection failure would give the
  // same result value.
  EXPECT_TRUE(server.handshakeSeen());
  EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
  // The text must name the certificate, which rules out a timeout or another connection error.
  EXPECT_NE(request->error().find("certificate"), std::string::npos) << request->error();
  EXPECT_TRUE(request->downloadHandler().data().empty());
}

}  // namespace
