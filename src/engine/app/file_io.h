#pragma once
#include <optional>
#include <string>

namespace engine {

// Writes a whole file so that a crash or a full disk never leaves it half-written: a temporary
// file in the same folder is written, flushed and synced, then renamed over the target and the
// folder synced, so that a power loss after success keeps the new file. On
// failure the old file is untouched, the temporary file removed and `error` says why
// (errno in `errorCode`).
bool WriteFileAtomic(const std::string& path, const std::string& content,
                     std::string* error = nullptr, int* errorCode = nullptr);
std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error = nullptr);
// Makes the folder and its parents; false with `error` set when it cannot (never throws).
bool EnsureDirectory(const std::string& path, std::string* error = nullptr);
// Whether files can be made in the existing folder `path`; false with "cannot write to PATH: why".
bool CanWriteDirectory(const std::string& path, std::string* error = nullptr);
bool FileExists(const std::string& path);

}  // namespace engine
