// The parents' windows: the composed support e-mail, the contact window behind the gate, the rate
// prompt counted from the flow's level-complete callbacks and shown only in the parents' window, the
// rate button, and the privacy text's way back.
#include <gtest/gtest.h>

#include "engine/platform/url_address.h"
#include "engine/ui/text_input.h"
#include "game/flow/scene_controller.h"
#include "game/save/save_manager.h"
#include "game/shell/const.h"
#include "game/shell/base/game_type.h"
#include "game/ui/contact_window.h"
#include "game/ui/parents_info_window.h"
#include "game/ui/privacy_policy_window.h"
#include "game/ui/rate_controller.h"
#include "game/ui/rate_window.h"
#include "tests/game/ui/parents_fixture.h"

namespace {

using save::SaveManager;
using ui::ContactWindow;
using ui::WindowManager;

// One message and sender with the exact link they must produce. Source text is UTF-8, so letters
// outside ASCII become one escape for each byte.
struct MailCase {
  const char* message;
  const char* sender;
  const char* link;
};

TEST(ContactMailTest, SpacesAreEscapedAsPercentTwentyAndTheLineBreakIsEncoded) {
  // The encoded line break and "E-mail:" follow the message even when both fields are empty. The
  // added break is CR LF (%0D%0A), while a line feed typed in the message stays a single %0A. A
  // "ü" is two bytes in UTF-8 and becomes %C3%BC.
  const MailCase cases[] = {
      {"Hello there", "mum@home.example",
       "mailto:support@playroom.example?subject=Game%20report&body=Hello%20there%0D%0AE-mail%3Amum%40home.example"},
      {"", "", "mailto:support@playroom.example?subject=Game%20report&body=%0D%0AE-mail%3A"},
      {"1+1=2 & more?\nnext", "a b@x.example",
       "mailto:support@playroom.example?subject=Game%20report&body=1%2B1%3D2%20%26%20more%3F%0Anext%0D%0AE-mail%3Aa%20b%40x.example"},
      {"Grüße", "x@y.example", "mailto:support@playroom.example?subject=Game%20report&body=Gr%C3%BC%C3%9Fe%0D%0AE-mail%3Ax%40y.example"},
  };
  for (const MailCase& c : cases) {
    const std::string link = ContactWindow::ComposeMail(c.message, c.sender);
    EXPECT_EQ(link, c.link);
    // A plus typed by the user becomes %2B, so no plus at all may be left in the link, whatever
    // the message holds.
    EXPECT_EQ(link.find('+'), std::string::npos) << "never a plus for a space";
    // The composed link must also pass the address check, or it would be refused after the gate;
    // the refusal's reason is printed on failure.
    EXPECT_TRUE(engine::UrlAddress::IsAllowed(link)) << engine::UrlAddress::Refusal(link);
  }
}

// Adds the parents' windows and a scene controller to the gate's scene. Windows are only
// registered here and built by their factories later. Tests drive the rate prompt by invoking the
// controller's `onLevelComplete` directly, without playing a level.
class ParentsWindowsTest : public parents_tests::ParentsTest {
 protected:
  ParentsWindowsTest() {
    controller = &scene.CreateObject("SceneController").AddComponent<flow::SceneController>();
    windows->sceneController = controller;
    // The fields are connected by the callback because `Send` reads both the message and the
    // sender from them.
    Register<ContactWindow>("ContactWindow", [this](engine::SceneObject& root, ContactWindow& w) {
      w.body = &Field(root, "Body");
      w.mail = &Field(root, "Mail");
    });
    Register<ui::RateWindow>("RateWindow");
    Register<ui::ParentsInfoWindow>("ParentsInfoWindow");
    Register<ui::PrivacyPolicyWindow>("PrivacyPolicyWindow");
  }

