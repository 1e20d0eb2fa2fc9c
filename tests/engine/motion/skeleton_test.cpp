/*
 * Runs SkeletonGraphic on a small three-bone skeleton and checks the timing of completions, the
 * bone transforms and the meshes built from them. Tests start an animation through AnimationState,
 * let frames advance its track, then read the pose with BoneTransform or PopulateMesh. Completion
 * listeners sit on the animation state rather than on one track, so they go on counting when a new
 * animation replaces the old. Failed lookups and bad data show up as null results and log lines.
 */
#include <gtest/gtest.h>

#include "engine/motion/skeleton_graphic.h"
#include "tests/support/engine_fixture.h"

namespace {

// A body with an arm that swings a quarter turn and back over 4 s, fading its colour on the way.
constexpr const char* kBear = R"({
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "y": 100, "width": 100, "height": 200, "order": 1},
    {"name": "arm", "parent": "body", "x": 50, "y": 50, "width": 80, "height": 20, "pivot": [0, 0.5], "order": 0}
  ],
  "animations": {
    "dance": {"bones": {
      "arm": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 90}, {"time": 4, "value": 0}],
              "color": [{"time": 0, "color": [1, 1, 1, 1]}, {"time": 2, "color": [1, 0, 0, 0.5]}]},
      "body": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 2, "x": 0, "y": 40, "curve": "stepped"},
                             {"time": 4, "x": 0, "y": 0}]}}},
    "wave": {"duration": 1}
  }
})";

class SkeletonTest : public testing_support::EngineFixture {
 protected:
  // The members below are initialised before this body runs, so the graphic already exists when it
  // gets its data.
  SkeletonTest() { skeleton.SetSkeletonData(engine::SkeletonData::Parse(kBear, "Bear")); }
  engine::SceneObject& character = scene.CreateObject("Bear");
  engine::SkeletonGraphic& skeleton = character.AddComponent<engine::SkeletonGraphic>();
};

TEST_F(SkeletonTest, CompletionComesAfterDurationOverTimeScale) {
  int completions = 0;
  skeleton.AnimationState().complete.AddListener([&](const engine::TrackEntry& e) {
    EXPECT_EQ(e.animationName, "dance");
    ++completions;
  });
  ASSERT_NE(skeleton.AnimationState().SetAnimation(0, "dance", false), nullptr);
  // The dance's last key is at 4 s, so at double speed it completes after 2 s: 1.9 s gives a track
  // time of 3.8, and 2.1 s gives 4.2.
  skeleton.AnimationState().timeScale = 2;
  RunFor(1.9, 0.1);
  EXPECT_EQ(completions, 0);
  RunFor(0.2, 0.1);
  EXPECT_EQ(completions, 1);
  RunFor(3, 0.1);
  EXPECT_EQ(completions, 1) << "a track that does not loop completes once";

  auto* entry = skeleton.AnimationState().SetAnimation(0, "dance", true);
  // The time scale of 2 still applies, so 0.5 s moves the track from 3 to 4 and completes the
  // first loop. The next 2.1 s add 4.2 and pass the end at 8 once more.
  entry->trackTime = 3;  // skip ahead, as a player with a skip time does
  RunFor(0.5, 0.1);
  EXPECT_EQ(completions, 2);
  RunFor(2.1, 0.1);
  EXPECT_EQ(completions, 3) << "a looping track completes on every loop";
}

