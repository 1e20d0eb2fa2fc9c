/*
 * Builds a level's palette and passes on the colour chosen in it. Initialize forgets the old
 * choice and stores the colours, Reset replaces the buttons and sizes the grid, and ShowButtons
 * runs the timed entrance. A tapped button raises onColorChanged, whose listener stores the
 * colour, previews it and hands it to the painting level.
 */
#include "game/painting/color_container.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/platform/screen.h"
#include "game/painting/painting_level.h"
#include "game/shell/global_di_handler.h"
#include "game/shell/yielders.h"

namespace painting {

namespace palette_parts {
std::string ColorText(engine::Color c) { return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", c.r, c.g, c.b, c.a); }

float ScreenAspect() {
  const engine::Vec2 s = engine::Screen::Size();
  return s.y > 0 ? s.x / s.y : 16.0f / 9.0f;
}
}  // namespace palette_parts

void ColorContainer::Awake() {
  isGridSetupped = false;
  shell::GlobalDIHandler::Resolve(deviceController);
}

void ColorContainer::OnEnable() {
  // The setup runs once: a second pass would take another 100 units off a tablet panel and add a
  // second colour listener.
  if (firstEnabled_) return;
  firstEnabled_ = true;
  if (deviceController && deviceController->DeviceScreen() == shell::DeviceScreen::Tablet) Rect().sizeDelta.y -= 100;
  const float s = ScaleForAspect(palette_parts::ScreenAspect(), Rect().localScale.x);
  Rect().localScale = {s, s, 1};
  onColorChanged.AddListener(*this, [this](engine::Color c) { SetColor(c); });
  if (resetBtn) resetBtn->SetActive(false);
}

// A 4:3 screen (about 1.33) gets 0.82; a 16:9 one (about 1.78) keeps its current scale.
float ColorContainer::ScaleForAspect(float aspect, float current) { return aspect < 1.5f ? 0.82f : current; }

void ColorContainer::Initialize(const std::vector<engine::Color>& colors) {
  _color.reset();
  _colors = colors;
  if (nextBtn) nextBtn->SetActive(false);
  Reset();
  // On an inactive object the entrance is not started, and Next stays hidden.
  if (Owner().ActiveInHierarchy()) StartRoutine(ShowButtons());
}

engine::Routine ColorContainer::ShowButtons() {
  co_await shell::Yielders::Get(0.15f);
  if (animator) {
    animator->SetEnabled(true);
    animator->Play("Show");
  }
  co_await shell::Yielders::Get(0.85f);
  if (nextBtn) nextBtn->SetActive(true);
}

void ColorContainer::ResetLayoutGroup() {
  if (animator) animator->SetEnabled(false);
  // Hidden at once, so that the grid lays out only the new buttons before the old ones are gone.
  for (auto& item : colorItems)
    if (item) {
      item->Owner().SetActive(false);
      item->Owner().Destroy();
    }
  colorItems.clear();
  if (colorBg) colorBg->Owner().SetActive(false);
  if (layoutGroup) {
    if (deviceController && deviceController->DeviceScreen() == shell::DeviceScreen::Tablet) layoutGroup->spacing.y = 35;
    // The entrance of the previous buttons turned the grid off; it has to be on again to place the
    // new set.
    layoutGroup->SetEnabled(true);
  }
}

void ColorContainer::Reset() {
  ResetLayoutGroup();
  if (!itemTemplate || !topElement || !layoutGroup) {
    engine::Log::Error("ColorContainer: no button templates or grid; the palette stays empty");
    return;
  }
  engine::SceneObject& parent = layoutGroup->Owner();
  // Built before the colour buttons so that it comes first in the grid, though it is stored last
  // in colorItems.
  ColorItem& white = topElement(parent);
  if (_colors.empty()) {
    engine::Log::Error("ColorContainer: the level has no colours; only the eraser is offered");
    colorItems.emplace_back(&white);
    white.Initialize({1, 1, 1, 1}, *this, 1 / speed);
    SetupGrid();
    return;
  }
  for (std::size_t k = 0; k < _colors.size(); ++k) colorItems.emplace_back(&itemTemplate(parent));
  colorItems.emplace_back(&white);
  const int n = int(_colors.size());
  for (int k = 0; k < n; ++k) {
    ColorItem& item = *colorItems[std::size_t(k)];
    item.Initialize(_colors[std::size_t(k)], *this, float(n + 1 - k) / speed);
    engine::Log::Info("_color = {}", _color ? palette_parts::ColorText(*_color) : std::string("none"));
    engine::Log::Info("_colors[i] = {}", palette_parts::ColorText(_colors[std::size_t(k)]));
    // Initialize clears _color, so this matches only when Reset is called on its own after a
    // choice was made.
    if (_color && *_color == _colors[std::size_t(k)]) {
      engine::Log::Info("{}", std::string(63, '+'));
      item.MarkAsSelected();
    }
  }
  white.Initialize(_colors[0], *this, float(n + 2) / speed);
  SetupGrid();
}

void ColorContainer::ResetContainers() {
  for (auto& item : colorItems)
    if (item) item->ResetState();
}

// With 13 buttons in 2 columns, rows is (13 + 1) / 2 = 7. On a wide screen, height 1000 and
// spacing 20 then give (1000 - 100 - 120) / 7, about 111, where the 100 is two margins of 5%.
// Below aspect 2.24 a cell is capped at 158. Taking at least one column and one row prevents a
// division by zero.
float ColorContainer::CellSize(int buttons, int columns, float height, float spacing, float aspect) {
  // Whole rows: a last row that is only half full still needs its height.
  const int rows = std::max(1, (buttons + std::max(columns, 1) - 1) / std::max(columns, 1));
  if (aspect >= 2.24f) return (height - 2 * 0.05f * height - spacing * float(rows - 1)) / float(rows);
  return std::min((height - float(rows - 1)) / float(rows), 158.0f);
}

// Needs the complete colorItems list, white button included, and the tablet spacing already set,
// since both decide the cell size.
void ColorContainer::SetupGrid() {
  if (!layoutGroup) return;
  const float size = CellSize(int(colorItems.size()), layoutGroup->constraintCount, layoutGroup->Rect().Size().y,
                              layoutGroup->spacing.y, palette_parts::ScreenAspect());
  layoutGroup->cellSize = {size, size};
  if (colorBg) colorBg->SetSize(size);
  isGridSetupped = true;
}

void ColorContainer::SetColor(engine::Color color) { SetColorValue(color); }

void ColorContainer::SetColorValue(engine::Color color) {
  _color = color;
  if (currentColorView) currentColorView->color = color;
  if (_paintingLevel) _paintingLevel->BrushColorChanged(color);
}

}  // namespace painting
