/*
 * Stores typed text and tracks which field of the process has the focus. The static Type and
 * Backspace find that field, edit its text_ and call Refresh, which pushes Shown() to the display.
 * Any new code that changes text_ must also call Refresh, or the display goes stale.
 */
#include "platform/ui/TextInput.h"

#include "platform/base/Log.h"
#include "platform/base/ProcessState.h"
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

// Exists for its initializer, which registers at load time a callback that drops the focus on a
// process reset.
const bool kRegistered = [] {
    RegisterProcessReset([] { focused = nullptr; });
    return true;
}();

// Code points of valid UTF-8 (the caller checks validity first).
int CountCodePoints(std::string_view s) {
    int n = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

// Bytes of the first `count` code points of valid UTF-8.
size_t PrefixBytes(std::string_view s, int count) {
    // Stops at the lead byte after the last wanted character, so none is split: for the bytes 61
    // C3 A9 62 and a count of 2 it returns 3.
    size_t i = 0;
    for (int seen = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (seen == count) break;
            ++seen;
        }
    }
    return i;
}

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
    // Emptied first so that the limit measures only the new text. Append refuses malformed input,
    // so such a value leaves the field empty.
    text_.clear();
    Append(value);
    Refresh();
}

int TextInput::CharacterCount() const {
    return CountCodePoints(text_);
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
    // Gives up the focus only if this field has it, so disabling one field does not interrupt
    // typing in another.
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

void TextInput::Append(std::string_view utf8) {
    if (!Text::IsValidUtf8(utf8)) {
        Log::Write("typed text is not valid UTF-8; not taken");
        return;
    }
    std::string_view take = utf8;
    if (characterLimit > 0) {
        // With a limit of 5 and 3 characters held, room is 2. It turns negative if the limit was
        // lowered below the current length; nothing is then added, and the existing text is not
        // cut.
        const int room = characterLimit - CharacterCount();
        take = room > 0 ? utf8.substr(0, PrefixBytes(utf8, room)) : std::string_view{};
    }
    text_.append(take);
}

void TextInput::EraseLast() {
    // Continuation bytes come off the end until a lead byte has gone too, so one call removes a
    // whole character.
    while (!text_.empty()) {
        const auto c = static_cast<unsigned char>(text_.back());
        text_.pop_back();
        if ((c & 0xC0) != 0x80) break;  // the lead byte of the last character
    }
}

void TextInput::Refresh() {
    if (Text* t = display.Get()) t->SetText(Shown());
}

}  // namespace sg
