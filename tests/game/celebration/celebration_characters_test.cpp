// The celebration characters as the Mixup game loads them: each skeleton with all its parts, a dance of
// at least 8 s whose last pose is its first (so the loop never jumps), drawn mid-dance through the real
// renderer. The picture is kept at <build>/screenshots/celebration_characters.png for a person to look at.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/gfx/png_codec.h"
#include "engine/motion/skeleton_graphic.h"
#include "engine/ui/canvas.h"
#include "tests/support/ui_fixture.h"

namespace {

constexpr std::array<const char*, 4> kCharacters = {"Bear", "Cat", "Bunny", "Robot"};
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

// What a figure in one column of the screen looks like: how much is drawn, how high, and in how many
// separate blobs (a limb that comes loose from the body is a blob of its own).
struct FigureShape {
  int drawn = 0, top = 0, bottom = 1080, pieces = 0;
  bool touchesSide = false;
};

FigureShape MeasureFigure(const std::function<bool(int, int)>& isDrawn, int left, int width) {
  constexpr int kStep = 2, kHeight = 1080;
  const int columns = width / kStep, rows = kHeight / kStep;
  std::vector<int> blob(std::size_t(columns * rows), -1);
  FigureShape f;
  std::vector<int> sizes, stack;
  for (int start = 0; start < columns * rows; ++start) {
    if (blob[std::size_t(start)] != -1) continue;
    if (!isDrawn(left + start % columns * kStep, start / columns * kStep)) {
      blob[std::size_t(start)] = -2;
      continue;
    }
    // Flood fill one blob of drawn cells.
    const int id = int(sizes.size());
    sizes.push_back(0);
    stack = {start};
    blob[std::size_t(start)] = id;
    while (!stack.empty()) {
      const int c = stack.back();
      stack.pop_back();
      const int x = c % columns, y = c / columns;
      ++sizes[std::size_t(id)];
      f.top = std::max(f.top, y * kStep);
      f.bottom = std::min(f.bottom, y * kStep);
      if (x == 0) f.touchesSide = true;
      const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
      for (auto [nx, ny] : next) {
        if (nx < 0 || ny < 0 || nx >= columns || ny >= rows) continue;
        const int n = ny * columns + nx;
        if (blob[std::size_t(n)] != -1) continue;
        const bool drawn = isDrawn(left + nx * kStep, ny * kStep);
        blob[std::size_t(n)] = drawn ? id : -2;
        if (drawn) stack.push_back(n);
      }
    }
  }
  for (int size : sizes) {
    f.drawn += size;
    if (size > 200) ++f.pieces;  // specks of antialiasing do not count
  }
  return f;
}

TEST_F(CelebrationCharactersScene, EachDancesInPlaceInOnePiece) {
  // Side by side, feet on one line, at the smallest scale the celebration shows them (a tall screen).
  constexpr float kFloor = 200, kSpacing = 480, kScale = 0.75f;
  for (std::size_t i = 0; i < kCharacters.size(); ++i) {
    engine::SceneObject& o = canvas.CreateChild(kCharacters[i]);
    o.Rect().anchorMin = o.Rect().anchorMax = {0, 0};
    o.Rect().anchoredPosition = {kSpacing / 2 + kSpacing * float(i), kFloor};
    o.Rect().localScale = {kScale, kScale, 1};
    auto& skeleton = o.AddComponent<engine::SkeletonGraphic>();
    skeleton.skeletonDataPath = SkeletonPath(kCharacters[i]);
    ASSERT_NE(skeleton.AnimationState().SetAnimation(0, "dance", true), nullptr) << kCharacters[i];
  }
  const engine::Color32 background = engine::ToColor32(ui.clearColor);
  auto isDrawn = [&](int x, int y) {
    const engine::Color32 c = Pixel(x, y);
    return std::abs(c.r - background.r) > 3 || std::abs(c.g - background.g) > 3 || std::abs(c.b - background.b) > 3;
  };

  // Between the beats through the whole dance, where hops are highest and limbs reach furthest.
  RunFor(0.25, 0.125);
  for (int beat = 0; beat < 16; ++beat, RunFor(0.5, 0.125)) {
    Capture();
    if (beat == 5) {
      const auto file =
          std::filesystem::path(PLAYROOM_RES_DIR).parent_path() / "screenshots" / "celebration_characters.png";
      ASSERT_TRUE(ui.SaveScreenshot(file));
    }
    for (std::size_t i = 0; i < kCharacters.size(); ++i) {
      SCOPED_TRACE(std::string(kCharacters[i]) + " at " + std::to_string(0.25 + 0.5 * beat) + " s");
      const int left = int(kSpacing * float(i));
      const FigureShape f = MeasureFigure(isDrawn, left, int(kSpacing));
      EXPECT_EQ(f.pieces, 1) << "a part comes loose from the figure";
      EXPECT_GT(f.drawn, int(20000 * kScale * kScale)) << "a big friendly figure, not a speck";
      EXPECT_GE(f.bottom, int(kFloor) - 30) << "the figure's feet sink below its floor";
      EXPECT_GT(f.top - f.bottom, int(400 * kScale)) << "too small for a celebration";
      EXPECT_LT(f.top, 1050) << "too tall for the screen";
      EXPECT_FALSE(f.touchesSide) << "reaches past its side";
    }
    if (HasFailure()) break;
  }
}

}  // namespace
