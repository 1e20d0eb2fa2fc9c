#include "engine/gfx/png_codec.h"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/file_reader.h"
#include "engine/core/log.h"
#include "engine/core/tasks.h"
#include "engine/gfx/sprite.h"
#include "engine/platform/resources.h"

namespace engine {
namespace {

constexpr png_uint_32 kMaxPngSide = 16384;
// What SaveAtomically adds to a file's name while it writes it.
constexpr std::string_view kPngTempSuffix = ".tmp";

// Reads the header; false (with a log line, the image freed) when the bytes are no usable picture.
bool BeginPngRead(png_image& image, std::span<const unsigned char> bytes, std::string_view what) {
  image = {};
  image.version = PNG_IMAGE_VERSION;
  if (bytes.empty() || !png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    Log::Error("PNG {} does not decode: {}", what, bytes.empty() ? "empty" : image.message);
    png_image_free(&image);
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  if (image.width == 0 || image.height == 0 || image.width > kMaxPngSide || image.height > kMaxPngSide) {
    Log::Error("PNG {} has an unusable size {}x{}", what, image.width, image.height);
    png_image_free(&image);
    return false;
  }
  return true;
}

// Decodes a begun image into bottom-up rows; false (with a log line) when the body is damaged.
bool FinishPngRead(png_image& image, Color32* into, std::string_view what) {
  // A negative stride stores PNG's top row last: textures are bottom-up.
  png_int_32 stride = -png_int_32(PNG_IMAGE_ROW_STRIDE(image));
  if (!png_image_finish_read(&image, nullptr, into, stride, nullptr)) {
    Log::Error("PNG {} does not decode: {}", what, image.message);
    png_image_free(&image);
    return false;
  }
  return true;
}

// The pixels of a PNG of a known size; empty when it does not decode or has another size. Any thread.
std::vector<Color32> DecodePngPixels(std::span<const unsigned char> bytes, int width, int height,
                                     std::string_view what) {
  png_image image;
  if (!BeginPngRead(image, bytes, what)) return {};
  if (int(image.width) != width || int(image.height) != height) {
    Log::Error("PNG {} is {}x{} now, not {}x{}", what, image.width, image.height, width, height);
    png_image_free(&image);
    return {};
  }
  std::vector<Color32> pixels(std::size_t(width) * std::size_t(height));
  if (!FinishPngRead(image, pixels.data(), what)) return {};
  return pixels;
}

std::vector<Color32> ReadPngPixels(const std::filesystem::path& file, int width, int height) {
  std::optional<std::vector<unsigned char>> bytes = FileReader::ReadAll(file);
  if (!bytes) {
    Log::Error("PNG {} cannot be opened", file.string());
    return {};
  }
  return DecodePngPixels(*bytes, width, height, file.string());
}

// A picture's rows from the top, read with libpng's row by row interface, so a device can upload a large
// picture a band at a time. Only for the plain case the whole-picture decode reads as a copy (8-bit RGBA,
// not interlaced, no gamma of its own): anything else opens as null and takes the whole decode.
class PngRows : public Texture::RowReader {
 public:
  static std::unique_ptr<PngRows> Open(const std::filesystem::path& file, int width, int height) {
    std::optional<std::vector<unsigned char>> bytes = FileReader::ReadAll(file);
    if (!bytes) {
      Log::Error("PNG {} cannot be opened", file.string());
      return nullptr;
    }
    auto rows = std::unique_ptr<PngRows>(new PngRows(file.string(), std::move(*bytes)));
    if (!rows->Begin(width, height)) return nullptr;
    return rows;
  }
  ~PngRows() override { png_destroy_read_struct(&png_, &info_, nullptr); }
  PngRows(const PngRows&) = delete;
  PngRows& operator=(const PngRows&) = delete;

  bool Read(std::span<Color32> rows) override {
    if (failed_ || width_ <= 0) return false;
    const std::size_t count = rows.size() / std::size_t(width_);
    if (count > std::size_t(height_ - done_) || !ReadRowsInto(rows.data(), int(count))) {
      if (!failed_) Log::Error("PNG {} does not decode: it has no more rows", what_);
      failed_ = true;
      return false;
    }
    done_ += int(count);
    return true;
  }

 private:
  PngRows(std::string what, std::vector<unsigned char> bytes) : what_(std::move(what)), bytes_(std::move(bytes)) {}

  static void OnError(png_structp png, png_const_charp message) {
    auto* self = static_cast<PngRows*>(png_get_error_ptr(png));
    Log::Error("PNG {} does not decode: {}", self->what_, message);
    self->failed_ = true;
    png_longjmp(png, 1);
  }
  static void OnWarning(png_structp, png_const_charp) {}
  static void OnRead(png_structp png, png_bytep into, png_size_t length) {
    auto* self = static_cast<PngRows*>(png_get_io_ptr(png));
    if (length > self->bytes_.size() - self->at_) png_error(png, "the file ends early");
    std::memcpy(into, self->bytes_.data() + self->at_, length);
    self->at_ += length;
  }

  bool Begin(int width, int height) {
    png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, OnError, OnWarning);
    if (!png_) return false;
    info_ = png_create_info_struct(png_);
    if (!info_) return false;
    return ReadHeader(width, height);
  }
  // No C++ object lives in the frames libpng may jump out of.
  bool ReadHeader(int width, int height) {
    if (setjmp(png_jmpbuf(png_))) return false;
    png_set_read_fn(png_, this, OnRead);
    png_read_info(png_, info_);
    const bool plain = png_get_image_width(png_, info_) == png_uint_32(width) &&
                       png_get_image_height(png_, info_) == png_uint_32(height) &&
                       png_get_bit_depth(png_, info_) == 8 && png_get_color_type(png_, info_) == PNG_COLOR_TYPE_RGBA &&
                       png_get_interlace_type(png_, info_) == PNG_INTERLACE_NONE &&
                       !png_get_valid(png_, info_, PNG_INFO_iCCP) && SrgbGamma();
    width_ = width;
    height_ = height;
    return plain;
  }
  // A file's gamma other than sRGB's (which an sRGB chunk implies) is converted by the whole decode.
  bool SrgbGamma() const {
    png_fixed_point gamma = 0;
    if (!png_get_gAMA_fixed(png_, info_, &gamma)) return true;
    constexpr png_fixed_point kSrgbFileGamma = 45455;  // 1 / 2.2, as the file states it
    return std::abs(gamma - kSrgbFileGamma) <= 500;
  }
  bool ReadRowsInto(Color32* into, int count) {
    if (setjmp(png_jmpbuf(png_))) return false;
    for (int i = 0; i < count; ++i) png_read_row(png_, reinterpret_cast<png_bytep>(into + std::size_t(i) * width_), nullptr);
    return true;
  }

  std::string what_;
  std::vector<unsigned char> bytes_;
  std::size_t at_ = 0;
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
  int width_ = 0, height_ = 0, done_ = 0;
  bool failed_ = false;
};

// Held decodes of pictures this large are not made at all: the device uploads them from their file a
// band at a time (Texture::ReadRows), so the whole pixels never sit beside the device's copy.
constexpr std::int64_t kRowUploadPixels = 1 << 20;

// One picture being decoded off the main thread. Whoever comes first decodes it — the worker, or a
// main-thread reader that cannot wait (the job may not have started) — and a reader that finds the
// worker at it waits for it. Once taken, later readers decode the file again.
class PngPendingDecode {
 public:
  PngPendingDecode(std::filesystem::path file, std::vector<unsigned char> bytes, int width, int height)
      : file_(std::move(file)), bytes_(std::move(bytes)), width_(width), height_(height) {}

