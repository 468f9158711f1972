#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "framework/net/text_map.h"

namespace framework::net {

struct MultipartFile {
  std::string partName;
  std::string fileName;
  std::vector<uint8_t> content;
};

struct MultipartBody {
  std::string contentType;
  std::string body;
};

// The multipart form the game's servers read: an item separator, each field with its header
// and value followed by a separator, one more separator, each file with its header and content
// followed by a separator, then the end marker. `contentTypePrefix` is followed by the
// boundary. Quotes and line breaks in part and file names are escaped so that a name cannot
// add headers or parts; the boundary is `boundary`, or the first of its successors that no
// value or file content contains.
MultipartBody BuildMultipartBody(const TextMap& fields, const std::vector<MultipartFile>& files,
                                 uint64_t boundarySeed, bool upperCaseHex,
                                 const std::string& boundaryPrefix,
                                 const std::string& contentTypePrefix);

// File parts read from part name to path (the file name is the path's last segment); throws
// std::system_error for a file that cannot be read.
std::vector<MultipartFile> FilesFromPaths(const TextMap& partToPath);
// File parts from part name to bytes, each file named after its part.
std::vector<MultipartFile> FilesFromBytes(const BytesMap& partToBytes);

// The content type and body of the game's multipart POST (boundary: the local time in ticks).
MultipartBody GameMultipartBody(const TextMap& fields, const std::vector<MultipartFile>& files);

}  // namespace framework::net
