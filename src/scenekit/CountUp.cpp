#include "scenekit/CountUp.h"

#include <optional>
#include <string_view>

#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "scenekit/SceneStyle.h"

SG_REGISTER(CountUp) {
    r.Getter("shown", &CountUp::Shown);
    r.Getter("counting", &CountUp::Counting);
}

namespace {

// A whole, unsigned number in Latin, Persian (U+06F0..) or Arabic-Indic (U+0660..) digits, and
// the language whose digits it uses (1 for Latin, which draws as it is).
struct Amount {
    long long value = 0;
    int lang = 1;
};

std::optional<Amount> ReadAmount(std::string_view t) {
    if (t.empty()) return std::nullopt;
    Amount a;
    constexpr long long kMost = 1'000'000'000'000'000'000LL;
    for (std::size_t i = 0; i < t.size();) {
        int digit = -1;
        const auto c = static_cast<unsigned char>(t[i]);
        if (c >= '0' && c <= '9') {
            digit = c - '0';
            i += 1;
        } else if (i + 1 < t.size() && (c == 0xDB || c == 0xD9)) {
            const auto d = static_cast<unsigned char>(t[i + 1]);
            const unsigned char zero = c == 0xDB ? 0xB0 : 0xA0;
            if (d < zero || d > zero + 9) return std::nullopt;
            digit = d - zero;
            a.lang = c == 0xDB ? 0 : 2;
            i += 2;
        } else {
            return std::nullopt;
        }
        if (a.value >= kMost) return std::nullopt;
        a.value = a.value * 10 + digit;
    }
    return a;
}

}  // namespace

void CountUp::LateUpdate() {
    auto* text = gameObject().GetComponent<sg::Text>();
    if (!text) return;
    if (text->text != seen_) {
        const std::optional<Amount> before = ReadAmount(seen_);
        const std::optional<Amount> after = ReadAmount(text->text);
        seen_ = text->text;
        // The first value the scene shows is where the count stands, not a payment.
        const bool grows = started_ && before && after && after->value > shown_;
        started_ = true;
        from_ = shown_;
        to_ = after ? after->value : 0;
        elapsed_ = grows ? 0 : kRollSeconds;
        if (!grows) shown_ = to_;
    } else if (Counting()) {
        elapsed_ += sg::Time::deltaTime;
    }
    if (!Counting()) {
        shown_ = to_;
        text->passing.clear();
        return;
    }
    // Eased out: fast at first, settling on the value.
    const float u = elapsed_ / kRollSeconds;
    const double t = 1 - (1 - u) * (1 - u);
    shown_ = from_ + static_cast<long long>(static_cast<double>(to_ - from_) * t);
    const std::optional<Amount> after = ReadAmount(text->text);
    text->passing = style::Digits(std::to_string(shown_), after ? after->lang : 1);
}

namespace kit {
CountUp& CountsUp(sg::GameObject& text) {
    return *text.AddComponent<CountUp>();
}
}  // namespace kit
