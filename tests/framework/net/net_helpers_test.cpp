/*
 * Tests the network helpers that need no server and no frames: disk-full detection, query
 * escaping, UTF-8 decoding, the per-server connection limit and the multipart body. Tables pair
 * inputs with exact outputs where a helper is a plain function. The limit test walks one object
 * through full, waiting, freed and cancelled states, so its steps depend on their order.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <future>
#include <stdexcept>
#include <system_error>

#include "framework/net/connection_limit.h"
#include "framework/net/multipart_body.h"
#include "framework/net/network_tools.h"
#include "framework/net/query_text.h"
#include "framework/net/utf8_text.h"

namespace {
using namespace framework::net;

TEST(DiskFullTest, NoSpaceAndExceededQuotaAreAFullDisk) {
  namespace fs = std::filesystem;
  // The error code decides, not the message: ENOSPC is recognised in both the generic and the
  // system category, while the last case has the right words but no code and stays an ordinary
  // failure.
  struct Case {
    std::exception_ptr error;
    int code;
  } cases[] = {
      {std::make_exception_ptr(std::system_error(ENOSPC, std::generic_category(), "write")),
       kHrErrorDiskFull},
      {std::make_exception_ptr(std::system_error(ENOSPC, std::system_category(), "write")),
       kHrErrorDiskFull},
      {std::make_exception_ptr(
           fs::filesystem_error("create", std::error_code(EDQUOT, std::generic_category()))),
       kHrErrorHandleDiskFull},
      {std::make_exception_ptr(std::system_error(EACCES, std::generic_category(), "open")),
       kHrFail},
      {std::make_exception_ptr(
           std::system_error(std::make_error_code(std::future_errc::broken_promise))),
       kHrFail},
      {std::make_exception_ptr(std::runtime_error("No space left on device")), kHrFail},
  };
  for (const Case& c : cases) {
    try {
      std::rethrow_exception(c.error);
    } catch (const std::exception& e) {
      SCOPED_TRACE(e.what());
      EXPECT_EQ(ResultCodeOf(e), c.code);
      EXPECT_EQ(NetworkTools::IsDiskFull(e), c.code != kHrFail);
      EXPECT_EQ(NetworkTools::IsDiskFull(c.error), c.code != kHrFail);
    }
  }
  // Both are Win32 error codes in HRESULT form: 0x80070000 plus 39 and plus 112, read as signed
  // 32-bit numbers.
  EXPECT_EQ(NetworkTools::HR_ERROR_HANDLE_DISK_FULL, -2147024857);
  EXPECT_EQ(NetworkTools::HR_ERROR_DISK_FULL, -2147024784);
  EXPECT_FALSE(NetworkTools::IsDiskFull(std::exception_ptr()));
}

TEST(QueryTextTest, CallerQueriesCannotLeaveTheQuery) {
  // A percent sign is kept only before two hex digits: %41 stays, while the signs in %zz and %4
  // become %25.
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"a=1&b=2", "a=1&b=2"},
      {"name=Ann Lee", "name=Ann%20Lee"},
      {"x=1#frag", "x=1%23frag"},
      {"x=1\r\nHost: evil", "x=1%0D%0AHost:%20evil"},
      {"p=%41%zz%4", "p=%41%25zz%254"},
      {"t=é", "t=%C3%A9"},
      {"path=/a/b?c:d@e", "path=/a/b?c:d@e"},
  };
  for (const Case& c : cases) EXPECT_EQ(EscapeQueryText(c.in), c.out) << c.in;
  EXPECT_EQ(WithQuery("http://h/p", {}), "http://h/p");
  EXPECT_EQ(WithQuery("http://h/p", {{"a b", "c&d"}, {"e", ""}}), "http://h/p?a%20b=c%26d&e=");
}

TEST(Utf8TextTest, MalformedBytesBecomeReplacementCharacters) {
  const std::string r = "\xEF\xBF\xBD";
  // Each refused byte gives its own replacement character, so the cut-off \xE6\xAD gives two. The
  // literal a\xFF is split before b because the hex escape would otherwise take b as a further
  // digit.
  struct Case {
    std::string in, out;
  } cases[] = {
      {"plain", "plain"},
      {"\xE6\xAD\x8C", "\xE6\xAD\x8C"},          // one CJK character
      {"\xF0\x9F\x8E\xB5", "\xF0\x9F\x8E\xB5"},  // beyond the basic plane
      {"a\xFF"
       "b",
       "a" + r + "b"},              // not a lead byte
      {"\xC0\xAF", r + r},          // overlong
      {"\xED\xA0\x80", r + r + r},  // a surrogate
      {"\xE6\xAD", r + r},          // cut short
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.in), c.out);
}

TEST(ConnectionLimitTest, ServersAreCountedApartAndWaitersGetFreedSlots) {
  // Keys use a lower-case host and a filled-in default port, 80 or 443; user info, path and query
  // are dropped.
  struct Case {
    const char* url;
    const char* key;
  } keys[] = {
      {"http://Songs.Example:8080/a?b", "http://songs.example:8080"},
      {"https://user:pw@cdn.example/x", "https://cdn.example:443"},
      {"http://cdn.example", "http://cdn.example:80"},
      {"http://[::1]/x", "http://[::1]:80"},
      {"http://[::1]:81/x", "http://[::1]:81"},
  };
  for (const Case& c : keys) EXPECT_EQ(ServerKeyOf(c.url), c.key) << c.url;

  ConnectionLimit limit(2);
  auto a = limit.Acquire("s", nullptr), b = limit.Acquire("s", nullptr);
  auto other = limit.Acquire("t", nullptr);  // another server is not held up
  EXPECT_EQ(limit.open("s"), 2);
  auto third = std::async(std::launch::async, [&] { return limit.Acquire("s", nullptr); });
  EXPECT_EQ(third.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
  // Assigning an empty slot gives the held one back, which lets the waiter go on; the count is 2
  // again because the waiter took the place.
  a = ConnectionLimit::Slot();
  ConnectionLimit::Slot c = third.get();
  EXPECT_TRUE(c);
  EXPECT_EQ(limit.open("s"), 2);

  std::atomic<bool> cancel{true};
  // Both places are held by b and c, so only the cancel flag set beforehand lets this call return,
  // with an empty slot, instead of waiting.
  EXPECT_FALSE(limit.Acquire("s", &cancel));
  b = ConnectionLimit::Slot();
  c = ConnectionLimit::Slot();
  EXPECT_EQ(limit.open("s"), 0);
}

TEST(MultipartBodyTest, TheBoundaryNeverAppearsInTheContent) {
  std::vector<MultipartFile> files = {{"f", "f", {'-', '-', 'A', '1'}}};
  MultipartBody body =
      BuildMultipartBody({{"x", "A0 and A2"}}, files, 0xA0, true, "", "type;boundary=");
  // Counting up from A0, the text holds A0 and A2 and the file holds A1, so A3 is the first
  // boundary free in both.
  EXPECT_EQ(body.contentType, "type;boundary=A3");
  EXPECT_EQ(body.body,
            "\r\n--A3\r\nContent-Disposition: form-data; name=\"x\"\r\n\r\nA0 and "
            "A2\r\n--A3\r\n\r\n--A3\r\n"
            "Content-Disposition:form-data;name=\"f\";filename=\"f\"\r\nContent-Type:application/"
            "octet-stream"
            "\r\n\r\n--A1\r\n--A3\r\n\r\n--A3--\r\n");
  MultipartBody empty = BuildMultipartBody({}, {}, 0x2a, false, "----", "t; boundary=");
  EXPECT_EQ(empty.contentType, "t; boundary=----2a");
  EXPECT_EQ(empty.body, "\r\n------2a\r\n\r\n------2a\r\n\r\n------2a--\r\n");
}

}  // namespace
