// PNG reading and writing for textures (libpng). A file that does not decode gives null and one log line.
// Pictures read as resources can be decoded on worker threads or when first read (DecodeScope): the
// texture is made at once from the file's header and its pixels follow; a reader that needs them first
// decodes them itself (or waits for the worker already at it). Resource pictures also know how to read
// their pixels again, so a renderer holding its own copy may drop the CPU one (Texture::ReleasePixels).
#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "engine/backend/texture.h"

namespace engine {

class PngCodec {
 public:
  static std::shared_ptr<Texture> Load(const std::filesystem::path& file);
  static std::shared_ptr<Texture> Decode(std::span<const unsigned char> bytes, std::string_view what = "memory");
  /// Like Load, but the texture can give its pixels up and read them again from `file` (an asset that
  /// does not change while the game runs), decoded as the innermost DecodeScope says.
  static std::shared_ptr<Texture> LoadAsset(const std::filesystem::path& file);
  /// How a PNG is packed: Small (libpng picks each row's filter, zlib's default level) or Fast (no
  /// filters, a low level: for files read again and again where they are made; here a fifth larger,
  /// written five times and read four times as fast).
  enum class Packing { Small, Fast };
  /// Writes `texture` as an RGBA PNG; false (with a log line) on failure. Not atomic: see SaveAtomically.
  static bool Save(const Texture& texture, const std::filesystem::path& file, Packing packing = Packing::Small);
  /// Whether SaveAtomically flushes the folder after the rename (files that are made again anyway, like
  /// the bake's, need not pay for it).
  enum class FolderFlush { Yes, No };
  /// Writes "<file>.tmp" in the same folder, flushes it, renames it into place and flushes the folder,
  /// so a crash or a power cut leaves the old file or the new one; false (logged) when the new one could
  /// not be put in place.
  static bool SaveAtomically(const Texture& texture, const std::filesystem::path& file,
                             FolderFlush flush = FolderFlush::Yes, Packing packing = Packing::Small);
  /// Removes the "<name>.png.tmp" files SaveAtomically leaves in `folder` when it is cut off (a killed
  /// process), one log line each; returns how many. Only for a folder no other save is writing to.
  static int RemoveUnfinishedSaves(const std::filesystem::path& folder);
  /// Registers Texture and Sprite loaders for ".png" resources.
  static void RegisterResourceLoaders();

  /// How LoadAsset decodes a picture: at once; on the engine's worker executor (at once when none is
  /// installed, so headless runs stay exactly repeatable); on the workers but only once
  /// ReleaseHeldDecodes is called (a screen needed soon, whose decodes must not compete with the first
  /// frame for the processor); or only when its pixels are first read (the pictures of screens not
  /// shown yet, which then cost no memory until they are drawn).
  enum class AssetDecode { Now, OnWorkers, OnWorkersWhenReleased, WhenRead };
  /// Sets how LoadAsset decodes while it lives (main thread); scopes nest, the innermost wins.
  class DecodeScope {
   public:
    explicit DecodeScope(AssetDecode mode);
    ~DecodeScope();
    DecodeScope(const DecodeScope&) = delete;
    DecodeScope& operator=(const DecodeScope&) = delete;

   private:
    AssetDecode previous_;
  };
  /// Worker decodes not finished yet.
  static int PendingDecodes();
  /// Decodes on this thread whatever no worker has started, and waits for the ones running.
  static void FinishPendingDecodes();
  /// Hands the decodes held back (OnWorkersWhenReleased) to the workers, in the order they were asked for.
  static void ReleaseHeldDecodes();
};

}  // namespace engine