  template <class T>
  void Register(const char* name, std::function<void(engine::SceneObject&, T&)> fill = {}) {
    // The factory runs after `Register` has returned, so it captures by value. `name` is copied as
    // a pointer only and must outlive the registration, which string literals do.
    windows->windows.push_back({typeid(T), [name, fill](engine::SceneObject& parent) -> ui::Window& {
                                  engine::SceneObject& root = parent.CreateChild(name);
                                  root.Rect().Stretch();
                                  // Kept inactive until `fill` has set the fields, so the window
                                  // doesn't start with empty references. Showing it is left to the
                                  // window manager.
                                  root.SetActive(false);
                                  T& w = root.AddComponent<T>();
                                  if (fill) fill(root, w);
                                  return w;
                                }});
  }
  static engine::TextInput& Field(engine::SceneObject& parent, const char* name) {
    return parent.CreateChild(name).AddComponent<engine::TextInput>();
  }
  /// A rate controller counting this scene's level completions.
  ui::RateController& NewRateController() {
    engine::SceneObject& o = scene.CreateObject("RateController");
    // Inactive while its references are set, so that the controller starts with both the scene
    // controller and the window list in place.
    o.SetActive(false);
    auto& rate = o.AddComponent<ui::RateController>();
    rate.sceneController = controller;
    rate.windowManagers = {windows};
    o.SetActive(true);
    Step();
    return rate;
  }
  // Also false for a window that was never built, so a test can ask before the first showing.
  bool IsOpen(const char* name) const {
    engine::SceneObject* w = holder->FindChild(name);
    return w && w->ActiveSelf();
  }

