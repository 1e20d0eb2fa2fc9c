/*
 * Loads a whole file with one allocation and one fread, taking the size from a seek to the end.
 * Every failure returns an empty optional and writes its reason only if the caller passed a
 * string.
 */
#include "engine/core/file_reader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace engine {

std::optional<std::vector<unsigned char>> FileReader::ReadAll(const std::filesystem::path& file, std::string* error) {
  auto fail = [&](const char* what) -> std::optional<std::vector<unsigned char>> {
    if (error) *error = std::string(what) + ": " + std::strerror(errno);
    return std::nullopt;
  };
  std::error_code ec;
  // Some platforms let fopen open a directory, so it is refused here. A missing path goes on to
  // fopen, whose errno gives the reason.
  if (std::filesystem::exists(file, ec) && !std::filesystem::is_regular_file(file, ec)) {
    if (error) *error = "is not a file";
    return std::nullopt;
  }
  // Cleared so that fail cannot report an errno left by earlier, unrelated calls.
  errno = 0;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
  if (!in) return fail("cannot be opened");
  if (std::fseek(in.get(), 0, SEEK_END) != 0) return fail("cannot be read");
  const long size = std::ftell(in.get());
  if (size < 0 || std::fseek(in.get(), 0, SEEK_SET) != 0) return fail("cannot be read");
  std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
  const std::size_t got = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), in.get());
  if (got != bytes.size()) {
    // Shrunk while being read (or a read error): keep what is there, the decoder judges it.
    if (std::ferror(in.get())) return fail("cannot be read");
    bytes.resize(got);
  }
  return bytes;
}

}  // namespace engine
