/*
 * Plays a two-second clip on one object with ClipPlayer, looping and once, and checks the
 * position, the event count and the playing flag after whole runs of frames.
 */
#include "engine/motion/clip_player.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/engine_fixture.h"

namespace {

// Clouds drifting 100 units right every 2 s, with an event half way.
constexpr const char* kDrift = R"({"length": 2,
  "tracks": [{"property": "anchoredPosition.x", "interpolation": "linear",
              "keys": [{"time": 0, "value": 0}, {"time": 2, "value": 100}]}],
  "events": [{"time": 1, "function": "Halfway"}]})";

class ClipPlayerTest : public testing_support::EngineFixture {
 protected:
  ClipPlayerTest() {
    // The clip is assigned in the body because the player member already exists by then. Playback
    // waits for Play or for playOnEnable.
    player.clip = engine::AnimationClip::Parse(nlohmann::json::parse(kDrift), "Drift");
    auto& counter = clouds.AddComponent<Counter>();
    counter.OnMessage("Halfway", [this] { ++halfways; });
  }
  // Adds nothing to Component; it gives the clip's object something that can receive the event
  // message.
  struct Counter : engine::Component {};
  engine::SceneObject& clouds = scene.CreateObject("Clouds");
  engine::ClipPlayer& player = clouds.AddComponent<engine::ClipPlayer>();
  int halfways = 0;
};

TEST_F(ClipPlayerTest, LoopsWithItsEventsOnEveryLoop) {
  player.loop = true;
  player.Play();
  // Three seconds are one and a half loops: x is back at the middle, 50, and the event has fired
  // at 1 s and at 3 s, the second exactly on the last frame.
  RunFor(3, 0.25);
  EXPECT_FLOAT_EQ(clouds.Rect().anchoredPosition.x, 50);
  EXPECT_EQ(halfways, 2);
  EXPECT_TRUE(player.IsPlaying());
}

TEST_F(ClipPlayerTest, OnceEndsOnTheLastPoseAndPlayOnEnableRestarts) {
  player.Play();
  RunFor(5, 0.25);
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(clouds.Rect().anchoredPosition.x, 100);
  EXPECT_EQ(halfways, 1);

  player.playOnEnable = true;
  // Switching the object off and on triggers playOnEnable. The pose jumps from 100 to 0 without a
  // frame in between.
  clouds.SetActive(false);
  clouds.SetActive(true);
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_EQ(clouds.Rect().anchoredPosition.x, 0) << "the first pose shows at once";
  player.Stop();
  // A player still running would have moved x to 50 in this second.
  RunFor(1, 0.25);
  EXPECT_EQ(clouds.Rect().anchoredPosition.x, 0);
}

}  // namespace
