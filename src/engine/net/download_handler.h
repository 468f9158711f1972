#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The body a web request received (also for HTTP errors, when the server sent one).
class DownloadHandler {
 public:
  const std::vector<uint8_t>& data() const { return data_; }
  std::string text() const { return std::string(data_.begin(), data_.end()); }
  bool isDone() const { return done_; }

  void Finish(std::vector<uint8_t> data) {
    data_ = std::move(data);
    done_ = true;
  }

 private:
  std::vector<uint8_t> data_;
  bool done_ = false;
};

}  // namespace engine
