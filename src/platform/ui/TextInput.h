#pragma once
#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/ui/PointerEvents.h"

namespace sg {

class Text;

// A one-line field the player types into. A press on it gives it the focus (one field of the
// process has it at a time); typed text then goes to the focused field. The field shows what
// was typed on its `display` Text, or each character as a dot when `masked` is set (the typed
// text itself is kept only here), or `placeholder` while it is empty.
//
// Lengths are counted in characters (code points), so a Persian letter counts once. Typed text
// that is not valid UTF-8 is refused with a log line; beyond `characterLimit` (0: none) the rest
// of a typed run is dropped.
class TextInput : public Component, public PointerHandler {
    SG_COMPONENT(TextInput)
  public:
    Ref<Text> display;
    std::string placeholder;
    bool masked = false;
    int characterLimit = 0;

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPointerDown(const PointerEventData& e) override;

    const std::string& text() const { return text_; }
    // Replaces the whole text (a script, a test, a saved name shown again); the limit applies.
    void SetText(std::string value);
    int CharacterCount() const;
    // What the display shows.
    std::string Shown() const;

    void Focus();
    void Blur();
    bool HasFocus() const;

    // --- For input backends: the player's typing, handed to the focused field (none: dropped).
    static void Type(std::string_view utf8);
    static void Backspace();
    static TextInput* Focused();

    static constexpr const char* kMaskDot = "\u2022";

  private:
    void Append(std::string_view utf8);
    void EraseLast();
    void Refresh();
    std::string text_;
};

}  // namespace sg
