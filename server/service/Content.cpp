/*
 * Decides whether an operation, vow or task row may be stored. Each check tests the texts first
 * and then the numbers, and stops at the first broken rule with a reason in words; an empty
 * optional means the row passed. Nothing here keeps state or writes to the store, so a caller has
 * to look at the result before it stores the row.
 */
#include "service/Content.h"

#include <cstdint>

#include "online/protocol/Protocol.h"

namespace server::content {

namespace {
// The limit counts bytes, not characters: Persian letters take two bytes each in UTF-8, so about
// 2000 of them fill the 4000. A text of exactly 4000 bytes passes.
std::optional<std::string> CheckText(const char* field, const std::string& text) {
    if (protocol::CodePoints(text) < 0) return std::string(field) + " is not valid UTF-8";
    if (text.size() > kMaxTextBytes) return std::string(field) + " is longer than 4000 bytes";
    return std::nullopt;
}
}  // namespace

bool IsHttpUrl(const std::string& url) {
    for (const char* scheme : {"http://", "https://"}) {
        const std::string s(scheme);
        if (url.size() > s.size() && url.compare(0, s.size(), s) == 0) {
            // The cast matters where char is signed: without it the bytes of non-ASCII letters
            // would be negative and count as control characters.
            for (const char c : url)
                if (static_cast<unsigned char>(c) <= 0x20 || c == '"' || c == '\\') return false;
            return true;
        }
    }
    return false;
}

std::optional<std::string> CheckOperation(const OperationRecord& o) {
    // The list pairs each name with a pointer to its field, so no text is copied, and the name
    // ends up in the reason.
    for (const auto& [field, text] :
         {std::pair{"title", &o.title}, std::pair{"desc", &o.desc}, std::pair{"origin", &o.origin},
          std::pair{"destination", &o.destination}, std::pair{"actor", &o.actor}, std::pair{"date", &o.date}})
        if (auto why = CheckText(field, *text)) return why;
    // A link row keeps its URL in desc and is done here; the missile, map, kind and count rules
    // below are for battle rows.
    if (o.posX >= protocol::kLinkRowPosX) {
        if (!IsHttpUrl(o.desc)) return "a link row's desc must be an http or https URL";
        return std::nullopt;
    }
    if (o.posX < 0 || o.posX >= kMissileTypes) return "posx must be a missile type 0..4 or 100000 for a link";
    // posY alone may be -1, for an operation with no second missile type.
    if (o.posY != -1 && (o.posY < 0 || o.posY >= kMissileTypes))
        return "posy must be -1 (none) or a missile type 0..4";
    if (o.map < 0 || o.map >= kMapCount) return "map must be 0..7";
    if (o.kind != 0 && o.kind != 1) return "kind must be 0 (attack) or 1 (defence)";
    if (o.posZ < 0 || o.gun < 0 || o.stateP1 < 0 || o.counter < 0) return "counts must not be negative";
    return std::nullopt;
}

std::optional<std::string> CheckVow(const VowRecord& v) {
    if (auto why = CheckText("title", v.title)) return why;
    if (auto why = CheckText("desc", v.desc)) return why;
    if (v.counter < 0 || v.counter > INT32_MAX) return "counter must be 0..2147483647";
    return std::nullopt;
}

std::optional<std::string> CheckTask(const TaskRecord& t) {
    for (const auto& [field, text] :
         {std::pair{"fa", &t.textFa}, std::pair{"en", &t.textEn}, std::pair{"ar", &t.textAr},
          std::pair{"date", &t.date}, std::pair{"val", &t.val}, std::pair{"image", &t.imageUrl}})
        if (auto why = CheckText(field, *text)) return why;
    // A picture is a full http(s) URL, or a file of our own image folder ("img/...").
    if (!IsHttpUrl(t.imageUrl) && !(t.imageUrl.rfind("img/", 0) == 0 && t.imageUrl.size() > 4 &&
                                    t.imageUrl.find("..") == std::string::npos))
        return "image must be an http(s) URL or img/FILE";
    if (t.audio < 0 || t.audio >= kTaskVoiceClips) return "audio must be a voice clip 0..2";
    if (t.score < 0) return "score must not be negative";
    if (t.todo < 1 || t.todo > INT32_MAX) return "todo must be 1..2147483647";
    if (t.done < 0 || t.participants < 0 || t.done > INT32_MAX || t.participants > INT32_MAX)
        return "counts must be 0..2147483647";
    // Equal times are refused as well, so the length worked out below is above zero.
    if (t.endsAt <= t.startsAt) return "a task must end after it starts";
    // The players' countdown can show at most this much time; a longer task would end early on
    // every device.
    if (t.endsAt - t.startsAt > protocol::kMaxTaskSeconds * 1000)
        return "a task may last at most " + std::to_string(protocol::kMaxTaskSeconds) + " s (19 h 40 min)";
    return std::nullopt;
}

}  // namespace server::content
