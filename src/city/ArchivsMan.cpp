/*
 * Runs a chain of goals that pay gold one after another, each tested against a value in the save.
 * Showing the panel reloads those values, settles the place in the chain and draws the scenario
 * with one of two buttons. Collecting tests the goal afresh, stores the next place, pays, and
 * draws again. ArchiveNumber ties it together: a place at or beyond the shortest list means the
 * chain is finished, and each method that indexes the lists checks for that first.
 */
#include "city/ArchivsMan.h"

#include <algorithm>

#include "city/TopGameMan.h"
#include "city/city_data.h"
#include "city/smallgames_data.h"
#include "platform/base/Log.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"
#include "state/SaveAndLoad.h"
#include "state/SavedNumbers.h"
#include "state/ValueCodec.h"

SG_REGISTER(ArchivsMan) {
    r.Op("ShowArchive", &ArchivsMan::ShowArchive);
    r.Op("GetPrize", &ArchivsMan::GetPrize);
    r.Op("HideRewardPanel", &ArchivsMan::HideRewardPanel);
    r.Op("SetSenarioForArchicve", &ArchivsMan::SetSenarioForArchicve);
    r.Op("CheckResourceById", &ArchivsMan::CheckResourceById);
    r.Op("OpenPanel", &ArchivsMan::OpenPanel);
    r.Op("ClosePanel", &ArchivsMan::ClosePanel);
    r.Op("ReturnCityInput", &ArchivsMan::ReturnCityInput);
    r.Field("descs", &ArchivsMan::descs);
    r.Field("resourceIds", &ArchivsMan::resourceIds);
    r.Field("values", &ArchivsMan::values);
    r.Field("rewardNumber", &ArchivsMan::rewardNumber);
    r.Field("ArchiveNumber", &ArchivsMan::ArchiveNumber);
    r.Field("txt_desc", &ArchivsMan::txt_desc);
    r.Field("txt_reward", &ArchivsMan::txt_reward);
    r.Field("btn01", &ArchivsMan::btn01);
    r.Field("btn02", &ArchivsMan::btn02);
    r.Field("AfterPrizaPanel", &ArchivsMan::AfterPrizaPanel);
    r.Field("txt_number", &ArchivsMan::txt_number);
    r.Field("finishedText", &ArchivsMan::finishedText);
    r.Field("manTop", &ArchivsMan::manTop);
}

namespace {

// The saved value that each goal id tests, in id order.
const SavedValue* const kGoalValues[] = {
    &saved::level,         &saved::money,  &saved::glory,    &saved::videoNumber,
    &saved::wordGameLevel, &saved::Scores, &saved::AttLevel, &saved::LevelLast,
};

// Gives null for an id outside 0 to 7, so callers must test the result. The table's order has to
// match the goal constants in the header.
const SavedValue* GoalValue(int id) {
    if (id < 0 || id >= static_cast<int>(std::size(kGoalValues))) return nullptr;
    return kGoalValues[id];
}

}  // namespace

// OpenPanel does no refresh of its own: activating the object leads here, so a reopened panel
// shows fresh values.
void ArchivsMan::OnEnable() {
    ShowArchive();
}

int ArchivsMan::Count() const {
    return static_cast<int>(std::min({descs.size(), resourceIds.size(), values.size(), rewardNumber.size()}));
}

bool ArchivsMan::GoalMet(int id, int threshold) {
    const SavedValue* v = GoalValue(id);
    if (!v) {
        sg::Log::Write("archive: goal id " + std::to_string(id) + " tests nothing; not met");
        return false;
    }
    const std::optional<std::string>& text = *v->value;
    if (!text || text->empty()) return false;
    // Money is decimal text ("1.234568E+07"); whole amounts are compared, fractions cut.
    const auto number = ValueCodec::ParseWhole(*text);
    if (!number) {
        sg::Log::Write("archive: saved " + std::string(v->name) + " \"" + *text +
                       "\" is not a number; not met");
        return false;
    }
    // Reaching the threshold exactly is enough. With fractions cut, "99.9" counts as 99 and misses
    // a threshold of 100, while "1.234568E+07" counts as 12345680.
    return *number >= threshold;
}

