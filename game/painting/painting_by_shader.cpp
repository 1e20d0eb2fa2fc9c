/*
 * Paints a picture zone by zone: a stroke takes the zone-map colour under its first point and is
 * rendered only at points where the map has that colour. Pointer events and Update start the Paint
 * routine, which moves a point after the finger and hands it to Bake; Bake renders into `result_`,
 * made from `picture_` on first use. Meanwhile InitPixels has the zones detected on a worker, and
 * StartChecking then tests the picture after strokes and runs the completion. The check's worker
 * reports completion through `flags_`, which StartLevel replaces for every level.
 */
#include "game/painting/painting_by_shader.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/tasks.h"
#include "engine/core/time.h"
#include "engine/core/ui_rect.h"
#include "engine/gfx/pixel_ops.h"
#include "engine/platform/prefs.h"
#include "engine/platform/resources.h"
#include "engine/ui/input.h"
#include "game/audio/sounds_titles.h"
#include "game/content/pictures_saver.h"
#include "game/content/so_levels_container.h"
#include "game/save/level_status_controller.h"
#include "game/shell/base/game_type.h"
#include "game/shell/game_bus.h"
#include "game/shell/global_di_handler.h"
#include "game/shell/yielders.h"

namespace painting {

namespace painting_by_shader_parts {

using engine::ZonePaintEffect;

engine::Vec2 MoveTowards(engine::Vec2 from, engine::Vec2 to, float step) {
  const engine::Vec2 d{to.x - from.x, to.y - from.y};
  const float length = std::hypot(d.x, d.y);
  if (length <= step || length <= 0) return to;
  return {from.x + d.x / length * step, from.y + d.y / length * step};
}

// Compares red, green and blue only; alpha is left to the caller. A tolerance of 0.02 allows about
// 5 of 255 steps per channel.
bool NearRgb(engine::Color a, engine::Color b, float tolerance) {
  return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

std::shared_ptr<engine::RenderTarget> NearestTarget(int size, const char* name) {
  auto target = std::make_shared<engine::RenderTarget>(size, size);
  target->GetTexture()->filter = engine::FilterMode::Point;
  target->GetTexture()->name = name;
  return target;
}

// `source` resized into all of `target` (nearest), published for upload.
void CopyInto(const engine::Texture& source, engine::Texture& target) {
  engine::PixelOps::ResizeNearest(source.View(), target.View());
  target.MarkRowsDirty(0, target.Height() - 1);
  target.Apply();
}

}  // namespace painting_by_shader_parts

void PaintingByShader::Awake() { Prepare(); }

// Can be called repeatedly: `startTexture_` marks that it has run, so the listener and the message
// handler are registered once. StartLevel, Reset and SetColor call it because they may come before
// Awake.
void PaintingByShader::Prepare() {
  using namespace painting_by_shader_parts;
  if (startTexture_) return;
  startTexture_ = NearestTarget(kSnapshotSize, "Start Texture");
  if (!material) material = std::make_shared<engine::Material>("ZonePaint", std::make_shared<ZonePaintEffect>());
  loadedListener_ = content::PicturesSaver::onTextureLoaded.AddListener(
      *this, [this](std::shared_ptr<engine::Texture> tex, int lvl) { SetLoadedTexture(tex, lvl); });
  listening_ = true;
  OnMessage("OnLevelChangeAnimationCompleted", [this] { Next(); });
  FindCollaborators();
  engine::Log::Info("PaintingByShader Awake()");
}

void PaintingByShader::FindCollaborators() {
  shell::GlobalDIHandler::Resolve(soundsManager);
  shell::GlobalDIHandler::Resolve(deviceController);
  shell::GlobalDIHandler::Resolve(windowManager);
  shell::GlobalDIHandler::Resolve(sceneController);
}

const engine::ZonePaintEffect* PaintingByShader::Effect() const {
  return material ? dynamic_cast<const engine::ZonePaintEffect*>(material->Effect().get()) : nullptr;
}

void PaintingByShader::ShowBlock(bool show) {
  if (blockPanel) blockPanel->SetActive(show);
}

void PaintingByShader::StartLevel(std::shared_ptr<engine::Texture> picture, std::shared_ptr<engine::Texture> zones,
                                  std::shared_ptr<engine::Sprite> lineArt, int level, std::vector<engine::Color> colors,
                                  std::vector<engine::Color> containerZones) {
  using namespace painting_by_shader_parts;
  Prepare();  // a host may start a level before the surface was first shown
  FindCollaborators();
  // Whatever the last level left running stops here; a check still on its worker writes only into the
  // flags it was given, never into this level's.
  flags_->cancelTasks = true;
  check_.Cancel();
  detection_.Cancel();
  for (engine::RoutineHandle* h : {&paint_, &courutine_, &checking_, &init_}) {
    StopRoutine(*h);
    *h = {};
  }
  // New objects instead of cleared ones: clearing the shared flags would take back the cancel just
  // given to the old worker.
  flags_ = std::make_shared<ZoneCheckFlags>();
  zones_ = std::make_shared<DetectedZones>();

  currentLVL_ = level;
  colorSet_ = false;
  color_ = {0, 0, 0, 0};
  zoneColor_ = cursorColor_ = {0, 0, 0, 0};
  lastBaked_.reset();
  // The state of an interrupted completion is cleared too; a left-over `stopDraw_` would block
  // every stroke of the new level.
  startChecking_ = makeCheck_ = stopDraw_ = presentationDone_ = readBackFailed_ = false;
  checksStarted_ = 0;
  lastCheck_ = {};
  courutineFirstRun_ = true;
  ShowBlock(false);
  if (tempImage) tempImage->Owner().SetActive(false);

  material->SetTexture(ZonePaintEffect::kStartTex, startTexture_->GetTexture());
  if (!tempTexture_) tempTexture_ = NearestTarget(kSnapshotSize, "Temp Texture");

  // Centred on the parent, the pivot at the bottom-left corner; a little smaller on a tablet.
  const float s = deviceController && deviceController->DeviceScreen() == shell::DeviceScreen::Tablet ? 0.95f : 1.0f;
  engine::UiRect& r = Rect();
  r.localScale = {s, s, s};
  r.anchorMin = r.anchorMax = {0.5f, 0.5f};
  r.pivot = {0, 0};
  // The offset is scaled with the element: a width of 1000 at scale 0.95 gives x = -475, which is
  // half the visible width.
  r.anchoredPosition = {-r.sizeDelta.x / 2 * s, -r.sizeDelta.y / 2 * s};

  containerColors_ = std::move(colors);
  containerZones_ = std::move(containerZones);
  material->SetFloat(ZonePaintEffect::kFillEmtpy, 0);

  if (!picture) {
    engine::Log::Error("Zone painting level {}: no picture to paint; a blank page instead", level);
    picture = std::make_shared<engine::Texture>(Size, Size, engine::Color32{255, 255, 255, 255});
  }
  original_ = picture;
  // A saved painting takes the place of the given picture, so the child goes on where the work
  // stopped; `original_` keeps the given one for ResetTexture.
  auto saved = content::PicturesSaver::LoadPicture(level, true);
  picture_ = saved ? saved : picture;
  if (!zones) engine::Log::Error("Zone painting level {}: no zone map; strokes paint nothing", level);
  zoneMap_ = zones;
  zoneBounds_ = zones ? engine::ZonePaintEffect::ZoneBounds(zones->View()) : decltype(zoneBounds_){};
  lineArt_ = std::move(lineArt);
  if (outline) {
    outline->sprite = lineArt_;
    outline->Owner().SetActive(true);
  }
  CopyTex(true);
  init_ = StartRoutine(InitPixels());
}

// Hands the level's picture, zone map and line art to the material, so it belongs after StartLevel
// has stored them. Strokes held only in `result_` are dropped.
void PaintingByShader::Reset() {
  using namespace painting_by_shader_parts;
  Prepare();
  result_.reset();
  if (indicator) indicator->texture = picture_;
  material->SetTexture(ZonePaintEffect::kMainTex, picture_);
  material->SetTexture(ZonePaintEffect::kZoneTex, zoneMap_);
  material->SetTexture(ZonePaintEffect::kOutTex, lineArt_ ? lineArt_->texture : nullptr);
  if (picture_) CopyInto(*picture_, *startTexture_->GetTexture());
}

std::shared_ptr<engine::Texture> PaintingByShader::ShownPicture() const {
  return result_ ? result_->GetTexture() : picture_;
}

// An alpha below 0.1 means the eraser. `eraseColor_` picks the stroke's sound, and OnPointerDown
// applies the same limit to keep an erasing stroke from completing the level.
void PaintingByShader::SetColor(engine::Color value) {
  Prepare();
  color_ = value;
  material->SetColor(engine::ZonePaintEffect::kColor2, value);
  colorSet_ = true;
  eraseColor_ = value.a < 0.1f;
}

// The checking loop ends at its next test of the flag, and a check that finishes later does not
// mark the level complete. The flag is down again once a new level starts.
void PaintingByShader::CancelCount() {
  flags_->cancelTasks = true;
  ShowBlock(true);
}

// --- strokes ---

bool PaintingByShader::PointerHeld() const { return engine::Input::GetMouseButton(0); }

engine::Vec2 PaintingByShader::PointerLocal() const {
  // The local point of the pointer in the element (pivot at its bottom-left corner), in picture pixels.
  const engine::Vec2 local = Rect().ScreenToLocal(engine::Input::MousePosition());
  const engine::Vec2 size = Rect().Size();
  // An element half as wide as `Size` gives kx = 2, so 100 units from its left edge are pixel 200.
  // An element without size uses factor 1 to avoid dividing by zero.
  const float kx = size.x > 0 ? float(Size) / size.x : 1, ky = size.y > 0 ? float(Size) / size.y : 1;
  return {(local.x + Rect().pivot.x * size.x) * kx, (local.y + Rect().pivot.y * size.y) * ky};
}

void PaintingByShader::OnPointerDown(engine::PointerEventData& data) {
  // Set before the colour test, so that even a press without a colour keeps a running check from
  // completing the level.
  flags_->pointerDown = true;
  flags_->stopCheckPixels = color_.a < 0.1f;
  if (!colorSet_) return;
  CopyTex(false);
  zoneColor_.a = 0;  // the stroke takes the zone under its first point
  lastBaked_.reset();
  // A stroke still waiting for its physics step belongs to the last press: a new press starts its own
  // (else its old position would choose the new stroke's zone).
  StopRoutine(paint_);
  paint_ = {};
  Painting(data.position);
  FindCollaborators();
  pencilSource_ = soundsManager
                      ? soundsManager->PlaySound(eraseColor_ ? audio::SoundsTitles::Erase : audio::SoundsTitles::Draw3,
                                                 true, 1, true)
                      : engine::Ref<engine::AudioSource>{};
  lastPos_ = currentPos_;
  StopRoutine(courutine_);
  courutine_ = StartRoutine(CheckMousePosition());
  // Inside its zone already: the pencil waits for the stroke to move (CheckSound starts it again).
  if (pencilSource_ && painting_by_shader_parts::NearRgb(cursorColor_, zoneColor_, 0.02f)) pencilSource_->Stop();
}

void PaintingByShader::OnPointerUp(engine::PointerEventData& /*data*/) {
  flags_->pointerDown = false;
  // Only a request: StartChecking picks it up on a later round. The Paint routine is not stopped
  // here; it ends itself once the button is no longer held.
  makeCheck_ = true;
  // CheckMousePosition may have blocked sounds for a resting finger; its routine stops here and
  // could not lift the block itself.
  if (soundsManager) soundsManager->Block = false;
  StopRoutine(courutine_);
  courutine_ = {};
  lastPos_ = currentPos_;
}

void PaintingByShader::Update() {
  if (colorSet_ && !stopDraw_ && flags_->pointerDown && PointerHeld()) Painting(engine::Input::MousePosition());
}

void PaintingByShader::Painting(engine::Vec2 screen) {
  if (color_ == engine::Color::Black()) return;  // black is the lines' colour: it paints nothing
  const engine::Vec2 local = PointerLocal();
  offset_ = {screen.x - local.x, screen.y - local.y};
  if (!paint_.IsRunning()) paint_ = StartRoutine(Paint(local));
}

engine::Routine PaintingByShader::Paint(engine::Vec2 startPos) {
  using painting_by_shader_parts::MoveTowards;
  engine::Vec2 current{startPos.x / Size, startPos.y / Size};
  auto target = [this] {
    const engine::Vec2 p = PointerLocal();
    return engine::Vec2{p.x / Size, p.y / Size};
  };
  while (true) {
    if (!PointerHeld()) {
      paint_ = {};
      co_return;
    }
    // In picture widths, not pixels: with `speed` 2 and a frame of 0.02 s one step covers at most
    // 0.04, about 41 pixels of 1024. A point that lags behind catches up in later steps.
    const float step = speed * engine::Time::DeltaTime();
    current = MoveTowards(current, target(), step);
    // Asked before the wait for the physics step, while the frame of the press is still current;
    // the first Bake then already has its zone.
    if (engine::Input::GetMouseButtonDown(0)) SetZoneColor(current);
    co_await engine::FixedStep();
    // Up to four points a physics step on the way to the pointer, so a quick stroke leaves no gaps.
    Bake(current);
    for (int i = 0; i < 3; ++i) {
      current = MoveTowards(current, target(), step);
      Bake(current);
    }
  }
}

void PaintingByShader::SetZoneColor(engine::Vec2 pos) {
  // Alpha 0 means that no zone is chosen yet. Once chosen, the zone stays for the stroke, so
  // crossing into a neighbouring zone does not paint there.
  if (stopDraw_ || zoneColor_.a != 0) return;
  zoneColor_ = GetZoneColor(pos);
  material->SetColor(engine::ZonePaintEffect::kStartColor, zoneColor_);
}

engine::Color PaintingByShader::GetZoneColor(engine::Vec2 pos) const {
  if (!zoneMap_) return {0, 0, 0, 0};
  // Floor and not a plain cast: -0.001 of a width must become a column below 0, while a cast would
  // turn it into column 0 and count it as inside.
  const int x = int(std::floor(pos.x * float(zoneMap_->Width())));
  const int y = int(std::floor(pos.y * float(zoneMap_->Height())));
  return engine::ToColor(zoneMap_->GetPixel(x, y));
}

void PaintingByShader::Bake(engine::Vec2 pos) {
  // Painting waits until zone detection has ended, well or badly; InitPixels or StartChecking
  // opens this gate.
  if (!startChecking_) {
    engine::Log::Info("Level not ready");
    return;
  }
  if (stopDraw_) return;
  currentPos_ = pos;
  cursorColor_ = GetZoneColor(pos);
  CheckSound();
  // The way from the stroke's last point is rendered in steps of a quarter of the brush, so a quick
  // finger leaves a line, not a row of dots. Outside the stroke's zone nothing is rendered: the
  // scribble waits for the finger to come back.
  const engine::ZonePaintEffect* effect = Effect();
  // With a brush 40 pixels wide the spacing is 10 pixels, so a move of 35 pixels takes ceil(3.5) =
  // 4 stamps.
  const float spacing = effect ? float(effect->Brush().diameter) / 4 / float(Size) : 1.0f;
  const engine::Vec2 from = lastBaked_.value_or(pos);
  const float length = std::hypot(pos.x - from.x, pos.y - from.y);
  // The lower bound makes the stroke's first point, where the length is 0, render once. The upper
  // bound limits the cost of one long jump, whose stamps then lie wider apart.
  const int steps = std::clamp(int(std::ceil(length / spacing)), 1, 64);
  for (int k = 1; k <= steps; ++k) {
    const float t = float(k) / float(steps);
    const engine::Vec2 p{from.x + (pos.x - from.x) * t, from.y + (pos.y - from.y) * t};
    if (!(GetZoneColor(p) == zoneColor_)) continue;
    material->SetFloat(engine::ZonePaintEffect::kTouchX, p.x);
    material->SetFloat(engine::ZonePaintEffect::kTouchY, p.y);
    BakeTexture();
  }
  material->SetFloat(engine::ZonePaintEffect::kTouchX, pos.x);
  material->SetFloat(engine::ZonePaintEffect::kTouchY, pos.y);
  // Also moved while outside the zone, so the next piece starts at the finger's latest place, and
  // each point on the way is tested against the zone on its own.
  lastBaked_ = pos;
}

// The painted picture is made on first use as a copy, so `picture_` itself is not painted on.
void PaintingByShader::EnsureResult() {
  using namespace painting_by_shader_parts;
  if (!result_) {
    result_ = NearestTarget(Size, "Baked Texture");
    if (picture_) CopyInto(*picture_, *result_->GetTexture());
  }
  material->SetTexture(engine::ZonePaintEffect::kMainTex, result_->GetTexture());
  if (indicator) indicator->texture = result_->GetTexture();
}

void PaintingByShader::BakeTexture(std::optional<engine::PixelRect> zoneBounds) {
  const engine::ZonePaintEffect* effect = Effect();
  if (!effect) {
    engine::Log::Error("Zone painting: the material \"{}\" has no zone paint pass; nothing is painted",
                       material ? material->Name() : std::string("(none)"));
    return;
  }
  EnsureResult();
  engine::Texture& target = *result_->GetTexture();
  // The pass runs in place over what it can change; the renderer uploads only that rectangle.
  effect->RenderInto(*material, target, effect->Reach(*material, target.Width(), target.Height(), zoneBounds));
  target.Apply();
}

void PaintingByShader::CopyTex(bool reset) {
  using namespace painting_by_shader_parts;
  if (auto shown = reset ? picture_ : ShownPicture()) CopyInto(*shown, *startTexture_->GetTexture());
  material->SetTexture(engine::ZonePaintEffect::kStartTex, startTexture_->GetTexture());
  if (reset) result_.reset();
}

// Looping is turned off so the clip ends by itself. It starts again here only while the point is
// in the stroke's zone, on a spot that is not transparent, and sounds are not blocked.
void PaintingByShader::CheckSound() {
  if (!pencilSource_) return;
  pencilSource_->SetLoop(false);
  const bool blocked = soundsManager && soundsManager->Block;
  if (!pencilSource_->IsPlaying() && colorSet_ && painting_by_shader_parts::NearRgb(cursorColor_, zoneColor_, 0.02f) &&
      cursorColor_.a > 0.2f && !blocked)
    pencilSource_->Play();
}

engine::Routine PaintingByShader::CheckMousePosition() {
  while (true) {
    if (courutineFirstRun_) {
      lastPos_ = currentPos_;
      courutineFirstRun_ = false;
    }
    if (flags_->pointerDown) {
      const float dx = currentPos_.x - lastPos_.x, dy = currentPos_.y - lastPos_.y;
      const float d = std::hypot(dx, dy);
      // Quicker strokes sound higher; a finger at rest silences the pencil.
      if (pencilSource_) pencilSource_->SetPitch(std::clamp(d < 0.01f ? 1.0f : 3 * d + 1.1f, 1.0f, 2.0f));
      const bool still = dx * dx + dy * dy < 1e-10f;
      if (soundsManager) soundsManager->Block = still;
      if (!still) lastPos_ = currentPos_;
    } else {
      lastPos_ = currentPos_;
    }
    co_await shell::Yielders::Get(0.1f);
  }
}

// --- zone detection and the completion check ---

engine::Routine PaintingByShader::InitPixels() {
  flags_->cancelTasks = false;
  std::vector<engine::Color32> small(std::size_t(ZoneAnalysis::kSmallSize) * ZoneAnalysis::kSmallSize);
  if (zoneMap_)
    engine::PixelOps::ResizeNearest(zoneMap_->View(),
                                    engine::PixelView(small.data(), ZoneAnalysis::kSmallSize, ZoneAnalysis::kSmallSize));
  co_await shell::Yielders::Get(0.5f);
  detection_ = engine::Tasks::Current().Run(
      [small = std::move(small), colours = containerZones_] { return ZoneAnalysis::Detect(small, colours); });
  std::optional<DetectedZones> found = co_await detection_;
  if (!found) {
    engine::Log::Error("Zone painting level {}: zone detection failed; the picture can be painted, not finished",
                       currentLVL_);
    // Set even on failure, because Bake refuses strokes until then; only the completion check is
    // left out.
    startChecking_ = true;
    co_return;
  }
  zones_ = std::make_shared<const DetectedZones>(std::move(*found));
  if (zones_->Count() == 0) {
    engine::Log::Error("Zone painting level {}: its zone map shows none of its {} zone colours; the picture can be "
                       "painted, not finished",
                       currentLVL_, containerZones_.size());
    startChecking_ = true;
    co_return;
  }
  if (IsActiveAndEnabled()) checking_ = StartRoutine(StartChecking());
}

engine::Routine PaintingByShader::StartChecking() {
  startChecking_ = true;
  if (flags_->levelCompleted) co_return;
  while (startChecking_ && !flags_->cancelTasks) {
    if (flags_->levelCompleted) {
      co_await CompletionPresentation();
      co_return;
    }
    co_await shell::Yielders::Get(0.2f);
    // `makeCheck_` stays set while a check is running, so a stroke that ended meanwhile is checked
    // in a later round.
    if (flags_->stopCount) {
      engine::Log::Info("Wait prev count");
      continue;
    }
    if (!flags_->pointerDown && makeCheck_) {
      makeCheck_ = false;
      // Gives the last points of the stroke time to be rendered before the picture is copied. The
      // level can end during these waits, hence the second look at `cancelTasks`.
      co_await shell::Yielders::Get(0.1f);
      co_await engine::FixedStep();
      co_await engine::FixedStep();
      if (flags_->cancelTasks) {
        engine::Log::Info("Stop loop");
        co_return;
      }
      CheckImageStatus();
    }
  }
}

void PaintingByShader::CheckImageStatus() {
  if (!result_) return;
  const auto& tex = result_->GetTexture();
  // Kept in a member because CompletionPresentation reads the same pixels to pick each zone's fill
  // colour.
  resTexPixels_.assign(std::size_t(ZoneAnalysis::kSmallSize) * ZoneAnalysis::kSmallSize, {});
  const engine::PixelView copy(resTexPixels_.data(), ZoneAnalysis::kSmallSize, ZoneAnalysis::kSmallSize);
  bool read = tex && tex->Width() > 0 && tex->Height() > 0;
  if (read && readBack) read = readBack(*tex, copy);
  else if (read) engine::PixelOps::ResizeNearest(tex->View(), copy);
  if (!read) {
    // Said once a level; the child paints on, and the next stroke tries again.
    if (!readBackFailed_)
      engine::Log::Error("Zone painting level {}: the painted picture could not be read back; it is not checked",
                         currentLVL_);
    readBackFailed_ = true;
    return;
  }
  // Raised before the worker starts and lowered in Finally, so checks do not overlap. Finally uses
  // the captured flags, which stay this level's own even after a new level has started.
  flags_->stopCount = true;
  ++checksStarted_;
  // The worker gets its own copies and the flags; it never sees this component.
  check_ = engine::Tasks::Current().Run([flags = flags_, zones = zones_, pixels = resTexPixels_,
                                         palette = containerColors_](const engine::CancelToken& token) {
    ZoneCheckResult result = ZoneAnalysis::Check(*zones, pixels, palette);
    // A result counts only if it is still current: a new press or an eraser stroke makes it stale,
    // and the next pointer-up asks again. StartChecking sees `levelCompleted` on its next round.
    if (result.coloured && !token.IsCancelled() && !flags->cancelTasks && !flags->stopCheckPixels &&
        !flags->pointerDown)
      flags->levelCompleted = true;
    return result;
  });
  check_.Then(*this, [this](ZoneCheckResult& r) { lastCheck_ = r; });
  check_.Finally(*this, [flags = flags_](engine::TaskStatus) { flags->stopCount = false; });
}

engine::Routine PaintingByShader::CompletionPresentation() {
  using namespace painting_by_shader_parts;
  using engine::ZonePaintEffect;
  ShowBlock(true);
  stopDraw_ = true;
  engine::Log::Info("Level completed");
  material->SetFloat(ZonePaintEffect::kTouchX, 0);
  material->SetFloat(ZonePaintEffect::kTouchY, 0);
  EnsureResult();
  // A frozen copy on top while the zones are evened out behind it.
  CopyInto(*result_->GetTexture(), *tempTexture_->GetTexture());
  if (tempTextOutline) tempTextOutline->sprite = lineArt_;
  if (tempImage) {
    tempImage->texture = tempTexture_->GetTexture();
    tempImage->Owner().SetActive(true);
  }
  CopyTex(false);
  co_await shell::Yielders::Get(0.1f);
  const std::string key = lineArt_ && lineArt_->texture && !lineArt_->texture->name.empty()
                              ? lineArt_->texture->name
                              : "ZonePainting_" + std::to_string(currentLVL_);
  engine::Prefs::SetFloat(key, 1);
  FindCollaborators();
  if (audioSource && !(soundsManager && soundsManager->IsSoundsMute())) audioSource->Play();
  gameCompleteEvent.Invoke();

  // A second owner keeps these zones alive across the waits below, even if a new level replaces
  // `zones_`.
  const auto zones = zones_;
  for (std::size_t k = 0; k < zones->positions.size(); ++k) {
    int white = 0;
    // Takes the zone's main colour in the checked pixels and snaps it to the closest palette
    // colour, so the zone ends in one even colour.
    const engine::Color fill = ZoneAnalysis::ClosestColor(
        ZoneAnalysis::MainColor(resTexPixels_, zones->positions[k], containerColors_, white), containerColors_);
    material->SetFloat(ZonePaintEffect::kFillEmtpy, 0);
    material->SetColor(ZonePaintEffect::kFillColor, fill);
    material->SetColor(ZonePaintEffect::kStartColor, zones->colours[k]);
    material->SetFloat(ZonePaintEffect::kFillEmtpy, 1);
    co_await engine::EndOfFrame();
    co_await engine::EndOfFrame();
    auto bounds = zoneBounds_.find(engine::ToColor32(zones->colours[k]).Word());
    BakeTexture(bounds == zoneBounds_.end() ? std::optional<engine::PixelRect>{} : bounds->second);
    CopyTex(false);
  }
  co_await shell::Yielders::Get(0.1f);
  // Back to stroke mode before `stopDraw_` falls, or the next stamp would still be rendered with
  // the fill setting.
  material->SetFloat(ZonePaintEffect::kFillEmtpy, 0);
  if (tempImage) tempImage->Owner().SetActive(false);
  stopDraw_ = false;
  co_await shell::Yielders::Get(0.3f);
  ShowBlock(false);
  presentationDone_ = true;
}

// --- leaving, next level, wiping ---

void PaintingByShader::SaveLevel() {
  SaveTexture();
  StartRoutine(SaveLevelDelay());
}

engine::Routine PaintingByShader::SaveLevelDelay() {
  co_await shell::Yielders::Get(0.2f);
  FindCollaborators();
  if (leave) leave();
  else if (windowManager) windowManager->BackButtonClick();
  else engine::Log::Error("Zone painting: no window manager to leave the game");
}

void PaintingByShader::SaveTexture() {
  CopyTex(false);
  if (listening_) {
    content::PicturesSaver::onTextureLoaded.RemoveListener(loadedListener_);
    listening_ = false;
  }
  const auto shown = ShownPicture();
  if (!shown) {
    engine::Log::Error("Zone painting level {}: nothing to save", currentLVL_);
  } else {
    content::PicturesSaver::SavePicture(shown, -1);
    if (auto catalogue = content::SOLevelsContainer::Instance())
      catalogue->ReplacePaintingSprite(*shown, currentLVL_);
    else
      engine::Log::Error("Zone painting level {}: no level catalogue to keep the picture in", currentLVL_);
  }
  tempTexture_.reset();
}

void PaintingByShader::NextDelay() { StartRoutine(NextDelayRoutine()); }

engine::Routine PaintingByShader::NextDelayRoutine() {
  FindCollaborators();
  if (!sceneController) {
    engine::Log::Error("Zone painting: no flow controller for the next level");
    co_return;
  }
  if (sceneController->CheckLevel(shell::Painting, currentLVL_ + 1) != 1) co_return;
  ShowBlock(true);
  co_await shell::Yielders::Get(0.3f);
  const int n = sceneController ? sceneController->GetLevelSize(shell::Painting) : 0;
  if (colorAnim) colorAnim->Play("Hide");
  if (nextBtn) nextBtn->SetActive(false);
  // After the last level there is no page to turn to, so Next runs directly; otherwise the end of
  // "Switch" calls it through the message.
  if (currentLVL_ < n && anim) {
    anim->SetEnabled(true);
    anim->Play("Switch");
  } else {
    Next();
  }
}

void PaintingByShader::Next() {
  // Twelve levels to a page, pages from 0: after level 11 comes 12 and ceil(1.0) - 1 = 0, after
  // level 12 comes 13 and ceil(1.08) - 1 = 1.
  const int page = int(std::ceil(float(currentLVL_ + 1) / 12.0f)) - 1;
  engine::Log::Info("Last panel {} || Last game {}", page, 4);
  save::LevelStatusController::SetLevelsPageIndex(shell::Painting, page);
  FindCollaborators();
  if (sceneController) sceneController->LoadLevel(shell::Painting, currentLVL_ + 1);
}

// Returns to the picture StartLevel was given, also when the level opened with a saved one.
// EnsureResult then makes a new copy for painting, so `original_` stays unchanged.
void PaintingByShader::ResetTexture() {
  picture_ = original_;
  result_.reset();
  if (!picture_) return;
  EnsureResult();
}

void PaintingByShader::SetLoadedTexture(const std::shared_ptr<engine::Texture>& tex, int lvl) {
  // Only this level's picture: a picture loaded for another level must not replace this painting.
  if (!tex || lvl != currentLVL_) return;
  // A new target and a copy, so later strokes do not alter the loaded texture.
  result_ = painting_by_shader_parts::NearestTarget(Size, "Baked Texture");
  painting_by_shader_parts::CopyInto(*tex, *result_->GetTexture());
  material->SetTexture(engine::ZonePaintEffect::kMainTex, result_->GetTexture());
  material->SetTexture(engine::ZonePaintEffect::kOutTex, lineArt_ ? lineArt_->texture : nullptr);
}

void PaintingByShader::OnDisable() {
  shell::GameBus::UpdateImages.Invoke(currentLVL_);
  if (soundsManager) soundsManager->Unmute();
  paint_ = courutine_ = checking_ = init_ = {};
  flags_->pointerDown = false;
  // The level's 1024 x 1024 pictures go with the view: the next level brings its own (StartLevel), and a
  // level of another kind should not keep them alive beside its own.
  result_.reset();
  tempTexture_.reset();
  picture_.reset();
  original_.reset();
  zoneMap_.reset();
  if (indicator) indicator->texture = nullptr;
  if (tempImage) tempImage->texture = nullptr;
  if (material) {
    material->SetTexture(engine::ZonePaintEffect::kMainTex, nullptr);
    material->SetTexture(engine::ZonePaintEffect::kZoneTex, nullptr);
    material->SetTexture(engine::ZonePaintEffect::kOutTex, nullptr);
  }
  // Comes last: the textures can count as unused only after the members, the images and the
  // material have let them go.
  engine::Resources::UnloadUnused();
}

void PaintingByShader::OnDestroy() {
  // A worker may still be running after this component is gone; it holds its own copies and the
  // shared flags, and the cancel keeps its result from counting.
  flags_->cancelTasks = true;
  check_.Cancel();
  detection_.Cancel();
  result_.reset();
  startTexture_.reset();
}

}  // namespace painting
