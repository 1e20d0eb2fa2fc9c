/*
 * Builds a language picker as a tree of scene objects: a root carrying the chooser component, a
 * caption, and one button per table in the language container. Each pass of the loop places a
 * button, styles it and hands it to both the chooser and the reading-order row. No language is
 * switched here: the click handler only plays a sound, and the chooser is given the buttons to
 * work with.
 */
#include "game/scenes/language_chooser_view.h"

#include <string>

#include "game/audio/sounds_manager.h"
#include "game/audio/sounds_titles.h"
#include "game/localization/localized_text.h"
#include "game/localization/right_to_left_row.h"
#include "game/localization/so_language_container.h"
#include "game/scenes/layout_blocks.h"
#include "game/shell/global_di_handler.h"

namespace scenes {
namespace {

constexpr int kChooserColumns = 4;
constexpr engine::Vec2 kChoiceSize{250, 120};
constexpr float kChoiceGap = 24;

}  // namespace

localization::LanguageChooser& BuildLanguageChooser(engine::SceneObject& parent, engine::Vec2 anchor,
                                                    engine::Vec2 position) {
  engine::SceneObject& root = Place(parent, "LanguageChooser", anchor, position, kLanguageChooserSize);
  auto& chooser = root.AddComponent<localization::LanguageChooser>();
  chooser.chosenSprite = UiArt("language_button_on");
  chooser.plainSprite = UiArt("language_button");
  auto& readingOrder = root.AddComponent<localization::RightToLeftRow>();  // right to left the buttons run from the right

  engine::SceneObject& caption = Place(root, "Caption", {0.5f, 1}, {0, -28}, {kLanguageChooserSize.x, 56});
  Text(caption, "", 40);
  caption.AddComponent<localization::LocalizedText>().id = "parents.language";

  const auto tables = localization::SOLanguageContainer::InstanceOrEmpty()->Tables();
  // Four buttons and three gaps: 4 * 250 + 3 * 24 = 1072, the width in kLanguageChooserSize, so
  // the two must change together.
  const float rowWidth = kChooserColumns * kChoiceSize.x + (kChooserColumns - 1) * kChoiceGap;
  for (std::size_t i = 0; i < tables.size(); ++i) {
    const int column = int(i) % kChooserColumns, row = int(i) / kChooserColumns;
    // Measured from the root's top middle: index 5 is column 1, row 1, so x = -536 + 125 + 274 =
    // -137 and y = -126 - 144 = -270. A ninth table would start a third row at -414, below the
    // root's 330 units.
    const engine::Vec2 at{-rowWidth / 2 + kChoiceSize.x / 2 + float(column) * (kChoiceSize.x + kChoiceGap),
                          -126 - float(row) * (kChoiceSize.y + kChoiceGap)};
    engine::SceneObject& choice = Place(root, "Language_" + tables[i]->languageCode, {0.5f, 1}, at, kChoiceSize);
    auto& background = choice.AddComponent<engine::Image>();
    // Read from the chooser, so its sprites must be set before this loop.
    background.sprite = chooser.plainSprite;
    background.type = engine::Image::Type::Sliced;
    auto& button = choice.AddComponent<engine::Button>();
    button.targetGraphic = &background;
    button.onClick.AddListener(choice, [] {
      if (auto* sounds = shell::GlobalDIHandler::GetItem<audio::SoundsManager>())
        sounds->PlaySound(audio::SoundsTitles::MenuBtnClick);
    });
    // The language's own name, the same in every language: it is not looked up.
    engine::SceneObject& name = Inset(choice, "Name", 16, 16, 10, 18);
    Text(name, tables[i]->nativeName, 40).raycastTarget = false;
    chooser.choices.push_back({tables[i]->language, &button, &background});
    readingOrder.items.emplace_back(&choice);
  }
  return chooser;
}

}  // namespace scenes