  // Worker: decodes unless a reader got there first.
  void Work() {
    {
      std::lock_guard lock(mutex_);
      if (stage_ != Stage::Waiting) return;
      stage_ = Stage::Decoding;
    }
    std::vector<Color32> pixels = DecodePngPixels(bytes_, width_, height_, file_.string());
    std::lock_guard lock(mutex_);
    pixels_ = std::move(pixels);
    std::vector<unsigned char>().swap(bytes_);
    stage_ = Stage::Decoded;
    done_.notify_all();
  }

  // Main thread: the pixels, decoded by whoever was first.
  std::vector<Color32> Take() {
    std::unique_lock lock(mutex_);
    if (stage_ == Stage::Waiting) {
      stage_ = Stage::Decoding;
      lock.unlock();
      std::vector<Color32> pixels = DecodePngPixels(bytes_, width_, height_, file_.string());
      lock.lock();
      std::vector<unsigned char>().swap(bytes_);
      stage_ = Stage::Taken;
      done_.notify_all();
      return pixels;
    }
    done_.wait(lock, [this] { return stage_ != Stage::Decoding; });
    if (stage_ == Stage::Decoded) {
      stage_ = Stage::Taken;
      return std::move(pixels_);
    }
    lock.unlock();
    return ReadPngPixels(file_, width_, height_);
  }

