// The celebration characters as the Mixup game loads them: each skeleton with all its parts, a dance of
// at least 8 s whose last pose is its first (so the loop never jumps), drawn mid-dance through the real
// renderer. The picture is kept at <build>/screenshots/celebration_characters.png for a person to look at.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/gfx/png_codec.h"
#include "engine/motion/skeleton_graphic.h"
#include "engine/ui/canvas.h"
#include "tests/support/ui_fixture.h"

namespace {

constexpr std::array<const char*, 3> kCharacters = {"Bear", "Cat", "Bunny"};
constexpr float kMinDance = 8;

std::string SkeletonPath(const char* name) { return std::string("Animations/Characters/") + name; }

// The dance's pose at `time` (held at the end: the track does not loop).
std::vector<engine::SkeletonAnimationState::BonePose> PoseAt(const std::shared_ptr<const engine::SkeletonData>& data,
                                                             float time) {
  engine::SkeletonAnimationState state;
  state.SetData(data);
  state.SetAnimation(0, "dance", false)->trackTime = time;
  std::vector<engine::SkeletonAnimationState::BonePose> pose;
  state.Apply(pose);
  return pose;
}

// The largest change of any bone channel between two poses (degrees, units, scale and colour in 1/100).
float PoseDistance(const std::vector<engine::SkeletonAnimationState::BonePose>& a,
                   const std::vector<engine::SkeletonAnimationState::BonePose>& b) {
  float d = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    d = std::max({d, std::fabs(a[i].rotation - b[i].rotation), std::fabs(a[i].position.x - b[i].position.x),
                  std::fabs(a[i].position.y - b[i].position.y), 100 * std::fabs(a[i].scale.x - b[i].scale.x),
                  100 * std::fabs(a[i].scale.y - b[i].scale.y), 100 * std::fabs(a[i].color.a - b[i].color.a)});
  }
  return d;
}

class CelebrationCharactersTest : public testing_support::EngineFixture {
 protected:
  CelebrationCharactersTest() { engine::PngCodec::RegisterResourceLoaders(); }
};

TEST_F(CelebrationCharactersTest, EachHasItsPartsAndALongDanceThatLoopsWithoutAJump) {
  for (const char* name : kCharacters) {
    SCOPED_TRACE(name);
    auto data = engine::SkeletonData::Load(SkeletonPath(name));
    ASSERT_NE(data, nullptr);
    for (const auto& bone : data->bones)
      if (!bone.spritePath.empty()) {
        EXPECT_NE(bone.sprite, nullptr) << bone.name << ": " << bone.spritePath << " is not baked";
      }
    const auto* dance = data->FindAnimation("dance");
    ASSERT_NE(dance, nullptr);
    EXPECT_GE(dance->duration, kMinDance);
    EXPECT_GE(dance->bones.size(), 4u) << "a dance moves most of the body";

    const float d = dance->duration, frame = 1 / 60.0f;
    EXPECT_LT(PoseDistance(PoseAt(data, 0), PoseAt(data, d)), 1e-3f) << "the last pose is not the first";
    // Across the seam the figure moves no more than between any two frames of a calm dance.
    EXPECT_LT(PoseDistance(PoseAt(data, d - frame), PoseAt(data, frame)), 3.0f) << "the loop jumps at its seam";
    EXPECT_GT(PoseDistance(PoseAt(data, 0), PoseAt(data, d / 2 + 0.25f)), 10.0f) << "the dance hardly moves";
  }
}

class CelebrationCharactersScene : public testing_support::UiFixture {
 protected:
  CelebrationCharactersScene() : canvas(scene.CreateObject("Canvas")) {
    engine::PngCodec::RegisterResourceLoaders();
    canvas.AddComponent<engine::Canvas>();
    ui.clearColor = {0.99f, 0.93f, 0.85f, 1};  // the peach of the game backgrounds
  }
  engine::SceneObject& canvas;
};

TEST_F(CelebrationCharactersScene, EachDancesInPlaceOnItsOwnFeet) {
  // Side by side, feet on one line, as the celebration shows one of them at scale 1.
  constexpr float kFloor = 200, kSpacing = 600;
  for (std::size_t i = 0; i < kCharacters.size(); ++i) {
    engine::SceneObject& o = canvas.CreateChild(kCharacters[i]);
    o.Rect().anchorMin = o.Rect().anchorMax = {0, 0};
    o.Rect().anchoredPosition = {360 + kSpacing * float(i), kFloor};
    auto& skeleton = o.AddComponent<engine::SkeletonGraphic>();
    skeleton.skeletonDataPath = SkeletonPath(kCharacters[i]);
    ASSERT_NE(skeleton.AnimationState().SetAnimation(0, "dance", true), nullptr) << kCharacters[i];
  }
  RunFor(2.75, 0.125);  // mid-dance, between two beats
  Capture();
  const auto file =
      std::filesystem::path(PLAYROOM_RES_DIR).parent_path() / "screenshots" / "celebration_characters.png";
  ASSERT_TRUE(ui.SaveScreenshot(file));

  // Each figure fills a good part of its own column and stays inside it, clear of the floor's shadow line.
  const engine::Color32 background = engine::ToColor32(ui.clearColor);
  for (std::size_t i = 0; i < kCharacters.size(); ++i) {
    const int left = int(360 + kSpacing * float(i) - kSpacing / 2), right = left + int(kSpacing);
    int drawn = 0, top = 0, bottom = 1080;
    for (int y = 0; y < 1080; y += 2)
      for (int x = left; x < right; x += 2)
        if (!testing_support::Near(Pixel(x, y), background, 3)) {
          ++drawn;
          top = std::max(top, y);
          bottom = std::min(bottom, y);
        }
    SCOPED_TRACE(kCharacters[i]);
    EXPECT_GT(drawn, 20000) << "a big friendly figure, not a speck";
    EXPECT_GE(bottom, int(kFloor) - 40) << "the figure's feet sink below its floor";
    EXPECT_GT(top - bottom, 400) << "too small for a celebration";
    EXPECT_LT(top, 1050) << "too tall for the screen";
    for (int y = 0; y < 1080; y += 4) {
      EXPECT_TRUE(testing_support::Near(Pixel(left + 1, y), background, 3)) << "reaches past its left side at y " << y;
      if (HasFailure()) break;
    }
  }
}

}  // namespace
