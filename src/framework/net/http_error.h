#pragma once
#include <stdexcept>
#include <string>

namespace framework::net {

// A request that did not bring a successful answer: no connection, a time-out, an error
// status or a broken transfer. The text never holds the address (it may carry credentials).
class HttpError : public std::runtime_error {
 public:
  HttpError(const std::string& what, long status, bool timedOut)
      : std::runtime_error(what), status_(status), timedOut_(timedOut) {}
  // The HTTP status of the answer; 0 when none came.
  long status() const { return status_; }
  // The connection or the response head took longer than the request's time-out.
  bool timedOut() const { return timedOut_; }

 private:
  long status_;
  bool timedOut_;
};

}  // namespace framework::net