  bool Finished() {
    std::lock_guard lock(mutex_);
    return stage_ == Stage::Decoded || stage_ == Stage::Taken;
  }
  bool Decoded() {
    std::lock_guard lock(mutex_);
    return stage_ == Stage::Decoded;
  }

 private:
  enum class Stage { Waiting, Decoding, Decoded, Taken };
  const std::filesystem::path file_;
  std::vector<unsigned char> bytes_;
  const int width_, height_;
  std::mutex mutex_;
  std::condition_variable done_;
  Stage stage_ = Stage::Waiting;
  std::vector<Color32> pixels_;
};

struct PngWorkerDecodes {
  PngCodec::AssetDecode mode = PngCodec::AssetDecode::Now;
  std::vector<std::shared_ptr<PngPendingDecode>> pending;  // main thread only
  std::vector<std::function<void()>> held;                 // jobs waiting for ReleaseHeldDecodes
};
PngWorkerDecodes& WorkerDecodes() {
  static PngWorkerDecodes state;
  return state;
}

std::shared_ptr<Texture> LoadOnWorker(const std::filesystem::path& file, std::vector<unsigned char> bytes,
                                      int width, int height, bool held) {
  if (held && std::int64_t(width) * height >= kRowUploadPixels) {
    auto texture = std::make_shared<Texture>(
        width, height, std::make_shared<const Texture::PixelSource>([file](int w, int h) { return ReadPngPixels(file, w, h); }));
    texture->SetRowSource(std::make_shared<const Texture::RowSource>(
        [file, width, height]() -> std::unique_ptr<Texture::RowReader> { return PngRows::Open(file, width, height); }));
    texture->name = file.stem().string();
    return texture;
  }
  auto pending = std::make_shared<PngPendingDecode>(file, std::move(bytes), width, height);
  auto source = std::make_shared<const Texture::PixelSource>([pending](int, int) { return pending->Take(); });
  auto texture = std::make_shared<Texture>(width, height, std::move(source));
  texture->name = file.stem().string();
  Tasks& tasks = Engine::Current().GetTasks();
  WorkerDecodes().pending.push_back(pending);
  std::weak_ptr<Texture> weak = texture;
  std::function<void()> job = [&tasks, pending, weak] {
    pending->Work();
    tasks.PostToMain([pending, weak] {
      // Handed over in the frame the worker finished, unless a reader has taken them already.
      if (auto t = weak.lock(); t && !t->HasPixels() && pending->Decoded()) t->AdoptPixels(pending->Take());
    });
  };
  if (held) WorkerDecodes().held.push_back(std::move(job));
  else tasks.Executor().Post(std::move(job));
  return texture;
}

}  // namespace

std::shared_ptr<Texture> PngCodec::Load(const std::filesystem::path& file) {
  std::optional<std::vector<unsigned char>> bytes = FileReader::ReadAll(file);
  if (!bytes) {
    Log::Error("PNG {} cannot be opened", file.string());
    return nullptr;
  }
  auto t = Decode(*bytes, file.string());
  if (t) t->name = file.stem().string();
  return t;
}

std::shared_ptr<Texture> PngCodec::Decode(std::span<const unsigned char> bytes, std::string_view what) {
  png_image image;
  if (!BeginPngRead(image, bytes, what)) return nullptr;
  auto texture = std::make_shared<Texture>(int(image.width), int(image.height));
  if (!FinishPngRead(image, texture->Pixels().data(), what)) return nullptr;
  texture->Apply();
  return texture;
}

std::shared_ptr<Texture> PngCodec::LoadAsset(const std::filesystem::path& file) {
  std::optional<std::vector<unsigned char>> bytes = FileReader::ReadAll(file);
  if (!bytes) {
    Log::Error("PNG {} cannot be opened", file.string());
    return nullptr;
  }
  png_image header;
  if (!BeginPngRead(header, *bytes, file.string())) return nullptr;
  const int width = int(header.width), height = int(header.height);
  const PngCodec::AssetDecode mode = WorkerDecodes().mode;
  const bool onWorkers = mode == AssetDecode::OnWorkers || mode == AssetDecode::OnWorkersWhenReleased;
  if (onWorkers && Engine::Exists() && Engine::Current().GetTasks().HasExecutor()) {
    png_image_free(&header);
    return LoadOnWorker(file, std::move(*bytes), width, height, mode == AssetDecode::OnWorkersWhenReleased);
  }
  // The source reads the file again for a reader after the pixels were given up (or before the first read).
  auto source = std::make_shared<const Texture::PixelSource>(
      [file](int w, int h) { return ReadPngPixels(file, w, h); });
  auto texture = std::make_shared<Texture>(width, height, std::move(source));
  texture->name = file.stem().string();
  if (mode == AssetDecode::WhenRead) {
    png_image_free(&header);
    return texture;
  }
  std::vector<Color32> pixels(std::size_t(width) * std::size_t(height));
  if (!FinishPngRead(header, pixels.data(), file.string())) return nullptr;
  texture->AdoptPixels(std::move(pixels));
  return texture;
}

bool PngCodec::Save(const Texture& texture, const std::filesystem::path& file, Packing packing) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (packing == Packing::Fast) image.flags |= PNG_IMAGE_FLAG_FAST;
  image.width = png_uint_32(texture.Width());
  image.height = png_uint_32(texture.Height());
  image.format = PNG_FORMAT_RGBA;
  png_int_32 stride = -png_int_32(PNG_IMAGE_ROW_STRIDE(image));
  if (!png_image_write_to_file(&image, file.c_str(), 0, texture.Pixels().data(), stride, nullptr)) {
    Log::Error("PNG {} cannot be written: {}", file.string(), image.message);
    return false;
  }
  return true;
}

