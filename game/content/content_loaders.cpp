/*
 * Connects the resource system to the content types that are stored as JSON. Each registered
 * loader reads its file through ReadJson and hands the document to the type's FromJson, so a file
 * that cannot be read ends as a null resource and one log line. PNG loaders are registered in the
 * same step.
 */
#include "game/content/content_loaders.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.h"
#include "engine/gfx/png_codec.h"
#include "engine/platform/resources.h"
#include "game/content/mixup_board_template.h"
#include "game/content/painting_puzzle_template.h"
#include "game/content/so_level.h"

namespace content {
namespace {

std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  // With exceptions off, bad syntax gives a discarded value instead of a throw. A file that did
  // not open leaves the text empty, which is discarded too.
  nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (!in || doc.is_discarded()) {
    engine::Log::Error("content: {} is not readable JSON", file.string());
    return std::nullopt;
  }
  return doc;
}

// The resource path of `file`: relative to the resource root, without the extension.
std::string ResourcePathOf(const std::filesystem::path& file) {
  // Under the root, "Levels/3.json" becomes "Levels/3", with forward slashes on every platform.
  std::filesystem::path rel = file.lexically_relative(engine::Resources::Root());
  rel.replace_extension();
  return rel.generic_string();
}

}  // namespace

void ContentLoaders::Register() {
  // The static's initializer runs on the first call only, and concurrent first callers wait for it
  // to finish.
  static const bool registered = [] {
    engine::PngCodec::RegisterResourceLoaders();
    // The JSON types share one extension, so the type argument tells their loaders apart.
    engine::Resources::RegisterLoader<SOLevel>({".json"}, [](const std::filesystem::path& file) {
      auto doc = ReadJson(file);
      return doc ? SOLevel::FromJson(*doc, file.stem().string(), ResourcePathOf(file)) : nullptr;
    });
    engine::Resources::RegisterLoader<MixupBoardTemplate>({".json"}, [](const std::filesystem::path& file) {
      auto doc = ReadJson(file);
      return doc ? MixupBoardTemplate::FromJson(*doc, file.string()) : nullptr;
    });
    engine::Resources::RegisterLoader<PaintingPuzzleTemplate>({".json"}, [](const std::filesystem::path& file) {
      auto doc = ReadJson(file);
      return doc ? PaintingPuzzleTemplate::FromJson(*doc, file.string()) : nullptr;
    });
    return true;
  }();
  (void)registered;
}

}  // namespace content
