// The text field: focus by tap, typing, editing keys, the limit and the end of editing.
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text_input.h"
#include "tests/support/ui_fixture.h"

namespace {

// A field of 600 x 100 in the middle of the screen, covering x 660 to 1260 and y 490 to 590. A tap
// at (960, 540) hits it and one at (100, 100) misses it.
class TextInputTest : public testing_support::UiFixture {
 protected:
  TextInputTest() {
    engine::SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& field = canvas.CreateChild("Field");
    field.Rect().sizeDelta = {600, 100};
    field.AddComponent<engine::Image>();
    input = &field.AddComponent<engine::TextInput>();
    engine::SceneObject& text = field.CreateChild("Text");
    text.Rect().Stretch();
    input->textComponent = &text.AddComponent<engine::Label>();
    engine::SceneObject& hint = field.CreateChild("Placeholder");
    hint.Rect().Stretch();
    input->placeholder = &hint.AddComponent<engine::Label>();
    // Each end of editing adds its text, so comparing the whole vector checks the text and also
    // that the event came just once.
    input->onEndEdit.AddListener([this](const std::string& t) { ended.push_back(t); });
  }
  engine::TextInput* input;
  std::vector<std::string> ended;
};

TEST_F(TextInputTest, TapTypeEditAndEnter) {
  Step();
  Pointer().Tap({960, 540});
  Step();
  ASSERT_TRUE(input->IsFocused());
  EXPECT_TRUE(Pointer().TextInputActive()) << "the platform's text input is on while editing";
  EXPECT_FALSE(input->placeholder->Owner().ActiveSelf());
  Pointer().TypeText("Héllo");
  Step();
  // The two Backspaces take "o" and "l" from "Héllo", leaving "Hél", and "p!" follows. Were all
  // text applied before the keys, "Héllop!" would lose its last two characters instead.
  Pointer().PressKey(engine::EditKey::Backspace);
  Pointer().PressKey(engine::EditKey::Backspace);
  Pointer().TypeText("p!");
  Step();
  EXPECT_EQ(input->Text(), "Hélp!") << "keys and text of one frame apply in the order they came";
  // The label carries a trailing "|" during editing that Text() does not contain, so the two must
  // not be compared with each other.
  EXPECT_EQ(input->textComponent->text, "Hélp!|");
  Pointer().PressKey(engine::EditKey::Enter);
  Step();
  EXPECT_FALSE(input->IsFocused());
  EXPECT_FALSE(Pointer().TextInputActive());
  EXPECT_EQ(ended, (std::vector<std::string>{"Hélp!"}));
}

TEST_F(TextInputTest, LimitAndTapElsewhereEndEditing) {
  input->characterLimit = 3;
  Step();
  Pointer().Tap({960, 540});
  Step();
  // All six characters arrive in one frame. The first three are kept and the rest dropped, rather
  // than the whole text being refused.
  Pointer().TypeText("abcdef");
  Step();
  EXPECT_EQ(input->Text(), "abc");
  Pointer().Tap({100, 100});
  Step();
  EXPECT_FALSE(input->IsFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"abc"}));
  // The placeholder needs a field that is both empty and out of focus: the test above finds it
  // hidden right after the tap, before anything is typed.
  input->SetText("");
  Step();
  EXPECT_TRUE(input->placeholder->Owner().ActiveSelf()) << "the placeholder shows again when empty";
}

TEST_F(TextInputTest, MultiLineEnterStartsANewLineUpToTheLimit) {
  input->multiLine = true;
  // The limit counts lines, not breaks, so 3 allows two line breaks.
  input->lineLimit = 3;
  Step();
  Pointer().Tap({960, 540});
  Step();
  Pointer().TypeText("Hi");
  Pointer().PressKey(engine::EditKey::Enter);
  Pointer().TypeText("there");
  Step();
  EXPECT_TRUE(input->IsFocused()) << "Enter does not end the editing of a multi-line field";
  EXPECT_EQ(input->Text(), "Hi\nthere");
  // The text has two lines here. The first Enter opens the third, the second is refused, and "!"
  // lands on the third line.
  Pointer().PressKey(engine::EditKey::Enter);
  Pointer().PressKey(engine::EditKey::Enter);
  Pointer().TypeText("!");
  Step();
  EXPECT_EQ(input->Text(), "Hi\nthere\n!") << "no fourth line";
  // The first Backspace removes "!", the second the line break before it.
  Pointer().PressKey(engine::EditKey::Backspace);
  Pointer().PressKey(engine::EditKey::Backspace);
  Step();
  EXPECT_EQ(input->Text(), "Hi\nthere") << "Backspace removes a line break like any character";
  // Neither the accepted Enters nor the refused one may raise onEndEdit; only the tap outside
  // does.
  EXPECT_TRUE(ended.empty());
  Pointer().Tap({100, 100});
  Step();
  EXPECT_EQ(ended, (std::vector<std::string>{"Hi\nthere"}));
}

}  // namespace
