/*
 * Builds multipart form bodies in memory from text fields and file contents. FilesFromPaths and
 * FilesFromBytes turn their maps into MultipartFile entries, and BuildMultipartBody joins these
 * with the fields around a boundary that it first checks against the values and contents.
 * GameMultipartBody is the same builder with the game's own prefix, hex case and time-based seed.
 */
#include "framework/net/multipart_body.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

#include "framework/net/clock_text.h"

namespace framework::net {
namespace {
// A name inside a quoted header value: quotes and line breaks would end it.
std::string QuotedName(std::string_view name) {
  std::string out;
  for (char c : name) {
    if (c == '"')
      out += "%22";
    else if (c == '\r')
      out += "%0D";
    else if (c == '\n')
      out += "%0A";
    else
      out += c;
  }
  return out;
}

// Searches field values and file contents, not names. Contents are viewed as characters without
// copying.
bool AppearsIn(const std::string& boundary, const TextMap& fields,
               const std::vector<MultipartFile>& files) {
  for (const auto& field : fields)
    if (field.second.find(boundary) != std::string::npos) return true;
  for (const auto& file : files) {
    std::string_view content(reinterpret_cast<const char*>(file.content.data()),
                             file.content.size());
    if (content.find(boundary) != std::string_view::npos) return true;
  }
  return false;
}

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  // Cleared so that an error left by an earlier call is not reported for this file; if opening
  // sets none, ENOENT stands in.
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw std::system_error(errno ? errno : ENOENT, std::generic_category(), "cannot read " + path);
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad())
    throw std::system_error(errno ? errno : EIO, std::generic_category(), "cannot read " + path);
  return bytes;
}

// "a/b/c.png" gives "c.png"; a path without a slash is returned whole, and one ending in a slash
// gives an empty name.
std::string FileNameOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

std::vector<MultipartFile> FilesFromPaths(const TextMap& partToPath) {
  std::vector<MultipartFile> files;
  for (const auto& [part, path] : partToPath)
    files.push_back({part, FileNameOf(path), ReadFileBytes(path)});
  return files;
}

std::vector<MultipartFile> FilesFromBytes(const BytesMap& partToBytes) {
  std::vector<MultipartFile> files;
  // The part name serves as file name too, and the bytes are copied, so the map need not outlive
  // the result.
  for (const auto& [part, bytes] : partToBytes) files.push_back({part, part, bytes});
  return files;
}

MultipartBody BuildMultipartBody(const TextMap& fields, const std::vector<MultipartFile>& files,
                                 uint64_t boundarySeed, bool upperCaseHex,
                                 const std::string& boundaryPrefix,
                                 const std::string& contentTypePrefix) {
  std::string boundary = boundaryPrefix + HexText(boundarySeed, upperCaseHex);
  // Each clash raises the seed by one and searches everything again, so a seed of 100 found in a
  // value moves on to 101.
  while (AppearsIn(boundary, fields, files))
    boundary = boundaryPrefix + HexText(++boundarySeed, upperCaseHex);

  // The leading line break belongs to the delimiter, so a value or file content ends exactly where
  // its own bytes end.
  const std::string separator = "\r\n--" + boundary + "\r\n";
  MultipartBody out;
  out.contentType = contentTypePrefix + boundary;
  std::string& body = out.body;
  // Written before the loops, so even a form without fields or files has its separators and end
  // marker.
  body += separator;
  for (const auto& [name, value] : fields) {
    // The empty line closes the part's header; what follows is the value, unescaped, which is why
    // the boundary had to be checked against it.
    body += "Content-Disposition: form-data; name=\"" + QuotedName(name) + "\"\r\n\r\n";
    body += value;
    body += separator;
  }
  body += separator;
  for (const MultipartFile& file : files) {
    body += "Content-Disposition:form-data;name=\"" + QuotedName(file.partName) + "\";filename=\"" +
            QuotedName(file.fileName) + "\"\r\nContent-Type:application/octet-stream\r\n\r\n";
    body.append(reinterpret_cast<const char*>(file.content.data()), file.content.size());
    body += separator;
  }
  body += "\r\n--" + boundary + "--\r\n";
  return out;
}

MultipartBody GameMultipartBody(const TextMap& fields, const std::vector<MultipartFile>& files) {
  return BuildMultipartBody(fields, files, LocalTicks(), /*upperCaseHex=*/true, "",
                            "multipart/form-data;charset=utf-8;boundary=");
}

}  // namespace framework::net
