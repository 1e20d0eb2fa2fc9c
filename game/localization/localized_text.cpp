#include "game/localization/localized_text.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/gfx/text_layout.h"

namespace localization {
engine::TextAlignment LocalizedText::MirroredAlignment(engine::TextAlignment a) {
  const int i = int(a), column = i % 3;
  return engine::TextAlignment(i - column + (2 - column));
}

void LocalizedText::ChangeState() {
  if (!text) text = GetComponent<engine::Label>();
  const localization::SOLanguageContainer* container = Container();
  const LanguageValue* entry = container ? container->GetLanguageData(id) : nullptr;
  const std::string code = container ? container->Current().languageCode : std::string();
  if (!entry || !text) ReportMissing(code);
  // A table that lacks the identifier shows the default table's text rather than a stale one.
  if (!entry && container && container->m_DefaultLanguages) entry = container->m_DefaultLanguages->GetData(id);
  if (!entry || !text) return;
  engine::Label& label = *text;
  if (!authored_) authored_ = Authored{label.fontSize, label.font, label.alignment, label.lineSpacing};
  const bool rtl = container->Current().OnRTL();
  label.text = entry->message;
  label.rightToLeft = rtl;
  label.alignment = rtl ? MirroredAlignment(authored_->alignment) : authored_->alignment;
  label.font = entry->font.empty() ? authored_->font : entry->font;
  label.fontSize = entry->fontSize > 0 ? entry->fontSize : authored_->fontSize;
  // A spacing the entry gives is at least single; an entry without one keeps the label's own.
  label.lineSpacing = entry->lineSpacing > 0 ? std::max(entry->lineSpacing, 1.0f) : authored_->lineSpacing;
}

void LocalizedText::ReportMissing(const std::string& tableCode) {
  if (reportedFor_ && *reportedFor_ == tableCode) return;  // once per table, however often it refreshes
  reportedFor_ = tableCode;
  engine::Log::Error("No localization text for {}", id);
}

std::string LocalizedText::GetFixedText(std::string_view input) {
  if (input.empty()) return std::string(input);
  return engine::TextLayout::EncodeUtf8(engine::TextLayout::Visual(engine::TextLayout::DecodeUtf8(input), true));
}

}  // namespace localization
