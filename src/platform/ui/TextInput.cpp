/*
 * Routes typing to the field that has the focus and shows the result on a label. The focus is one
 * Ref shared by the process: Focus overwrites it, Blur clears it, and the static Type and
 * Backspace act on the field it points to. Edits change text_ through Append or EraseLast and then
 * call Refresh, without which the display would keep the old text.
 */
#include "platform/ui/TextInput.h"

#include "platform/base/Log.h"
#include "platform/base/ProcessState.h"
#include "platform/base/Utf8.h"
#include "platform/ui/Text.h"

namespace sg {

SG_REGISTER(TextInput) {
    r.Field("display", &TextInput::display);
    r.Field("placeholder", &TextInput::placeholder);
    r.Field("masked", &TextInput::masked);
    r.Field("characterLimit", &TextInput::characterLimit);
    r.Property("text", &TextInput::text, &TextInput::SetText);
    r.Op("SetText", &TextInput::SetText);
    r.Op("Focus", &TextInput::Focus);
    r.Op("Blur", &TextInput::Blur);
}

namespace {

Ref<TextInput> focused;

const bool kRegistered = [] {
    RegisterProcessReset([] { focused = nullptr; });
    return true;
}();

}  // namespace

void TextInput::Start() {
    Refresh();
}

void TextInput::OnDisable() {
    Blur();
}

void TextInput::OnDestroy() {
    Blur();
}

void TextInput::OnPointerDown(const PointerEventData&) {
    Focus();
}

void TextInput::SetText(std::string value) {
    // Cleared first so the whole characterLimit is free for the new text; Append refuses an
    // invalid value, which leaves the field empty.
    text_.clear();
    Append(value);
    Refresh();
}

int TextInput::CharacterCount() const {
    return static_cast<int>(utf8::Count(text_));
}

std::string TextInput::Shown() const {
    if (text_.empty()) return placeholder;
    if (!masked) return text_;
    std::string dots;
    for (int i = CharacterCount(); i > 0; --i) dots += kMaskDot;
    return dots;
}

void TextInput::Focus() {
    focused = this;
}

void TextInput::Blur() {
    // Another field may have the focus by now; without the test, disabling this one would take it
    // away from that field.
    if (focused.Get() == this) focused = nullptr;
}

bool TextInput::HasFocus() const {
    return focused.Get() == this;
}

void TextInput::Type(std::string_view utf8) {
    TextInput* field = focused.Get();
    if (!field) return;
    field->Append(utf8);
    field->Refresh();
}

void TextInput::Backspace() {
    TextInput* field = focused.Get();
    if (!field) return;
    field->EraseLast();
    field->Refresh();
}

TextInput* TextInput::Focused() {
    return focused.Get();
}

void TextInput::Append(std::string_view typed) {
    if (!utf8::IsValid(typed)) {
        Log::Write("typed text is not valid UTF-8; not taken");
        return;
    }
    std::string_view take = typed;
    if (characterLimit > 0) {
        const int room = characterLimit - CharacterCount();
        // With a limit of 5 and 3 characters held, room is 2, and PrefixBytes turns that into
        // bytes so no letter is cut in half. Room is negative when the limit was lowered below the
        // current length, so it is tested before the cast.
        take = room > 0 ? typed.substr(0, utf8::PrefixBytes(typed, static_cast<size_t>(room)))
                        : std::string_view{};
    }
    text_.append(take);
}

void TextInput::EraseLast() {
    if (!text_.empty()) text_.resize(utf8::PrefixBytes(text_, utf8::Count(text_) - 1));
}

void TextInput::Refresh() {
    if (Text* t = display.Get()) t->SetText(Shown());
}

}  // namespace sg