void ArchivsMan::ShowArchive() {
    // GoalMet reads only what is in memory, so these loads must come before ChooseButtons.
    SaveAndLoad::LoadProgress();
    SaveAndLoad::LoadGlory();
    SaveAndLoad::LoadDefToday();
    SaveAndLoad::LoadArchiveNumber();
    SaveAndLoad::LoadAttLevel();
    SaveAndLoad::LoadLevelLast();
    SaveAndLoad::LoadScores();

    // Absent, empty, not a number or negative: the chain starts at its first scenario.
    const std::optional<std::string>& saved = SaveAndLoad::ArchiveNumber;
    const auto n = saved ? ValueCodec::ParseInt(*saved) : std::nullopt;
    // A saved "-2" is logged, and 0 is stored and used. A number past the end, such as 15 in a
    // chain of 12, is kept and shows as finished.
    if (!n || *n < 0) {
        if (saved && !saved->empty())
            sg::Log::Write("archive: saved ArchiveNumber \"" + *saved +
                           "\" is not a place in the chain; from the first");
        SavedNumbers::StoreInt(saved::ArchiveNumber, 0);
    }
    ArchiveNumber = n && *n >= 0 ? *n : 0;

    SetSenarioForArchicve();
    ChooseButtons();
}

void ArchivsMan::SetSenarioForArchicve() {
    const int count = Count();
    if (ArchiveNumber >= 0 && ArchiveNumber < count) {
        kit::SetText(txt_desc, descs[ArchiveNumber]);
        kit::SetText(txt_reward, style::Digits(ValueCodec::FormatInt(rewardNumber[ArchiveNumber])));
        kit::SetText(txt_number, style::Digits(ValueCodec::FormatInt(ArchiveNumber + 1) + " / " +
                                               ValueCodec::FormatInt(count)));
    } else {
        kit::SetText(txt_desc, finishedText);
        kit::SetText(txt_reward, "--");
        kit::SetText(txt_number,
                     style::Digits(ValueCodec::FormatInt(count) + " / " + ValueCodec::FormatInt(count)));
    }
}

void ArchivsMan::CheckResourceById(int id, int threshold) {
    const bool met = GoalMet(id, threshold);
    kit::Show(btn01, !met);
    kit::Show(btn02, met);
}

// A finished chain has no goal to test, so the lists are not touched and the collect button is
// hidden.
void ArchivsMan::ChooseButtons() {
    if (ArchiveNumber >= 0 && ArchiveNumber < Count()) {
        CheckResourceById(resourceIds[ArchiveNumber], values[ArchiveNumber]);
    } else {
        kit::Show(btn01, true);
        kit::Show(btn02, false);
    }
}

void ArchivsMan::GetPrize() {
    // Holds the scenario being paid, because ArchiveNumber moves on before its reward is read.
    const int i = ArchiveNumber;
    if (i < 0 || i >= Count()) {
        sg::Log::Write("archive: the chain is finished; nothing to collect");
        ChooseButtons();
        return;
    }
    // The goal is tested again on the value as saved now, whatever the buttons show.
    const SavedValue* v = GoalValue(resourceIds[i]);
    if (v) SaveAndLoad::LoadByName(v->name);
    if (!GoalMet(resourceIds[i], values[i])) {
        sg::Log::Write("archive: the goal of scenario " + std::to_string(i) + " is not met; nothing paid");
        ChooseButtons();
        return;
    }

    kit::Show(AfterPrizaPanel, true);
    // A second collect while the reward panel is up restarts its time; otherwise the first timer
    // would hide it early.
    CancelInvoke(&ArchivsMan::HideRewardPanel);
    Invoke(&ArchivsMan::HideRewardPanel, smalldata::kRewardPanelFor);

    // The chain moves on before the gold is paid: a game stopped between the two loses this
    // reward at worst, and never pays it twice.
    ArchiveNumber = i + 1;
    SavedNumbers::StoreInt(saved::ArchiveNumber, ArchiveNumber);
    SaveAndLoad::LoadGold();
    SavedNumbers::AddInt(saved::gold, rewardNumber[i]);

    // Draws the scenario now reached. If its goal is already met, the collect button stays up and
    // the player can collect again at once.
    SetSenarioForArchicve();
    ChooseButtons();
    if (manTop) {
        manTop->SetAllUiData();
        manTop->ShowAnimGem();
    }
}

void ArchivsMan::HideRewardPanel() {
    kit::Show(AfterPrizaPanel, false);
}

void ArchivsMan::OpenPanel() {
    gameObject().SetActive(true);
    hold_.Take(scene());
}

// The panel vanishes at once but the city stays held for the delay, which is timed by hold_ and
// not by an Invoke on this hidden object.
void ArchivsMan::ClosePanel() {
    gameObject().SetActive(false);
    hold_.ReleaseAfter(citydata::kInputReturnDelay);
}

void ArchivsMan::ReturnCityInput() {
    hold_.Release();
}
