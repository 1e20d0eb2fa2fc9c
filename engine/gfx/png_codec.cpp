#include "engine/gfx/png_codec.h"

#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <vector>

#include "engine/core/file_reader.h"
#include "engine/core/log.h"
#include "engine/gfx/sprite.h"
#include "engine/platform/resources.h"

namespace engine {
namespace {

std::shared_ptr<Texture> FinishRead(png_image& image, std::string_view what) {
  image.format = PNG_FORMAT_RGBA;
  if (image.width == 0 || image.height == 0 || image.width > 16384 || image.height > 16384) {
    Log::Error("PNG {} has an unusable size {}x{}", what, image.width, image.height);
    png_image_free(&image);
    return nullptr;
  }
  auto texture = std::make_shared<Texture>(int(image.width), int(image.height));
  // A negative stride stores PNG's top row last: textures are bottom-up.
  png_int_32 stride = -png_int_32(PNG_IMAGE_ROW_STRIDE(image));
  if (!png_image_finish_read(&image, nullptr, texture->Pixels().data(), stride, nullptr)) {
    Log::Error("PNG {} does not decode: {}", what, image.message);
    png_image_free(&image);
    return nullptr;
  }
  texture->Apply();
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
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (bytes.empty() || !png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    Log::Error("PNG {} does not decode: {}", what, bytes.empty() ? "empty" : image.message);
    png_image_free(&image);
    return nullptr;
  }
  return FinishRead(image, what);
}

bool PngCodec::Save(const Texture& texture, const std::filesystem::path& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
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

bool PngCodec::SaveAtomically(const Texture& texture, const std::filesystem::path& file) {
  std::filesystem::path temp = file;
  temp += ".tmp";
  if (!Save(texture, temp)) return false;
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
  return true;
}

void PngCodec::RegisterResourceLoaders() {
  Resources::RegisterLoader<Texture>({".png"}, [](const std::filesystem::path& f) { return Load(f); });
  Resources::RegisterLoader<Sprite>({".png"}, [](const std::filesystem::path& f) {
    return Sprite::FromTexture(Load(f), f.stem().string());
  });
}

}  // namespace engine
