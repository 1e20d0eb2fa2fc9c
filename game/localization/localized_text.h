// LocalizedText: a label that shows the current table's text for its identifier. The label gets the
// text in logical order with its right-to-left flag set, and lays it out itself (reordering and
// joining), so a right-to-left sentence reads from the right. In a right-to-left language a label
// aligned to the left or right edge swaps to the other edge. An identifier the tables lack leaves
// the text unchanged, with one error line.
// Scene fields: text (default: the Label on this object), and those of LocalizedItem.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/label.h"
#include "game/localization/localized_item.h"

namespace localization {

class LocalizedText : public LocalizedItem {
 public:
  engine::Ref<engine::Label> text;

  /// Fills the label from the current table.
  void ChangeState() override;

  /// `input` shaped for right-to-left display and put into visual order, for a consumer that draws
  /// strictly left to right; an empty input comes back unchanged. Labels take logical order instead.
  static std::string GetFixedText(std::string_view input);
  /// `a` with its left and right edges swapped (centred alignments stay).
  static engine::TextAlignment MirroredAlignment(engine::TextAlignment a);

 private:
  // What the label had before any table touched it, restored by entries that keep the item's own.
  struct Authored {
    float fontSize;
    std::string font;
    engine::TextAlignment alignment;
    float lineSpacing;
  };
  std::optional<Authored> authored_;
  // The table whose missing identifier was last reported.
  std::optional<std::string> reportedFor_;
  void ReportMissing(const std::string& tableCode);
};

}  // namespace localization
