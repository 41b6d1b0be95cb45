/*
 * Holds what the task components share: decoding a task row, the two task requests, the stored
 * view counts and gold, number display and the countdown arithmetic. Requests go through
 * online::Exchange, and their callbacks run only after a usable answer. Counts are read from the
 * store before each change and written back at once, so the store stays the reference between
 * calls.
 */
#include "online/TaskShared.h"

#include <charconv>

#include "online/News.h"
#include "online/task_data.h"
#include "platform/base/Log.h"
#include "platform/base/NumberText.h"
#include "platform/device/Settings.h"
#include "scenekit/SceneStyle.h"
#include "state/SavedNumbers.h"
#include "state/ValueCodec.h"

// Needs a row read with kTaskColumns: ReadRows then supplies one cell for each column, and the
// indexing here is unchecked. The member taken must suit the column's kind, because a text column
// leaves number at 0.
News News::FromRow(const online::Row& row) {
    namespace c = protocol::task;
    News n;
    n.id = row[c::Id].number;
    n.arrUser_number_done = row[c::UserNumberDone].number;
    n.task_number_done = row[c::NumberDone].number;
    n.task_number_todo = row[c::NumberTodo].number;
    n.task_dialogue_fa = row[c::DialogueFa].text;
    n.task_image_url = row[c::ImageUrl].text;
    n.task_date = row[c::Date].text;
    n.task_score = row[c::Score].number;
    n.task_audio = row[c::Audio].number;
    n.task_type = row[c::Type].number;
    n.task_dialogue_en = row[c::DialogueEn].text;
    n.task_dialogue_ar = row[c::DialogueAr].text;
    n.task_box_video_number = row[c::BoxVideoNumber].number;
    n.task_val = row[c::Val].text;
    n.task_timer = row[c::Timer].text;
    return n;
}

// The pointer leads into this object and is valid only while the object lives; a language other
// than 0, 1 or 2 gives null.
const std::string* News::Dialogue(int lang) const {
    switch (lang) {
        case 0:
            return &task_dialogue_fa;
        case 1:
            return &task_dialogue_en;
        case 2:
            return &task_dialogue_ar;
        default:
            return nullptr;
    }
}

namespace tasks {

// No notices are passed, so a failure leaves just a log line and onRows is not called. An empty
// JSON object does call it, with no rows.
void RequestTasks(std::function<void(const std::vector<online::Row>&)> onRows) {
    online::Exchange(protocol::kTasks, {{std::string(protocol::kFieldId), std::string(protocol::kTaskId)}},
                     {}, [onRows = std::move(onRows)](const std::string& body) {
                         auto rows = online::ReadRows(body, protocol::kTaskColumns);
                         if (!rows) {
                             sg::Log::Write("task list unusable");
                             return;
                         }
                         onRows(*rows);
                     });
}

void SendView(std::function<void()> onCounted) {
    online::Exchange(protocol::kTaskView, {{std::string(protocol::kFieldId), std::string(protocol::kTaskId)}},
                     {}, [onCounted = std::move(onCounted)](const std::string&) {
                         // Both counts rise before onCounted runs, because its receiver reads them
                         // back for the labels and the reward test. The content of the answer is
                         // not looked at.
                         RaiseCount(saved::event_task_lastVideoNumber, 1);
                         RaiseCount(saved::videoNumber, 1);
                         if (onCounted) onCounted();
                     });
}

int LoadCount(const SavedValue& v) {
    // Loading by name fills the variable that v.value points to, so it must come before the read.
    // A count never saved is 0.
    SaveAndLoad::LoadByName(v.name);
    if (!v.value->has_value()) return 0;
    return SavedNumbers::ReadInt(*v.value, v.name);
}

int RaiseCount(const SavedValue& v, long long delta) {
    const int now = SavedNumbers::AddClamped(LoadCount(v), delta);
    SavedNumbers::StoreInt(v, now);
    return now;
}

// Loads first so that the sum starts from the saved gold, with 0 when there is none: 12.5 and a
// score of 100 make 112.5.
void CollectGold(int score) {
    SaveAndLoad::LoadGold();
    const float gold = SaveAndLoad::gold ? SavedNumbers::ReadDecimal(SaveAndLoad::gold, "gold") : 0.0f;
    SaveAndLoad::gold = ValueCodec::FormatDecimal(gold + static_cast<float>(score));
    SaveAndLoad::SaveGold();
}

long long Packs(long long count, int diverPack) {
    // Integer division drops a started pack, 9 views at 5 giving 1; a pack size of 0 or less gives
    // 0 instead of dividing by it.
    return diverPack > 0 ? count / diverPack : 0;
}

int DiverPackSetting() {
    const int n = sg::Settings::GetInt(taskdata::kDiverPackSetting, taskdata::kDefaultDiverPack);
    if (n > 0) return n;
    sg::Log::Write("settings: task_diver_pack must be above 0; using " +
                   std::to_string(taskdata::kDefaultDiverPack));
    return taskdata::kDefaultDiverPack;
}

std::string Shown(long long number) {
    return style::Digits(number);
}

std::string Shown(float number) {
    char buf[32];
    auto r = sg::ToChars(buf, buf + sizeof buf, number);
    // The length comes from the end pointer, so the buffer needs no terminating zero.
    return style::Digits(std::string_view(buf, r.ptr - buf));
}

std::optional<Countdown> Countdown::FromTimerText(const std::string& text) {
    const std::vector<std::string> parts = [&] {
        std::vector<std::string> out;
        size_t from = 0;
        for (;;) {
            const size_t colon = text.find(':', from);
            // For the last part colon is npos, and substr cuts the oversized length at the end of
            // the text. A trailing colon therefore yields an empty last part, which still counts
            // towards the three.
            out.push_back(text.substr(from, colon - from));
            if (colon == std::string::npos) break;
            from = colon + 1;
        }
        return out;
    }();
    if (parts.size() != 3) return std::nullopt;
    float v[3];
    for (int i = 0; i < 3; ++i) {
        auto f = ValueCodec::ParseDecimal(parts[i]);
        if (!f) return std::nullopt;
        v[i] = *f;
    }
    // Only the hours are subtracted from the base; minutes and seconds are taken as written.
    return Countdown{taskdata::kTimerBaseHours - v[0], v[1], v[2]};
}

// Moves the clock one second on and returns false once it has ended, leaving shown untouched. The
// minute drops in the same tick in which the seconds reach 0, so 1:5:1 is followed by 1:4:0.
bool Countdown::Tick(std::string& shown) {
    if (Ended()) {
        timerH = timerM = timerS = 0;
        return false;
    }
    timerS -= 1;
    if (timerS == 0) timerM -= 1;
    if (timerM == 0) {
        timerM = taskdata::kMinutesPerHour;
        timerH -= 1;
    }
    // The text is taken before the seconds are refilled, so the label shows 0 and the next tick
    // starts from kSecondsPerMinute.
    shown = Text();
    if (timerS == 0 && (timerM != 0 || timerH != 0)) timerS = taskdata::kSecondsPerMinute;
    if (timerM == 0 && timerH != 0) timerM = taskdata::kMinutesPerHour;
    return true;
}

std::string Countdown::Text() const {
    return " " + Shown(timerH) + " : " + Shown(timerM) + " : " + Shown(timerS);
}

}  // namespace tasks
