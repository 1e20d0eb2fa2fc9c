// LanguageValue: one entry of a language table — the text an on-screen item shows for an identifier,
// with optional font settings and a picture.
#pragma once

#include <string>

#include "game/content/sprite_ref.h"

namespace localization {

struct LanguageValue {
  /// The identifier the on-screen items use.
  std::string id;
  /// The text in this language, in logical (typing) order.
  std::string message;
  /// A font file name for this entry; empty: the label's own, chosen by script.
  std::string font;
  /// Font size in layout units; -1 (or anything <= 0) keeps the item's own size.
  float fontSize = -1;
  /// Extra spacing between characters (for text elements that support it).
  float characterSpacing = 0;
  /// Line spacing, at least 1 when given; 0 (not given) keeps the item's own.
  float lineSpacing = 0;
  /// A picture for this entry (a resource path), or none.
  content::SpriteRef sprite;
};

}  // namespace localization
