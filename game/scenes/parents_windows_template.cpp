/*
 * Builds the five windows of the parents' area as trees of scene objects and wires their controls
 * to the window components. Each Make function starts from WindowRoot, lays out labels, fields and
 * buttons with the shared helpers, and stores references to the parts in the window's fields,
 * through which the window component reaches them. RegisterParentsWindows pairs each window type
 * with its builder, so a window is built when its entry is called and not at registration.
 * Handlers that act on a window capture a Ref to it and test it first.
 */
#include "game/scenes/parents_windows_template.h"

#include <array>
#include <string>
#include <string_view>

#include "engine/motion/animator.h"
#include "engine/platform/application.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_input.h"
#include "game/audio/sounds_manager.h"
#include "game/audio/sounds_titles.h"
#include "game/localization/localized_text.h"
#include "game/localization/right_to_left_row.h"
#include "game/scenes/language_chooser_view.h"
#include "game/scenes/layout_blocks.h"
#include "game/shell/global_di_handler.h"
#include "game/ui/back_control.h"

namespace scenes {
namespace parents_parts {

using engine::SceneObject;
using engine::Vec2;

// The parents' colours: slate text, white on the buttons.
constexpr engine::Color kParentsInk{0.18f, 0.23f, 0.31f, 1};
constexpr engine::Color kParentsButtonInk{1, 1, 1, 1};

/// A text of the language tables, by its identifier.
engine::Label& Words(SceneObject& o, std::string_view id, float fontSize,
                     engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter) {
  // The label starts empty: its words come through the LocalizedText component, which keeps its
  // own copy of the id, so the caller's view need not outlive this call.
  engine::Label& label = Text(o, "", fontSize);
  label.color = kParentsInk;
  label.alignment = alignment;
  // A label lies over the button or field it belongs to; taking no touches, it lets a tap reach
  // the touchable picture beneath.
  label.raycastTarget = false;
  o.AddComponent<localization::LocalizedText>().id = std::string(id);
  return label;
}

/// A plain text that is no word: numbers, a sum, a folder.
engine::Label& Plain(SceneObject& o, float fontSize, engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter) {
  // Without a LocalizedText nothing ties this label to the language tables, so whoever holds it
  // has to write its text.
  engine::Label& label = Text(o, "", fontSize);
  label.color = kParentsInk;
  label.alignment = alignment;
  label.raycastTarget = false;
  return label;
}

// A sliced picture that can serve several sizes: parents_button is drawn at 240 x 150, 300 x 120
// and 440 x 120. Frames ignore touches unless the caller asks otherwise, as the buttons, panels
// and fields do.
engine::Image& Sliced(SceneObject& o, std::string_view art, bool touchable = false) {
  engine::Image& image = Picture(o, art, touchable);
  image.type = engine::Image::Type::Sliced;
  return image;
}

void Click() {
  // With no SoundsManager registered the tap is simply silent.
  if (auto* sounds = shell::GlobalDIHandler::GetItem<audio::SoundsManager>()) sounds->PlaySound(audio::SoundsTitles::MenuBtnClick);
}

/// A slate button with a text of the tables on it; a tap clicks.
engine::Button& WordsButton(SceneObject& parent, std::string name, std::string_view id, Vec2 anchor, Vec2 position,
                            Vec2 size = {300, 120}) {
  SceneObject& o = Place(parent, std::move(name), anchor, position, size);
  // The picture is both the surface that receives the tap and the button's target graphic, so it
  // has to be touchable.
  engine::Image& back = Sliced(o, "parents_button", true);
  auto& button = o.AddComponent<engine::Button>();
  button.targetGraphic = &back;
  // This listener adds the sound and nothing else; callers attach their action to the returned
  // button as a further listener, so they must not call Click themselves.
  button.onClick.AddListener(o, [] { Click(); });
  // The insets are 8 above and 16 below, so on a button 120 high the words get 96 units and sit 4
  // above the middle.
  SceneObject& text = Inset(o, "Text", 16, 16, 8, 16);
  Words(text, id, 38).color = kParentsButtonInk;
  return button;
}

/// The round close button at `position` from the top-right corner of `parent`; the back key presses it.
engine::Button& CloseButton(SceneObject& parent, Vec2 position) {
  // Negative offsets move the button into the parent: {-70, -70} with a size of 140 puts it flush
  // in the corner. Closing itself is left to the caller, since the button does not know its
  // window.
  engine::Button& close = ArtButton(parent, "CloseButton", "button_close", {1, 1}, position, {140, 140});
  close.Owner().AddComponent<ui::BackControl>();
  close.onClick.AddListener(close.Owner(), [] { Click(); });
  return close;
}

/// The window's root: inactive, filling the manager, with its group.
template <class W>
W& WindowRoot(SceneObject& parent, std::string name) {
  SceneObject& root = Fill(parent, std::move(name));
  // Switched off before the component is added, so the window is not active while its fields are
  // still unset and its parts half built.
  root.SetActive(false);
  W& window = root.AddComponent<W>();
  window.canvasGroup = &root.AddComponent<engine::CanvasGroup>();
  return window;
}

/// The dimmed screen behind a small window: it takes every touch that misses the window.
void DimScreen(SceneObject& root, float alpha) {
  // Call this before WindowPanel: later children are drawn over earlier ones, and a dim added
  // afterwards would cover the panel and take its touches.
  SceneObject& dim = Fill(root, "Dim");
  // The rectangle is stretched over its parent, so this width is added to the parent's: 600 units
  // past each side.
  dim.Rect().sizeDelta = {1200, 0};  // wider than any screen shape
  auto& shade = dim.AddComponent<engine::Image>();
  shade.color = {0.08f, 0.1f, 0.16f, alpha};
}

/// The white panel of a small window, centred.
SceneObject& WindowPanel(SceneObject& root, Vec2 size) {
  SceneObject& panel = Place(root, "Panel", {0.5f, 0.5f}, {0, 0}, size);
  Sliced(panel, "parents_panel", true);
  return panel;
}

/// A text field on its white frame, with a placeholder of the tables.
engine::TextInput& Field(SceneObject& parent, std::string name, std::string_view hintId, Vec2 position, Vec2 size,
                         bool multiLine) {
  SceneObject& o = Place(parent, std::move(name), {0.5f, 1}, position, size);
  // The frame takes the taps for the whole field, because both labels inside it ignore them.
  Sliced(o, "parents_field", true);
  auto& input = o.AddComponent<engine::TextInput>();
  input.multiLine = multiLine;
  // Text and placeholder share this alignment and the same insets, so typed words begin exactly
  // where the hint stood.
  const auto align = multiLine ? engine::TextAlignment::UpperLeft : engine::TextAlignment::MiddleLeft;
  input.textComponent = &Plain(Inset(o, "Text", 30, 30, 20, 20), 36, align);
  input.placeholder = &Words(Inset(o, "Placeholder", 30, 30, 20, 20), hintId, 36, align);
  // Replaces the slate ink set by Words, so that a hint is not mistaken for something already
  // typed.
  input.placeholder->color = {0.55f, 0.6f, 0.68f, 1};
  return input;
}

// Builds the gate with empty sum, result and answer labels; no sum is chosen here. The window
// component receives references to all of them and to the three answer buttons.
ui::ParentControlWindow& MakeParentControlWindow(SceneObject& parent) {
  auto& gate = WindowRoot<ui::ParentControlWindow>(parent, "ParentControlWindow");
  SceneObject& root = gate.Owner();
  DimScreen(root, 0.6f);
  SceneObject& panel = WindowPanel(root, {1000, 720});
  Words(Place(panel, "Title", {0.5f, 1}, {0, -90}, {700, 90}), "gate.title", 56);
  // Room for two lines: some languages ask at more length.
  Words(Place(panel, "Prompt", {0.5f, 1}, {0, -185}, {800, 120}), "gate.prompt", 36);
  // The sum is right-aligned in a box from -370 to 190 and the result left-aligned in one from 230
  // to 490. The two therefore meet across a steady gap of 40 however many digits either has;
  // moving one box means moving the other.
  gate.equitionText = &Plain(Place(panel, "Equation", {0.5f, 0.5f}, {-90, 20}, {560, 170}), 110,
                             engine::TextAlignment::MiddleRight);
  // The answer a word's space after the sum: a line's leading space is not drawn.
  gate.resultText = &Plain(Place(panel, "Result", {0.5f, 0.5f}, {360, 20}, {260, 170}), 110,
                           engine::TextAlignment::MiddleLeft);
  // Centres at -300, 0 and 300 with a width of 240 leave 60 between neighbours. The buttons enter
  // answerButtons from left to right.
  for (int i = 0; i < 3; ++i) {
    SceneObject& b = Place(panel, "Answer" + std::to_string(i + 1), {0.5f, 0}, {-300 + 300 * float(i), 150}, {240, 150});
    engine::Image& back = Sliced(b, "parents_button", true);
    auto& answer = b.AddComponent<ui::ParentControlAnswerButton>();
    answer.button = &b.AddComponent<engine::Button>();
    answer.button->targetGraphic = &back;
    answer.text = &Plain(Inset(b, "Text", 10, 10, 8, 16), 80);
    answer.text->color = kParentsButtonInk;
    gate.answerButtons.emplace_back(&answer);
  }
  // The handler outlives this function and may outlive the window, so it holds a Ref that can be
  // tested rather than a plain reference.
  engine::Ref<ui::ParentControlWindow> self = &gate;
  CloseButton(panel, {-70, -70}).onClick.AddListener(panel, [self] {
    if (self) self->Hide();
  });
  auto& anim = root.AddComponent<engine::Animator>();
  anim.controllerPath = "Animations/Windows/ParentControlWindow";
  gate.anim = &anim;
  return gate;
}

// Builds the parents' page in layers: a backdrop over the whole window, then a safe panel with the
// fixed title and close button, and below them a scrolling page. Most positions on that page are
// measured from the top centre of its content, with y negative downwards.
ui::ParentsInfoWindow& MakeParentsInfoWindow(SceneObject& parent) {
  auto& info = WindowRoot<ui::ParentsInfoWindow>(parent, "ParentsInfoWindow");
  SceneObject& root = info.Owner();
  engine::Ref<ui::ParentsInfoWindow> self = &info;

  SceneObject& background = Fill(root, "BackgroundHolder");
  Backdrop(background, "Background", "parents_background").raycastTarget = true;  // the menu takes no touch
  info.backgroundHolder = &background;

  SceneObject& base = Fill(root, "BaseHolder");
  info.baseHolder = &base;
  SceneObject& safe = SafePanel(base);
  // Column centres and width: the left column spans -660 to -40 and the right one 40 to 660,
  // leaving 80 between them.
  constexpr float kLeft = -350, kRight = 350, kColumn = 620;
  // The title is a child of the safe panel and not of the scrolled content, so it stays put. Its
  // centre works out at -210, which with a width of 900 puts its left edge at -660, level with the
  // left column.
  SceneObject& title = Place(safe, "Title", {0.5f, 1}, {kLeft - kColumn / 2 + 450, -100}, {900, 100});
  Words(title, "parents.title", 64, engine::TextAlignment::MiddleLeft);
  engine::Button& close = CloseButton(safe, {-110, -100});
  close.onClick.AddListener(safe, [self] {
    if (self) self->Hide();
  });

  // The page below the title scrolls: everything fits a 16:9 screen but the language choice.
  SceneObject& page = Inset(safe, "Page", 0, 0, 190, 0);
  // An invisible surface: the labels take no touches, so without it a drag begun on a text or in a
  // gap would have nothing on the page to land on.
  page.AddComponent<engine::Image>().color = {1, 1, 1, 0};
  page.AddComponent<engine::RectMask>();
  auto& scroll = page.AddComponent<engine::ScrollView>();
  info.descriptionHolder = &page;
  SceneObject& content = page.CreateChild("Content");
  // The columns get the first 1200 units and the language slot the rest: 1200 + 360 = 1560. The
  // slot's position below repeats the 1200, so change both together or the slot will overlap the
  // columns or run past the end of the scroll.
  content.Rect().sizeDelta = {0, 400 + 800 + kLanguageSlotSize.y};
  scroll.content = &content;

  // Left column: progress at a glance, then the paintings.
  Words(Place(content, "ProgressHeading", {0.5f, 1}, {kLeft, -40}, {kColumn, 70}), "parents.progress", 46,
        engine::TextAlignment::MiddleLeft);
  // The icon order is also the order of progressRows, so whatever fills the rows by index must use
  // the same sequence.
  const std::array<const char*, 4> icons{"button_mixup", "button_putin", "button_jigsaw", "button_painting"};
  for (int i = 0; i < 4; ++i) {
    // The rows are centred at -150, -265, -380 and -495; the last icon ends at -540, 20 above the
    // legend. x0 is the column's left edge, -660, and the completions label ends at x0 + 620,
    // exactly the right edge.
    const float y = -150 - 115 * float(i), x0 = kLeft - kColumn / 2;
    // The row object fills the whole content, so its parts use the same coordinates as everything
    // else on the page. The mirroring at the end of this function depends on that.
    SceneObject& row = Fill(content, "ProgressRow" + std::to_string(i + 1));
    Picture(Place(row, "Icon", {0.5f, 1}, {x0 + 45, y}, {90, 90}), icons[std::size_t(i)]);
    SceneObject& bar = Place(row, "Bar", {0.5f, 1}, {x0 + 240, y}, {260, 40});
    Sliced(bar, "parents_bar");
    SceneObject& fill = bar.CreateChild("Fill");
    fill.Rect().Stretch();
    // Pulling the right anchor back to 0 after the stretch makes the fill start with no width.
    // Raising anchorMax.x then widens it in proportion: 0.5 covers 130 of the bar's 260 units.
    fill.Rect().anchorMax = {0, 1};
    Sliced(fill, "parents_bar_fill");
    ui::ParentsInfoWindow::ProgressRow r;
    r.fill = &fill;
    r.levels = &Plain(Place(row, "Levels", {0.5f, 1}, {x0 + 440, y}, {130, 70}), 38);
    Picture(Place(row, "Star", {0.5f, 1}, {x0 + 527, y}, {44, 44}), "tile_done_star");
    r.completions = &Plain(Place(row, "Completions", {0.5f, 1}, {x0 + 588, y}, {64, 70}), 38,
                           engine::TextAlignment::MiddleLeft);
    info.progressRows.push_back(r);
  }
  // Three lines of the legend, then the paintings.
  Words(Place(content, "ProgressLegend", {0.5f, 1}, {kLeft, -630}, {kColumn, 140}), "parents.progress_legend", 28,
        engine::TextAlignment::UpperLeft);
  WordsButton(content, "SavePaintingsButton", "parents.save_paintings", {0.5f, 1}, {kLeft - kColumn / 2 + 220, -810},
              {440, 120})
      .onClick.AddListener(content, [self] {
        if (self) self->SavePaintings();
      });
  // The report takes 880 to 1000 units below the top and the "nothing" message 890 to 950, the
  // same spot under the save button. Both start hidden, and showing one requires hiding the other.
  SceneObject& report = Place(content, "ExportReport", {0.5f, 1}, {kLeft, -940}, {kColumn, 120});
  Words(Place(report, "Saved", {0, 1}, {230, -25}, {460, 50}), "parents.paintings_saved", 32,
        engine::TextAlignment::MiddleLeft);
  info.exportCount = &Plain(Place(report, "Count", {0, 1}, {520, -25}, {120, 50}), 36, engine::TextAlignment::MiddleLeft);
  info.exportFolder = &Plain(Place(report, "Folder", {0, 1}, {kColumn / 2, -85}, {kColumn, 50}), 28,
                             engine::TextAlignment::MiddleLeft);
  report.SetActive(false);
  info.exportReport = &report;
  SceneObject& nothing = Place(content, "ExportNothing", {0.5f, 1}, {kLeft, -920}, {kColumn, 60});
  Words(nothing, "parents.paintings_none", 32, engine::TextAlignment::MiddleLeft);
  nothing.SetActive(false);
  info.exportNothing = &nothing;

  // Right column: a word to the parents and the ways out of the game.
  Words(Place(content, "Description", {0.5f, 1}, {kRight, -130}, {kColumn, 220}), "parents.description", 34,
        engine::TextAlignment::UpperLeft);
  // Pairs a button with the member function it calls, so that one loop can build and wire all the
  // ways out.
  struct Way {
    const char* name;
    const char* id;
    void (ui::ParentsInfoWindow::*action)();
  };
  const std::array<Way, 5> ways{{{"RateButton", "parents.rate", &ui::ParentsInfoWindow::RateUs},
                                 {"ContactButton", "parents.contact", &ui::ParentsInfoWindow::ContactUs},
                                 {"WebsiteButton", "parents.website", &ui::ParentsInfoWindow::OpenLink},
                                 {"SocialButton", "parents.social", &ui::ParentsInfoWindow::FacebookLink},
                                 {"PrivacyButton", "parents.privacy", &ui::ParentsInfoWindow::OpenPrivacyPolicy}}};
  for (std::size_t i = 0; i < ways.size(); ++i) {
    // Two to a row across the column, a finger's gap (24) between them.
    constexpr float kWayWidth = (kColumn - 24) / 2;
    // Even indices go left and odd ones right, while i / 2 drops the remainder to give the row.
    // Each button is 298 wide: the left one spans 40 to 338 and the right one 362 to 660. The
    // fifth button (i = 4) stands alone on the left at y = -630.
    const float side = i % 2 ? 1.0f : -1.0f;
    const Vec2 at{kRight + side * (kWayWidth / 2 + 12), -330 - 150 * float(i / 2)};
    // Copied out because the handler runs long after the local table is gone.
    auto action = ways[i].action;
    WordsButton(content, ways[i].name, ways[i].id, {0.5f, 1}, at, {kWayWidth, 120}).onClick.AddListener(content, [self, action] {
      if (self) (self.Get()->*action)();
    });
  }

  // The bottom of the page holds the language choice.
  SceneObject& languageSlot =
      Place(content, "LanguageSlot", {0.5f, 1}, {0, -1200 - kLanguageSlotSize.y / 2}, kLanguageSlotSize);
  BuildLanguageChooser(languageSlot, {0.5f, 0.5f}, {0, 0});

  // Right to left the page mirrors: the title and the progress on the right, the close button at the
  // top left, each progress row running from its icon on the right.
  auto& mirror = root.AddComponent<localization::RightToLeftRow>();
  // The title and close button are listed by hand because they lie outside the content that the
  // loop walks.
  mirror.items = {&title, &close.Owner()};
  // Runs after all the content is built: a child added to the page later would not be mirrored.
  for (std::size_t i = 0; i < content.ChildCount(); ++i) {
    SceneObject& item = content.Child(i);
    // A progress row fills the content, so mirroring the row itself would move nothing; its parts
    // are listed in its place. The export report is a box inside the left column, so both the box
    // and its parts are listed. Rows are recognised by name, so renaming them would break their
    // mirroring; ProgressHeading and ProgressLegend do not match the prefix and count as ordinary
    // items.
    const bool row = item.Name().starts_with("ProgressRow"), holdsParts = row || &item == &report;
    if (!row) mirror.items.emplace_back(&item);
    if (holdsParts)
      for (std::size_t j = 0; j < item.ChildCount(); ++j) mirror.items.emplace_back(&item.Child(j));
  }
  return info;
}

// Builds the rate invitation. There is no round close button here: declining is the "later"
// button's task.
ui::RateWindow& MakeRateWindow(SceneObject& parent) {
  auto& rate = WindowRoot<ui::RateWindow>(parent, "RateWindow");
  SceneObject& root = rate.Owner();
  DimScreen(root, 0.45f);
  SceneObject& panel = WindowPanel(root, {1000, 640});
  Words(Place(panel, "Title", {0.5f, 1}, {0, -90}, {800, 90}), "rate.title", 56);
  SceneObject& text = Place(panel, "Text", {0.5f, 0.5f}, {0, 40}, {820, 250});
  Words(text, "rate.text", 36);
  // The window keeps a list of texts; this one is the single entry added here.
  rate.m_AndroidTexts.emplace_back(&text);
  engine::Ref<ui::RateWindow> self = &rate;
  WordsButton(panel, "RateButton", "rate.rate", {0.5f, 0}, {-210, 120}, {380, 120}).onClick.AddListener(panel, [self] {
    if (self) self->Rate();
  });
  engine::Button& later = WordsButton(panel, "LaterButton", "rate.later", {0.5f, 0}, {210, 120}, {380, 120});
  // Makes the back key act as "later", so leaving that way hides the window and does not rate.
  later.Owner().AddComponent<ui::BackControl>();
  later.onClick.AddListener(panel, [self] {
    if (self) self->Hide();
  });
  return rate;
}

ui::ContactWindow& MakeContactWindow(SceneObject& parent) {
  auto& contact = WindowRoot<ui::ContactWindow>(parent, "ContactWindow");
  SceneObject& root = contact.Owner();
  DimScreen(root, 0.45f);
  SceneObject& panel = WindowPanel(root, {1100, 880});
  Words(Place(panel, "Title", {0.5f, 1}, {0, -80}, {800, 90}), "contact.title", 56);
  contact.body = &Field(panel, "Message", "contact.message_hint", {0, -320}, {960, 300}, true);
  // The message is limited both in characters and in lines, since line breaks alone could fill the
  // field long before 500 characters.
  contact.body->characterLimit = 500;
  contact.body->lineLimit = 8;
  contact.mail = &Field(panel, "Mail", "contact.mail_hint", {0, -560}, {960, 120}, false);
  contact.mail->characterLimit = 120;
  engine::Ref<ui::ContactWindow> self = &contact;
  // The handler calls Send and does not hide the window; whether it closes afterwards is up to
  // Send.
  WordsButton(panel, "SendButton", "contact.send", {0.5f, 0}, {-180, 110}).onClick.AddListener(panel, [self] {
    if (self) self->Send();
  });
  engine::Button& close = WordsButton(panel, "CloseButton", "button.close", {0.5f, 0}, {180, 110});
  close.Owner().AddComponent<ui::BackControl>();
  close.onClick.AddListener(panel, [self] {
    if (self) self->Hide();
  });
  return contact;
}

// Builds the privacy window: a long text and the device's folders inside a masked scroll view. The
// window receives the scroll view, the text, the folders label and the close button.
ui::PrivacyPolicyWindow& MakePrivacyPolicyWindow(SceneObject& parent) {
  auto& privacy = WindowRoot<ui::PrivacyPolicyWindow>(parent, "PrivacyPolicyWindow");
  SceneObject& root = privacy.Owner();
  DimScreen(root, 0.45f);
  SceneObject& panel = WindowPanel(root, {1300, 940});
  Words(Place(panel, "Title", {0.5f, 1}, {0, -80}, {900, 90}), "privacy.title", 56);
  // The view runs from 130 below the panel's top to 170 above its bottom, just clear of the title
  // (ending at 125) and the close button (reaching up to 160). There is little room to enlarge any
  // of the three.
  SceneObject& view = Place(panel, "Scroll", {0.5f, 0.5f}, {0, 20}, {1160, 640});  // a line cut in half says there is more
  view.AddComponent<engine::Image>().color = {1, 1, 1, 0};
  view.AddComponent<engine::RectMask>();
  auto& scroll = view.AddComponent<engine::ScrollView>();
  SceneObject& content = view.CreateChild("Content");
  content.Rect().sizeDelta = {0, 1400};
  scroll.content = &content;
  privacy.scrollRect = &scroll;
  SceneObject& text = content.CreateChild("Text");
  // Anchored along the top edge with the pivot at the top, the text keeps the content's width less
  // 20 on each side, and a change of height extends it downwards without shifting the first line.
  text.Rect().anchorMin = {0, 1};
  text.Rect().anchorMax = {1, 1};
  text.Rect().pivot = {0.5f, 1};
  text.Rect().sizeDelta = {-40, 4000};
  privacy.policyText = &Words(text, "privacy.text", 34, engine::TextAlignment::UpperLeft);
  privacy.policyText->lineSpacing = 1.15f;
  // The folders the text speaks of, as this device has them.
  SceneObject& folders = content.CreateChild("Folders");
  // The same anchoring as the text, so this label also starts at the content's top; its place
  // below the text depends on the text's height, and the window holds it as its footer.
  folders.Rect().anchorMin = {0, 1};
  folders.Rect().anchorMax = {1, 1};
  folders.Rect().pivot = {0.5f, 1};
  folders.Rect().sizeDelta = {-40, 110};
  // The paths are read once, while the window is built, and stay as they are when the language
  // changes.
  Plain(folders, 30, engine::TextAlignment::UpperLeft).text =
      engine::Application::ConfigPath().string() + "\n" + engine::Application::PersistentDataPath().string();
  privacy.footer = &folders;
  engine::Button& close = WordsButton(panel, "CloseButton", "button.close", {0.5f, 0}, {0, 100});
  close.Owner().AddComponent<ui::BackControl>();
  // Just the click sound is attached here; the window gets the button itself instead of a handler
  // that hides it, as the other windows have.
  privacy.closeButton = &close;
  return privacy;
}

}  // namespace parents_parts

// The public builders forward into parents_parts, a named namespace that keeps short helper names
// such as Click and Field from colliding with others in scenes.
ui::ParentControlWindow& BuildParentControlWindow(engine::SceneObject& parent) { return parents_parts::MakeParentControlWindow(parent); }
ui::ParentsInfoWindow& BuildParentsInfoWindow(engine::SceneObject& parent) { return parents_parts::MakeParentsInfoWindow(parent); }
ui::RateWindow& BuildRateWindow(engine::SceneObject& parent) { return parents_parts::MakeRateWindow(parent); }
ui::ContactWindow& BuildContactWindow(engine::SceneObject& parent) { return parents_parts::MakeContactWindow(parent); }
ui::PrivacyPolicyWindow& BuildPrivacyPolicyWindow(engine::SceneObject& parent) { return parents_parts::MakePrivacyPolicyWindow(parent); }

// Appends without looking for existing entries, so a second call on the same manager would list
// every window twice.
void RegisterParentsWindows(ui::WindowManager& windows) {
  // The explicit return type matters: a lambda without it would deduce a plain value and try to
  // copy the window instead of returning a reference to the one in the scene.
  windows.windows.push_back({typeid(ui::ParentControlWindow), [](engine::SceneObject& p) -> ui::Window& { return BuildParentControlWindow(p); }});
  windows.windows.push_back({typeid(ui::ParentsInfoWindow), [](engine::SceneObject& p) -> ui::Window& { return BuildParentsInfoWindow(p); }});
  windows.windows.push_back({typeid(ui::RateWindow), [](engine::SceneObject& p) -> ui::Window& { return BuildRateWindow(p); }});
  windows.windows.push_back({typeid(ui::ContactWindow), [](engine::SceneObject& p) -> ui::Window& { return BuildContactWindow(p); }});
  windows.windows.push_back({typeid(ui::PrivacyPolicyWindow), [](engine::SceneObject& p) -> ui::Window& { return BuildPrivacyPolicyWindow(p); }});
}

}  // namespace scenes