bool PngCodec::SaveAtomically(const Texture& texture, const std::filesystem::path& file, FolderFlush flush,
                              Packing packing) {
  std::filesystem::path temp = file;
  temp += kPngTempSuffix;
  if (!Save(texture, temp, packing)) return false;
  if (FILE* f = std::fopen(temp.c_str(), "rb")) {
    ::fsync(fileno(f));
    std::fclose(f);
  }
  std::error_code ec;
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    Log::Error("PNG {} cannot be put in place: {}", file.string(), ec.message());
    std::filesystem::remove(temp, ec);
    return false;
  }
  if (flush == FolderFlush::No) return true;
  // The rename lives in the folder's own entry: until that reaches the disk, a power cut may undo it.
  // A file system that cannot flush a folder (EINVAL) has nothing more to offer.
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0 || (::fsync(dir) != 0 && errno != EINVAL))
    Log::Error("PNG {}: its folder cannot be flushed to disk ({}); the picture is in place", file.string(),
               std::strerror(errno));
  if (dir >= 0) ::close(dir);
  return true;
}

int PngCodec::RemoveUnfinishedSaves(const std::filesystem::path& folder) {
  const std::string suffix = ".png" + std::string(kPngTempSuffix);
  int removed = 0;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code typeError;
    if (name.size() <= suffix.size() || !name.ends_with(suffix) || !it->is_regular_file(typeError)) continue;
    std::error_code removeError;
    if (std::filesystem::remove(it->path(), removeError)) {
      Log::Info("Removed {}, a picture whose saving was cut off", it->path().string());
      ++removed;
    } else if (removeError) {
      Log::Error("{}, a picture whose saving was cut off, cannot be removed: {}", it->path().string(),
                 removeError.message());
    }
  }
  return removed;
}

void PngCodec::RegisterResourceLoaders() {
  Resources::RegisterLoader<Texture>({".png"}, [](const std::filesystem::path& f) { return LoadAsset(f); });
  Resources::RegisterLoader<Sprite>({".png"}, [](const std::filesystem::path& f) {
    return Sprite::FromTexture(LoadAsset(f), f.stem().string());
  });
}

PngCodec::DecodeScope::DecodeScope(AssetDecode mode) : previous_(WorkerDecodes().mode) { WorkerDecodes().mode = mode; }
PngCodec::DecodeScope::~DecodeScope() { WorkerDecodes().mode = previous_; }

int PngCodec::PendingDecodes() {
  auto& pending = WorkerDecodes().pending;
  std::erase_if(pending, [](const std::shared_ptr<PngPendingDecode>& p) { return p->Finished(); });
  return int(pending.size());
}

void PngCodec::FinishPendingDecodes() {
  // A job the executor dropped (or has not reached, or never got) is decoded here; the pixels wait for
  // their texture.
  for (auto& p : WorkerDecodes().pending) p->Work();
  WorkerDecodes().pending.clear();
  WorkerDecodes().held.clear();
}

void PngCodec::ReleaseHeldDecodes() {
  std::vector<std::function<void()>> jobs = std::exchange(WorkerDecodes().held, {});
  if (jobs.empty()) return;
  if (!Engine::Exists()) return;  // no workers left to run them: a reader decodes its picture itself
  TaskExecutor& workers = Engine::Current().GetTasks().Executor();
  for (auto& job : jobs) workers.Post(std::move(job));
}

}  // namespace engine
