/*
 * Encodes a signal to Ogg Vorbis entirely in memory, rewrites the stream's page headers there, and
 * only then puts the bytes on disk. libsndfile reaches the `Memory` buffer through five callbacks
 * that share its position. The pages can be patched only after the encoder is closed, when the
 * stream is complete. `ReadClip` goes the other way, decoding a file straight from disk into float
 * samples.
 */
#include "tools/synth/clip_writer.h"

#include <sndfile.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace synth {
namespace {

// libsndfile encodes into memory through these callbacks.
struct Memory {
  std::vector<unsigned char> bytes;
  // Current position in `bytes`, moved by `Seek`, `Read` and `Write`.
  sf_count_t at = 0;
};
sf_count_t Length(void* m) { return sf_count_t(static_cast<Memory*>(m)->bytes.size()); }
sf_count_t Seek(sf_count_t offset, int whence, void* p) {
  auto* m = static_cast<Memory*>(p);
  m->at = whence == SEEK_SET ? offset : whence == SEEK_CUR ? m->at + offset : sf_count_t(m->bytes.size()) + offset;
  return m->at;
}
sf_count_t Read(void* out, sf_count_t count, void* p) {
  auto* m = static_cast<Memory*>(p);
  // Limited to what is left after the position; at or past the end this is 0 bytes.
  sf_count_t n = std::max<sf_count_t>(0, std::min(count, sf_count_t(m->bytes.size()) - m->at));
  std::memcpy(out, m->bytes.data() + m->at, std::size_t(n));
  m->at += n;
  return n;
}
sf_count_t Write(const void* in, sf_count_t count, void* p) {
  auto* m = static_cast<Memory*>(p);
  // Grows only when the write passes the end, and otherwise overwrites in place: 5 bytes at
  // position 10 of a 12-byte buffer make it 15 long.
  if (m->bytes.size() < std::size_t(m->at + count)) m->bytes.resize(std::size_t(m->at + count));
  std::memcpy(m->bytes.data() + m->at, in, std::size_t(count));
  m->at += count;
  return count;
}
sf_count_t Tell(void* p) { return static_cast<Memory*>(p)->at; }

// Ogg's page checksum: the highest bit goes first, the start value is 0 and nothing is inverted at
// the end. The common zlib CRC-32 uses the same polynomial but gives different results.
std::uint32_t OggCrc(const unsigned char* data, std::size_t size) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t r = i << 24;
      for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
      t[i] = r;
    }
    return t;
  }();
  std::uint32_t crc = 0;
  for (std::size_t i = 0; i < size; ++i) crc = (crc << 8) ^ table[((crc >> 24) ^ data[i]) & 0xFF];
  return crc;
}

// libsndfile gives each Ogg stream a serial number seeded from the clock. A fixed one (and the
// page checksums recomputed) makes the bake reproducible byte for byte.
void FixSerialNumber(std::vector<unsigned char>& ogg) {
  constexpr std::uint32_t kSerial = 0x504C4159;  // "PLAY"
  std::size_t at = 0;
  // A page header has 27 fixed bytes, the last of which counts the segments. One length byte per
  // segment follows, then the body. With segments of 255, 255 and 40 the body is 550 bytes and the
  // page 27 + 3 + 550 = 580.
  while (at + 27 <= ogg.size() && std::memcmp(&ogg[at], "OggS", 4) == 0) {
    const std::size_t segments = ogg[at + 26];
    std::size_t body = 0;
    for (std::size_t i = 0; i < segments; ++i) body += ogg[at + 27 + i];
    const std::size_t size = 27 + segments + body;
    // A page that runs past the buffer ends the walk untouched.
    if (at + size > ogg.size()) break;
    for (int i = 0; i < 4; ++i) ogg[at + 14 + std::size_t(i)] = std::uint8_t(kSerial >> (8 * i));
    // The checksum covers the whole page with its own field taken as zero, so the field is cleared
    // first, after the new serial number is in place.
    std::memset(&ogg[at + 22], 0, 4);
    const std::uint32_t crc = OggCrc(&ogg[at], size);
    for (int i = 0; i < 4; ++i) ogg[at + 22 + std::size_t(i)] = std::uint8_t(crc >> (8 * i));
    at += size;
  }
}

}  // namespace

bool WriteOgg(const Signal& signal, const std::filesystem::path& file, double quality, std::string& error) {
  SF_VIRTUAL_IO io{&Length, &Seek, &Read, &Write, &Tell};
  Memory memory;
  SF_INFO info{};
  info.samplerate = kRate;
  info.channels = signal.channels;
  info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
  SNDFILE* sf = sf_open_virtual(&io, SFM_WRITE, &info, &memory);
  if (!sf) {
    error = sf_strerror(nullptr);
    return false;
  }
  // The quality has to be set before the first samples are written.
  sf_command(sf, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
  // Counts frames, not single floats: a stereo frame is two samples.
  sf_writef_float(sf, signal.samples.data(), sf_count_t(signal.Frames()));
  // Closing makes the encoder write out its last pages, so `memory.bytes` is complete only from
  // here on.
  sf_close(sf);
  FixSerialNumber(memory.bytes);
  // The bytes go to a neighbouring ".tmp" file that is then renamed over the target, so a failed
  // write leaves an earlier clip as it was. The inner block closes the stream before the rename.
  std::filesystem::path temp = file;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(memory.bytes.data()), std::streamsize(memory.bytes.size()));
    if (!out) {
      error = "cannot write " + temp.string();
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, file, ec);
  if (ec) error = ec.message();
  return !ec;
}

bool ReadClip(const std::filesystem::path& file, Signal& signal, std::string& error) {
  // libsndfile expects a zeroed info when it opens a file for reading, and fills it in.
  SF_INFO info{};
  SNDFILE* sf = sf_open(file.c_str(), SFM_READ, &info);
  if (!sf) {
    error = file.string() + ": " + sf_strerror(nullptr);
    return false;
  }
  signal.channels = info.channels;
  signal.samples.assign(std::size_t(info.frames) * std::size_t(info.channels), 0.0f);
  const sf_count_t read = sf_readf_float(sf, signal.samples.data(), info.frames);
  sf_close(sf);
  // Keeps only the frames really decoded: 900 of 1000 announced stereo frames leave 1800 floats. A
  // negative count becomes an empty signal.
  signal.samples.resize(std::size_t(std::max<sf_count_t>(read, 0)) * std::size_t(info.channels));
  return true;
}

}  // namespace synth