TEST_F(SkeletonTest, PoseFollowsTheBonesAndDrawsOneQuadPerAttachment) {
  skeleton.AnimationState().SetAnimation(0, "dance", false);
  // At 1 s the body is halfway to its key at 2 s and so has moved up by 20, while the arm has just
  // reached 90 degrees.
  RunFor(1, 0.25);
  // The arm's pivot sits at body (0, 100 + 20 translated) + (50, 50); turned 90 degrees, its far end points up.
  engine::Affine arm = skeleton.BoneTransform("arm");
  // The pivot is at (50, 170), and the arm's 80 units now point upwards, which puts the tip at
  // (50, 250).
  engine::Vec2 tip = arm.Apply({80, 0});
  EXPECT_NEAR(tip.x, 50, 1e-3f);
  EXPECT_NEAR(tip.y, 250, 1e-3f);

  std::vector<engine::UiMesh> meshes;
  skeleton.PopulateMesh(meshes);
  // ASSERT protects the indexing below. The arm is listed after the body, but its lower order
  // value puts it first.
  ASSERT_EQ(meshes.size(), 2u) << "root has no picture";
  // The arm is 20 high with its pivot at mid-height, so this corner is (0, -10) before the turn
  // and (10, 0) after it: 50 + 10 = 60.
  EXPECT_NEAR(meshes[0].vertices[0].position.x, 60, 1e-3f) << "the arm (order 0) draws first";
  // One second is halfway to the colour key at 2 s: green goes from 1 to 0 and alpha from 1 to
  // 0.5, giving 0.5 and 0.75.
  EXPECT_NEAR(meshes[0].vertices[0].color.g, 0.5f, 1e-3f);
  EXPECT_NEAR(meshes[0].vertices[0].color.a, 0.75f, 1e-3f);
  EXPECT_EQ(meshes[1].vertices.size(), 4u);
  EXPECT_EQ(meshes[1].indices.size(), 6u);

  RunFor(1.5, 0.25);  // 2.5 s: the stepped key holds the body up
  // Without the stepped curve the body would already be sinking: a quarter of the way from 40 to 0
  // gives 130 instead of 140.
  EXPECT_NEAR(skeleton.BoneTransform("body").ty, 140, 1e-3f);
}

TEST_F(SkeletonTest, HandlersMayClearTracksAndUnknownNamesAreLogged) {
  // The listener removes the track whose completion is being reported and deactivates the object,
  // so the update has to cope with both changes during the call.
  skeleton.AnimationState().complete.AddListener([&](const engine::TrackEntry&) {
    skeleton.AnimationState().ClearTracks();
    character.SetActive(false);
  });
  // This animation moves no bones; its length comes from the explicit duration of 1 s.
  skeleton.AnimationState().SetAnimation(0, "wave", false);
  RunFor(1.5, 0.25);
  EXPECT_FALSE(character.ActiveSelf());
  EXPECT_EQ(skeleton.AnimationState().GetCurrent(0), nullptr);
  EXPECT_EQ(skeleton.AnimationState().SetAnimation(0, "moonwalk", false), nullptr);
  EXPECT_TRUE(log.Contains("no animation \"moonwalk\""));
  // A parent name that matches no bone makes the whole skeleton fail to parse.
  EXPECT_EQ(engine::SkeletonData::Parse(R"({"bones": [{"name": "a", "parent": "b"}]})", "Orphan"), nullptr);
}

TEST_F(SkeletonTest, StartingAnimationPlaysUnlessTracksWereSet) {
  auto& other = scene.CreateObject("Other").AddComponent<engine::SkeletonGraphic>();
  // Both starting fields are set before the data, because SetSkeletonData is what starts the
  // animation; no frame runs before the check.
  other.startingAnimation = "dance";
  other.startingLoop = true;
  other.SetSkeletonData(engine::SkeletonData::Parse(kBear, "Bear"));
  ASSERT_NE(other.AnimationState().GetCurrent(0), nullptr);
  EXPECT_TRUE(other.AnimationState().GetCurrent(0)->loop);
}

TEST_F(SkeletonTest, ExampleSkeletonLoadsFromTheBakedResources) {
  auto& dancer = scene.CreateObject("Dancer").AddComponent<engine::SkeletonGraphic>();
  dancer.skeletonDataPath = "Animations/Examples/Dancer";
  // With just the path set, SetAnimation has to load the data itself to find the animation.
  ASSERT_NE(dancer.AnimationState().SetAnimation(0, "dance", false), nullptr) << "set before the first frame";
  int done = 0;
  dancer.AnimationState().complete.AddListener([&](const engine::TrackEntry&) { ++done; });
  // 3.75 s stays below the four-second length, and another 0.5 s passes it.
  RunFor(3.75, 0.25);
  EXPECT_EQ(done, 0);
  RunFor(0.5, 0.25);
  EXPECT_EQ(done, 1) << "a four-second dance";
  std::vector<engine::UiMesh> meshes;
  dancer.PopulateMesh(meshes);
  EXPECT_EQ(meshes.size(), 4u);
}

}  // namespace
