// BakeContext: what every bake step shares — the picture library, the output tree and renders of the
// drawings that several games use (each drawn once per run, on whichever thread asks first).
// UnitWriter: writes one bake unit's files and remembers them, so stale ones can be removed later.
#pragma once

#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "tools/bake/image.h"
#include "tools/bake/svg_drawing.h"

namespace bake {

class BakeContext {
 public:
  BakeContext(std::filesystem::path pictures, std::filesystem::path out);

  /// The drawing `name`, read once; null when it cannot be read (see DrawingError).
  const SvgDrawing* Drawing(const std::string& name);
  std::string DrawingError(const std::string& name);
  /// The drawing as drawn, `size` pixels square, cached for the run; nothing when it does not render.
  std::shared_ptr<const Image> FullColour(const std::string& name, int size, std::string& error);

  const std::filesystem::path& Out() const { return out_; }
  const std::filesystem::path& Pictures() const { return pictures_; }

 private:
  struct DrawingSlot {
    std::optional<SvgDrawing> drawing;
    std::string error;
  };
  std::filesystem::path pictures_, out_;
  std::mutex mutex_;
  std::map<std::string, std::shared_ptr<DrawingSlot>> drawings_;
  std::map<std::pair<std::string, int>, std::shared_future<std::pair<std::shared_ptr<const Image>, std::string>>>
      renders_;
};

class UnitWriter {
 public:
  explicit UnitWriter(const std::filesystem::path& out) : out_(out) {}

  /// Writes `image` at resource path `path` (".png" is added).
  void Png(const std::string& path, const Image& image);
  /// Writes `doc` at resource path `path` (".json" is added), only if its text changed.
  void Json(const std::string& path, const nlohmann::json& doc);
  /// Marks the unit failed with a message; it is retried on the next bake.
  void Fail(std::string message);

  bool Failed() const { return !error_.empty(); }
  /// Whether any file was written (Json skips unchanged ones).
  bool Wrote() const { return wrote_; }
  const std::string& Error() const { return error_; }
  const std::vector<std::string>& Outputs() const { return outputs_; }

 private:
  std::filesystem::path out_;
  std::vector<std::string> outputs_;
  std::string error_;
  bool wrote_ = false;
};

/// "#rrggbbaa", the colour form of the baked records.
std::string HexColor(engine::Color32 c);

}  // namespace bake
