// SkeletonData: a character made of bones — each with a parent, a setup transform and optionally an
// attached picture (sprite, size, pivot, colour, draw order) — and its named animations of bone rotation,
// translation, scale and attachment colour. Read from JSON (assets/animations/README.md); shared by every
// SkeletonGraphic showing that character.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/gfx/sprite.h"
#include "engine/motion/curve.h"

namespace engine {

class SkeletonData {
 public:
  struct Bone {
    std::string name;
    int parent = -1;     // always a bone listed earlier
    Vec2 position;       // setup transform, relative to the parent, layout units
    float rotation = 0;  // degrees, counter-clockwise
    Vec2 scale{1, 1};
    // The attached picture; none when both sprite and size are missing.
    std::shared_ptr<Sprite> sprite;
    std::string spritePath;
    Vec2 size;               // layout units (the sprite's pixel size when not given)
    Vec2 pivot{0.5f, 0.5f};  // the point of the picture that sits on the bone
    Color color = Color::White();
    int drawOrder = 0;  // lower draws first
    bool HasAttachment() const { return sprite != nullptr || (size.x > 0 && size.y > 0); }
  };

  /// Timelines of one bone; empty curves leave that channel at its setup value.
  struct BoneTimeline {
    Curve rotate;                          // degrees added to the setup rotation
    Curve translateX, translateY;          // added to the setup position
    Curve scaleX, scaleY;                  // multiplies the setup scale
    Curve colorR, colorG, colorB, colorA;  // multiplies the setup colour
  };

  struct Animation {
    std::string name;
    float duration = 0;                 // seconds
    std::map<int, BoneTimeline> bones;  // by bone index
  };

  std::string name;
  std::vector<Bone> bones;
  std::vector<Animation> animations;

  /// Parses a skeleton; broken input logs what is wrong (naming `name`) and returns null. Sprites are
  /// loaded through Resources by their paths.
  static std::shared_ptr<SkeletonData> Parse(std::string_view text, std::string_view name);
  /// The skeleton at a resource path (a JSON TextAsset), cached by path; null with a log line if missing.
  static std::shared_ptr<const SkeletonData> Load(std::string_view path);

  int FindBone(std::string_view bone) const;
  const Animation* FindAnimation(std::string_view animation) const;
};

}  // namespace engine