  flow::SceneController* controller = nullptr;
};

TEST_F(ParentsWindowsTest, SendKeepsTheTextUntilTheGateIsPassedThenOpensTheMail) {
  auto* contact = windows->ShowWindow<ContactWindow>(nullptr, WindowManager::OpenOverOther);
  ASSERT_NE(contact, nullptr);
  contact->body->SetText("The app is lovely");
  contact->mail->SetText("dad@home.example");
  contact->Send();
  Step();
  // A wrong answer closes the gate but must leave the contact window and its text alone, so that
  // `Send` can be tried again.
  Answer(*Gate(), false);
  EXPECT_TRUE(Opened().empty());
  EXPECT_TRUE(IsOpen("ContactWindow"));
  EXPECT_EQ(contact->body->Text(), "The app is lovely") << "a wrong answer costs no typing";
  contact->Send();
  Step();
  Answer(*Gate(), true);
  // One entry only: the first, failed request must not have left a listener that opens the mail a
  // second time on this pass.
  EXPECT_EQ(Opened(), std::vector<std::string>{ContactWindow::ComposeMail("The app is lovely", "dad@home.example")});
  EXPECT_EQ(contact->body->Text(), "");
  EXPECT_EQ(contact->mail->Text(), "");
  EXPECT_FALSE(IsOpen("ContactWindow"));
}

TEST_F(ParentsWindowsTest, TheSixthCompletedLevelMakesThePromptDueOnlyForTheParentsWindow) {
  ui::RateController& rate = NewRateController();
  // Five completions, one short of the first threshold of 6.
  for (int level = 1; level <= 5; ++level) controller->onLevelComplete.Invoke(shell::Jigsaw, level);
  EXPECT_FALSE(rate.InvitationDue());
  EXPECT_EQ(rate.PopupRate(), 6);
  controller->onLevelComplete.Invoke(shell::Jigsaw, 6);
  EXPECT_TRUE(rate.InvitationDue());
  // Reaching the threshold moves it on by 6 and stores it at once, so a restart doesn't ask again
  // at the sixth level.
  EXPECT_EQ(rate.PopupRate(), 12);
  EXPECT_EQ(SaveManager::GetInt(SaveManager::SaveKeys::PopupRate, 0), 12);
  EXPECT_FALSE(IsOpen("RateWindow")) << "never over a child's game";
  controller->onLevelComplete.Invoke(shell::Jigsaw, 7);
  // The count went back to 0 at the sixth level and stands still while the invitation is waiting.
  EXPECT_EQ(rate.LevelCount, 0) << "the seventh is not counted";
  // The parents open their window: the invitation shows once, over it.
  windows->ShowWindow<ui::ParentsInfoWindow>(nullptr, WindowManager::Lower);
  EXPECT_TRUE(IsOpen("RateWindow"));
  auto* rateWindow = holder->FindChild("RateWindow")->GetComponent<ui::RateWindow>();
  // Later children are drawn on top, so the last child is the front window.
  EXPECT_EQ(&holder->Child(holder->ChildCount() - 1), &rateWindow->Owner()) << "drawn over the parents' window";
  rateWindow->Hide();
  windows->ShowWindow<ui::ParentsInfoWindow>(nullptr, WindowManager::Lower);
  // Opening the parents' window again brings no second invitation: the first showing used it up.
  EXPECT_FALSE(IsOpen("RateWindow"));
  // The count is written when the controller stops; the next run prompts at the twelfth level.
  controller->onLevelComplete.Invoke(shell::Jigsaw, 8);
  rate.Owner().SetActive(false);
  // The eighth level isn't counted either, although the invitation has been shown by then. The
  // default of -1 tells a stored 0 from a count that was never written.
  EXPECT_EQ(SaveManager::GetInt(SaveManager::SaveKeys::LevelsFinished, -1), 0);
  // Stands for the next run: it starts from the stored count of 0 and the stored threshold of 12.
  // The earlier controller is inactive by now. Eleven levels of another game leave it one short.
  ui::RateController& next = NewRateController();
  for (int level = 1; level <= 11; ++level) controller->onLevelComplete.Invoke(shell::PutIn, level);
  engine.SendApplicationPause(true);
  EXPECT_EQ(SaveManager::GetInt(SaveManager::SaveKeys::LevelsFinished, -1), 11) << "and when the application pauses";
  engine.SendApplicationPause(false);
  EXPECT_FALSE(next.InvitationDue());
  // The twelfth completion reaches the stored threshold, 11 + 1 = 12. Pausing in between wrote the
  // count without resetting it.
  controller->onLevelComplete.Invoke(shell::PutIn, 12);
  EXPECT_TRUE(next.InvitationDue());
}

TEST_F(ParentsWindowsTest, RateStoresRateAndAsksForTheStorePageBehindTheGate) {
  auto* rateWindow = windows->ShowWindow<ui::RateWindow>(nullptr, WindowManager::OpenOverOther);
  ASSERT_NE(rateWindow, nullptr);
  EXPECT_FALSE(SaveManager::GetBool(SaveManager::SaveKeys::Rate, false));
  rateWindow->Rate();
  // Stored as soon as the button is used, before the gate is answered, so the choice is kept even
  // if the gate is never passed.
  EXPECT_TRUE(SaveManager::GetBool(SaveManager::SaveKeys::Rate, false));
  EXPECT_FALSE(IsOpen("RateWindow"));
  Step();
  // The window has closed, but the store page is still waiting for the gate.
  EXPECT_TRUE(Opened().empty());
  Answer(*Gate(), true);
  EXPECT_EQ(Opened(), std::vector<std::string>{std::string(shell::Const::desktopStorePage)})
      << "a desktop has no store: the project's page";
}

TEST_F(ParentsWindowsTest, ClosingThePrivacyTextGoesBackToTheParentsWindow) {
  auto* info = windows->ShowWindow<ui::ParentsInfoWindow>(nullptr, WindowManager::Lower);
  ASSERT_NE(info, nullptr);
  info->OpenPrivacyPolicy();
  auto* privacy = holder->FindChild("PrivacyPolicyWindow")->GetComponent<ui::PrivacyPolicyWindow>();
  ASSERT_TRUE(IsOpen("PrivacyPolicyWindow"));
  // Closing must bring the parents' window back, not just hide the text and leave the screen
  // empty.
  privacy->Close();
  EXPECT_FALSE(IsOpen("PrivacyPolicyWindow"));
  EXPECT_TRUE(IsOpen("ParentsInfoWindow"));
  EXPECT_TRUE(Opened().empty()) << "the privacy text is ours: nothing leaves the game";
}

}  // namespace
