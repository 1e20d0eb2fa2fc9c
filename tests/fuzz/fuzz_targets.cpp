/*
 * Feeds raw bytes to each loader of outside data and lists these functions by name in one table.
 * Loaders that take a parsed document go through WithJson, the controller and skeleton parsers get
 * the text itself, the PNG decoder gets a span, and the preferences are read from a file written
 * first. Results are thrown away, as only the way a loader fails matters. The JSON library's
 * exceptions count as a normal refusal where they are caught; other exceptions reach the caller.
 */
#include "tests/fuzz/fuzz_targets.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>

#include "engine/gfx/png_codec.h"
#include "engine/motion/animation_clip.h"
#include "engine/motion/animator_controller.h"
#include "engine/motion/skeleton_data.h"
#include "engine/platform/prefs.h"
#include "game/content/mixup_board_template.h"
#include "game/content/so_level.h"
#include "game/localization/so_language.h"
#include "tests/support/temp_data_dir.h"

namespace fuzz_targets {
namespace {

// The view borrows the caller's bytes and carries their length, so zero bytes inside the input do
// not cut it short.
std::string_view FuzzText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The authored-JSON loaders take a parsed document; text that is no JSON never reaches them.
template <class F>
void WithJson(const std::uint8_t* data, std::size_t size, F use) {
  // With exceptions off, a syntax error gives a discarded value instead of a throw. Valid JSON of
  // an unexpected kind, such as a bare 7, still reaches the loader.
  nlohmann::json doc = nlohmann::json::parse(FuzzText(data, size), nullptr, /*allow_exceptions=*/false);
  if (!doc.is_discarded()) use(doc);
}

void FuzzPrefs(const std::uint8_t* data, std::size_t size) {
  testing_support::TempDataDir dir;
  // The stream is a temporary, so the file is closed at the end of this statement, before Prefs is
  // asked for anything.
  std::ofstream(dir.Path() / "prefs.json", std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                                   std::streamsize(size));
  (void)engine::Prefs::GetInt("level_Jigsaw");
  (void)engine::Prefs::GetString("SavedLanguage");
  // This write lands on whatever was loaded from the input, and the read after Reload runs on the
  // state that leaves.
  engine::Prefs::SetInt("written", 1);
  engine::Prefs::Reload();
  (void)engine::Prefs::GetFloat("PlanetKeys");
}

void FuzzPng(const std::uint8_t* data, std::size_t size) {
  (void)engine::PngCodec::Decode(std::span<const unsigned char>(data, size), "fuzz input");
}

void FuzzClip(const std::uint8_t* data, std::size_t size) {
  WithJson(data, size, [](const nlohmann::json& doc) {
    try {
      (void)engine::AnimationClip::Parse(doc, "fuzz");
    } catch (const nlohmann::json::exception&) {
      // The asset loaders catch these and leave the asset out; only crashes and UB count here.
    }
  });
}

void FuzzController(const std::uint8_t* data, std::size_t size) {
  // Here the parser gets the text unchecked, so syntax errors arise inside it and are caught along
  // with wrong types.
  try {
    (void)engine::AnimatorController::Parse(FuzzText(data, size), "fuzz");
  } catch (const nlohmann::json::exception&) {
  }
}

void FuzzSkeleton(const std::uint8_t* data, std::size_t size) {
  try {
    (void)engine::SkeletonData::Parse(FuzzText(data, size), "fuzz");
  } catch (const nlohmann::json::exception&) {
  }
}

void FuzzLevel(const std::uint8_t* data, std::size_t size) {
  WithJson(data, size, [](const nlohmann::json& doc) {
    try {
      (void)content::SOLevel::FromJson(doc, "1", "JigsawLevels/1");
    } catch (const nlohmann::json::exception&) {
    }
  });
}

void FuzzTemplate(const std::uint8_t* data, std::size_t size) {
  WithJson(data, size, [](const nlohmann::json& doc) {
    try {
      (void)content::MixupBoardTemplate::FromJson(doc, "fuzz");
    } catch (const nlohmann::json::exception&) {
    }
  });
}

void FuzzLanguage(const std::uint8_t* data, std::size_t size) {
  WithJson(data, size, [](const nlohmann::json& doc) {
    try {
      (void)localization::SOLanguage::FromJson(doc, "Languages/fuzz");
    } catch (const nlohmann::json::exception&) {
    }
  });
}

}  // namespace

const std::vector<Target>& All() {
  // Built on the first call and kept for the rest of the program, so the returned reference stays
  // valid. A new entry also needs at least one saved input in a folder of its name, or the replay
  // test fails.
  static const std::vector<Target> targets{
      {"prefs", FuzzPrefs},       {"png", FuzzPng},     {"clip", FuzzClip},         {"controller", FuzzController},
      {"skeleton", FuzzSkeleton}, {"level", FuzzLevel}, {"template", FuzzTemplate}, {"language", FuzzLanguage}};
  return targets;
}

}  // namespace fuzz_targets
