// The one-line text field: focus by a press, typed text to the focused field only, the masked
// display, and lengths counted in characters.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/base/Log.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UiFactory.h"

using namespace sg;

namespace {

// Drives two text fields, one plain and one masked, and compares the text each holds with what its
// label displays. SetUp builds both on one canvas before each test. Typing and erasing go through
// static calls on TextInput that act on whichever field has the focus, so a test first gives the
// focus with Press, which simulates a pointer, or with Focus. The results are then read from
// text() and, through Shown, from the label.
class TextInputTest : public sgtest::EngineFixture {
  protected:
    TextInput* name = nullptr;
    TextInput* pass = nullptr;

    // The base fixture is set up first because StartScene relies on it. The boxes are 60 high and
    // centred at 100 and -100, so they do not overlap and a press on one cannot land on the other.
    void SetUp() override {
        EngineFixture::SetUp();
        StartScene([this](Scene& s) {
            GameObject& canvas = ui::Canvas(s, "Canvas");
            name = &Field(canvas, "Name", {0, 100}, false);
            pass = &Field(canvas, "Pass", {0, -100}, true);
        });
    }

    // The input sits on the picture's own object and writes to a child label. Shown reads through
    // display without a null check, so the link made here is required.
    static TextInput& Field(GameObject& canvas, std::string n, Vec2 pos, bool masked) {
        Image& box = ui::Picture(canvas, std::move(n), pos, {400, 60}, Color::White());
        Text& shown = ui::Label(box.gameObject(), "Text", "", {0, 0}, {380, 50}, 24, Color::Black(), true);
        auto* input = box.gameObject().AddComponent<TextInput>();
        input->display = &shown;
        input->placeholder = "type here";
        input->masked = masked;
        return *input;
    }

    // Down and up each get their own frame; without the Step between them both would fall into the
    // same one.
    void Press(TextInput* field) {
        const Vec2 at = field->gameObject().GetComponent<UIRect>()->ScreenRect().Center();
        HeadlessInput::PointerDown(at);
        Step();
        HeadlessInput::PointerUp();
        Step();
    }
    static std::string Shown(TextInput* field) { return field->display->text; }
};

TEST_F(TextInputTest, APressFocusesAFieldAndTypingGoesOnlyThere) {
    TextInput::Type("lost");  // nothing has the focus yet
    EXPECT_EQ(name->text(), "");
    EXPECT_EQ(Shown(name), "type here");
    Press(name);
    EXPECT_TRUE(name->HasFocus());
    TextInput::Type("al");
    TextInput::Type("i");
    Press(pass);
    EXPECT_FALSE(name->HasFocus());
    TextInput::Type("pwd");
    // Two calls to Type append to each other, and the earlier "lost" was dropped, not kept for the
    // first field to gain the focus.
    EXPECT_EQ(name->text(), "ali");
    EXPECT_EQ(Shown(name), "ali");
    EXPECT_EQ(pass->text(), "pwd");
    // Hidden fields give the focus up.
    pass->gameObject().SetActive(false);
    EXPECT_EQ(TextInput::Focused(), nullptr);
}

TEST_F(TextInputTest, LengthsMaskingAndErasingGoByCharacters) {
    struct Case {
        const char* typed;
        int backspaces;
        int limit;
        const char* text;
        int characters;
    };
    // A limit of 0 means no limit, as "abc" staying whole shows.
    const Case cases[] = {
        {"abc", 0, 0, "abc", 3},     {"علی", 0, 0, "علی", 3},  // six bytes, three letters
        {"علی", 1, 0, "عل", 2},                                // one letter goes, not one byte
        {"ab😀", 1, 0, "ab", 2},                                // a four-byte character goes whole
        {"علیرضا", 0, 4, "علیر", 4},                           // the limit cuts between letters
        {"", 3, 0, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The field is shared by all cases, so it is emptied first; otherwise the typed text would
        // be added to the previous row's.
        pass->SetText("");
        pass->characterLimit = c.limit;
        pass->Focus();
        TextInput::Type(c.typed);
        for (int i = 0; i < c.backspaces; ++i) TextInput::Backspace();
        EXPECT_EQ(pass->text(), c.text);
        EXPECT_EQ(pass->CharacterCount(), c.characters);
        std::string dots;
        // One dot per character, not per byte: the six-byte word gives three dots. With no
        // characters the placeholder is shown unmasked.
        for (int i = 0; i < c.characters; ++i) dots += TextInput::kMaskDot;
        EXPECT_EQ(Shown(pass), c.characters ? dots : "type here");
        // The real text must not appear in the display. Searching for an empty string gives
        // position 0, which is why the empty row expects 0.
        EXPECT_EQ(Shown(pass).find(c.text), c.characters ? std::string::npos : 0u);
    }
}

TEST_F(TextInputTest, TextThatIsNotUtf8IsRefusedWithALine) {
    name->Focus();
    TextInput::Type("ok");
    // The focus is already held, so the refusal is due to the bytes alone, and the "ok" typed
    // before stays.
    TextInput::Type("\xff\xfe");
    EXPECT_EQ(name->text(), "ok");
    EXPECT_TRUE(Log::Contains("not valid UTF-8"));
}

}  // namespace
