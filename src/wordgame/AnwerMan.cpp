/*
 * Runs one board of the word game: it lays out answer rows and letter keys, judges traced words,
 * and sells an answer for gold. TakeLevel fills the fields the delayed build reads, so it has to
 * come before SetAllGpDesc runs. A traced word goes from UserAnswer through CheckForWords, which
 * either writes its row and sends the used keys away or passes it on as a possible bonus word.
 * Traced and bought answers both land in TrueAnswersUserFind, the list that decides the win and
 * what the gold help may still sell. Cards, effects and returning keys are ended by timed calls.
 */
#include "wordgame/AnwerMan.h"

#include <algorithm>
#include <string>

#include "platform/base/Log.h"
#include "platform/base/Utf8.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleSystem.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "scenekit/SceneUi.h"
#include "scenekit/TextPool.h"
#include "state/SaveAndLoad.h"
#include "state/SavedNumbers.h"
#include "wordgame/ItemOfWordsMan.h"
#include "wordgame/Level.h"
#include "wordgame/PoolMan.h"
#include "wordgame/WordBonus.h"
#include "wordgame/WordGameMan.h"
#include "wordgame/WordLevels.h"
#include "wordgame/WordMotion.h"
#include "wordgame/WordShared.h"

SG_REGISTER(AnwerMan) {
    // UserAnswer belongs to the class, not to one board, so its text outlives a scene; Start
    // clears it for that reason.
    r.Static("UserAnswer", &AnwerMan::UserAnswer);
    r.Field("AnswerType", &AnwerMan::AnswerType);
    r.Field("lang_num", &AnwerMan::lang_num);
    r.Field("Question", &AnwerMan::Question);
    r.Field("spQuiz_Bg", &AnwerMan::spQuiz_Bg);
    r.Field("TrueAnswers", &AnwerMan::TrueAnswers);
    r.Field("TrueAnswersUserFind", &AnwerMan::TrueAnswersUserFind);
    r.Field("KeyBoardItemsContent", &AnwerMan::KeyBoardItemsContent);
    r.Field("timer", &AnwerMan::timer);
    r.Field("isTekrari", &AnwerMan::isTekrari);
    r.Op("SetAllGpDesc", &AnwerMan::SetAllGpDesc);
    r.Op("SetBackAndThemeForFirst", &AnwerMan::SetBackAndThemeForFirst);
    r.Op("GenarateAnswersInputes", &AnwerMan::GenarateAnswersInputes);
    r.Op("GenarateKeyBoardObjects", &AnwerMan::GenarateKeyBoardObjects);
    r.Op("SetSpriteQuiz_Bg", &AnwerMan::SetSpriteQuiz_Bg);
    r.Op("SetQuiz", &AnwerMan::SetQuiz);
    r.Op("CheckForWords", &AnwerMan::CheckForWords);
    r.Op("CheckFinishGameWin", &AnwerMan::CheckFinishGameWin);
    r.Op("ShowHelper", &AnwerMan::ShowHelper);
    r.Op("HideHelper", &AnwerMan::HideHelper);
    r.Op("KeyBoardObjsEffectHide", &AnwerMan::KeyBoardObjsEffectHide);
    r.Op("KeyBoardObjsEffectShow", &AnwerMan::KeyBoardObjsEffectShow);
    r.Op("ShowTrueAnswerEff", &AnwerMan::ShowTrueAnswerEff);
    r.Op("HideTrueAnswerEff", &AnwerMan::HideTrueAnswerEff);
    r.Op("KeyBoardObjsPhysicsExplode", &AnwerMan::KeyBoardObjsPhysicsExplode);
    r.Op("KeyBoardObjsPhysicsChange", &AnwerMan::KeyBoardObjsPhysicsChange);
    r.Op("ChangePhysicsNow", &AnwerMan::ChangePhysicsNow);
    r.Op("HelpMeByGoldBtn", &AnwerMan::HelpMeByGoldBtn);
    r.Op("HelpMeByGold", &AnwerMan::HelpMeByGold);
    r.Op("ResetTrace", &AnwerMan::ResetTrace);
    r.Op("HideBonusWord", &AnwerMan::HideBonusWord);
}

namespace {

// Levels count from 0 here: 0 to 11 share theme 0, 12 to 23 theme 1, and level 25 gives 25 / 12 =
// theme 2.
constexpr int kLevelsPerTheme = 12;
constexpr float kKeysBackAfter = 1.5f;    // seconds a found word's keys stay away
constexpr float kKeysLift = 2.0f;         // how far above their place they fall back from
constexpr float kEffectFor = 3.3f;        // seconds the found-word effect shows
constexpr float kFloatAfter = 1.5f;       // seconds from a floating blast until gravity goes
const sg::Vec3 kBlastForce{300, 200, 1};  // the same push every blast, over one physics step

}  // namespace

// Clears what the player has done and hides the card at once, but leaves the rows and keys unbuilt
// for kBuildAfter. The level data in the fields at that moment is what gets built.
void AnwerMan::Start() {
    // A trace left over from an earlier board (a scene change mid-drag) must not start this one.
    TrueAnswersUserFind.clear();
    ResetTrace();
    kit::Show(gg_bonus, false);
    Invoke(&AnwerMan::SetAllGpDesc, kBuildAfter);
}

void AnwerMan::Update() {
    // titleWritten_ forces the first write. Both texts can be empty then, and the comparison alone
    // would leave whatever the title showed in the scene.
    if (titleWritten_ && titleShown_ == UserAnswer) return;
    titleShown_ = UserAnswer;
    titleWritten_ = true;
    kit::SetText(title, UserAnswer);
}

// --- Building the board -------------------------------------------------------------------------

void AnwerMan::SetAllGpDesc() {
    // The theme comes before the type check, so a board whose type builds no rows still gets its
    // background and colour.
    SetBackAndThemeForFirst();
    if (AnswerType != 0 && AnswerType != 2) {
        sg::Log::Write("word board: type " + std::to_string(AnswerType) + " builds no rows and no keys");
        return;
    }
    GenarateAnswersInputes();
    GenarateKeyBoardObjects();
    SetSpriteQuiz_Bg();
    // Types 0 and 2 are built alike; type 2 also shows its question.
    if (AnswerType == 2) SetQuiz();
}

// The theme and the bonus word count both ask here, so they agree on the level. Without a loader
// it is the level chosen on the map.
int AnwerMan::BoardLevel() const {
    return poolMan ? poolMan->level : WordGameMan::LevelSelected;
}

void AnwerMan::TakeLevel(int lang, const Level* level) {
    lang_num = lang;
    // With no level the language is still taken, and the answers, letters and type stay as they
    // were.
    if (!level) return;
    TrueAnswers = SplitItems(level->Answers);
    KeyBoardItemsContent = SplitItems(level->Hurufs);
    AnswerType = level->Type_Gp;
    spQuiz_Bg = level->Image_Bg;
    Question = level->Question;
    timer = level->timer;
}

void AnwerMan::SetBackAndThemeForFirst() {
    if (!poolMan) sg::Log::Write("word board: no level loader; the theme follows the chosen level");
    const int level = BoardLevel();
    // Integer division cuts toward zero, so -1 / 12 would be 0 and pass for the first theme. The
    // test turns a negative level into -1, which both range checks below refuse.
    const int theme = level >= 0 ? level / kLevelsPerTheme : -1;

    // Switches one background on and the others off. A theme outside the list changes none of
    // them, so the scene's own choice stays.
    if (theme >= 0 && theme < static_cast<int>(gg_backs.size())) {
        for (int i = 0; i < static_cast<int>(gg_backs.size()); ++i) kit::Show(gg_backs[i], i == theme);
    } else {
        sg::Log::Write("word board: no background for theme " + std::to_string(theme));
    }

    // Colours are checked apart from backgrounds because the two lists can differ in length.
    // Without a colour the key faces and the effect keep the tint they have.
    if (theme < 0 || theme >= static_cast<int>(colors.size())) {
        sg::Log::Write("word board: no colour for theme " + std::to_string(theme));
        return;
    }
    const sg::Color tint = colors[theme];
    for (const sg::ObjectRef& face : KeyFaces) {
        if (auto* sprite = face ? face->GetComponent<sg::SpriteRenderer>() : nullptr) sprite->SetColor(tint);
    }
    // The found-word effect is tinted here, once, while it is set up; ShowTrueAnswerEff later only
    // switches it on.
    if (sg::GameObject* fx = eff_trueAnswer.Get()) {
        if (auto* ps = fx->GetComponent<sg::ParticleSystem>()) ps->startColor = tint;
        for (const sg::ObjectRef& spark : eff_sparks) {
            if (!spark) continue;
            if (auto* ps = spark->GetComponent<sg::ParticleSystem>()) ps->startColor = tint;
            // A spark drawn as a mesh shows the tint too.
            if (auto* mesh = spark->GetComponent<sg::MeshRenderer>()) mesh->SetColor(tint);
        }
    }
}

// Answer r belongs to row r, so a missing row is logged and skipped without moving later answers
// up. Rows past the last answer are hidden at the end.
void AnwerMan::GenarateAnswersInputes() {
    const int rows = static_cast<int>(WordItems.size());
    for (int r = 0; r < static_cast<int>(TrueAnswers.size()); ++r) {
        const std::string& answer = TrueAnswers[r];
        if (answer.empty()) sg::Log::Write("word board: answer " + std::to_string(r) + " is empty");
        if (r >= rows || !WordItems[r]) {
            sg::Log::Write("word board: no row for answer " + std::to_string(r) + " \"" + answer + "\"");
            continue;
        }
        WordItems[r]->SetActive(true);
        // A row with no cell list counts as having none. The empty list is static because the
        // reference below may point to it.
        static const std::vector<AnswerCell> kNoCells;
        const std::vector<AnswerCell>& cells =
            r < static_cast<int>(WordCells.size()) ? WordCells[r] : kNoCells;
        const int count = static_cast<int>(cells.size());
        // Cells count letters (code points), never bytes.
        const int letters = static_cast<int>(sg::utf8::Count(answer));
        if (letters > count)
            sg::Log::Write("word board: answer " + std::to_string(r) + " \"" + answer + "\" has " +
                           std::to_string(letters) + " letters for " + std::to_string(count) + " cells");
        // A five-letter answer in a row of seven cells shows cells 0 to 4 blank and hides 5 and 6.
        // An answer longer than the row shows every cell, and the log above tells of the shortage.
        for (int k = 0; k < count; ++k) {
            kit::Show(cells[k].cell, k < letters);
            if (k < letters) kit::SetText(cells[k].letter, "");
        }
    }
    for (int r = static_cast<int>(TrueAnswers.size()); r < rows; ++r) kit::Show(WordItems[r], false);
}

// The key objects, their trace parts and their letter texts are matched by index, so the lists
// must stay in the same order. A key without a letter is switched off, and a gap in the key list
// uses up its letter.
void AnwerMan::GenarateKeyBoardObjects() {
    const int keys = static_cast<int>(KeyBoardObjs.size());
    const int letters = static_cast<int>(KeyBoardItemsContent.size());
    if (letters > keys)
        sg::Log::Write("word board: " + std::to_string(letters) + " letters for " + std::to_string(keys) +
                       " keys; the letters past the last key are left out");
    for (int i = 0; i < keys; ++i) {
        sg::GameObject* key = KeyBoardObjs[i].Get();
        if (!key) continue;
        key->SetActive(i < letters);
        if (i >= letters) continue;
        const std::string& letter = KeyBoardItemsContent[i];
        if (ItemOfWordsMan* item = KeyItem(i))
            item->Name = letter;
        else
            sg::Log::Write("word board: key " + std::to_string(i) + " has no trace part");
        if (i < static_cast<int>(KeyLetters.size())) kit::SetText(KeyLetters[i], letter);
    }
}

void AnwerMan::SetSpriteQuiz_Bg() {
    if (!Sp_bg) return;
    if (auto* sprite = Sp_bg->GetComponent<sg::SpriteRenderer>()) sprite->SetSprite(spQuiz_Bg);
}

void AnwerMan::SetQuiz() {
    kit::Show(txt_Quiz, true);
    kit::SetText(txt_Quiz, Question);
}

// --- Tracing ------------------------------------------------------------------------------------

ItemOfWordsMan* AnwerMan::KeyItem(int i) const {
    // A trace part is given only when its key object exists too. KeyBoardObjsEffectHide counts on
    // this when it dereferences the key after getting an item.
    if (i < 0 || i >= static_cast<int>(KeyBoardObjs.size()) || !KeyBoardObjs[i]) return nullptr;
    return i < static_cast<int>(KeyItems.size()) ? KeyItems[i].Get() : nullptr;
}

// Nine letters on seven keys make seven keys in play. Being the smaller of the two sizes, it can
// index either list, and CheckBonusWord cuts the letters with it.
int AnwerMan::KeyCount() const {
    return std::min(static_cast<int>(KeyBoardItemsContent.size()), static_cast<int>(KeyBoardObjs.size()));
}

// Found answers are kept by their text, not by row number, so a traced word can be looked up as it
// is.
bool AnwerMan::IsFound(const std::string& answer) const {
    return std::find(TrueAnswersUserFind.begin(), TrueAnswersUserFind.end(), answer) !=
           TrueAnswersUserFind.end();
}

// Empty answers are passed over: an empty trace is refused, so such a row could never be found and
// would block the win. -1 means nothing is left, which is also the result for a board with no
// answers.
int AnwerMan::FirstUnfound() const {
    for (int r = 0; r < static_cast<int>(TrueAnswers.size()); ++r)
        if (!TrueAnswers[r].empty() && !IsFound(TrueAnswers[r])) return r;
    return -1;
}

// Clears the text and the key marks together, on every key and not only those in play.
// KeyBoardObjsEffectHide picks keys by isUsed, so a finished trace has to be judged before it is
// reset.
void AnwerMan::ResetTrace() {
    UserAnswer.clear();
    for (int i = 0; i < static_cast<int>(KeyBoardObjs.size()); ++i)
        if (ItemOfWordsMan* item = KeyItem(i)) item->ClearMark();
}

// Judges the finished trace and returns what it was: a new answer, a new bonus word, a repeated
// bonus word, or refused. An answer found earlier counts as refused.
int AnwerMan::CheckForWords() {
    // An empty trace (a tap beside the keys) is never an answer, even if a row were empty.
    if (UserAnswer.empty()) return kTraceRefused;
    // The board's answers are tried before the bonus words, so an answer is never counted or paid
    // as a bonus.
    const auto it = std::find(TrueAnswers.begin(), TrueAnswers.end(), UserAnswer);
    if (it == TrueAnswers.end()) return CheckBonusWord();
    if (IsFound(UserAnswer)) {
        ShowTraceCard(word::TraceCard::AlreadyFound, UserAnswer, "");
        if (motion) motion->Shake();
        return kTraceRefused;
    }
    // The word joins the list before the win check at the end, which would otherwise still see it
    // as unfound.
    TrueAnswersUserFind.push_back(UserAnswer);
    WriteRow(static_cast<int>(it - TrueAnswers.begin()));
    if (motion) motion->Fly(static_cast<int>(it - TrueAnswers.begin()), UserAnswer);
    // The row tells it now: a card about an earlier trace would only stand in the way.
    CancelInvoke(&AnwerMan::HideBonusWord);
    HideBonusWord();
    KeyBoardObjsEffectHide();
    CheckFinishGameWin();
    return kTraceAnswer;
}

int AnwerMan::CheckBonusWord() {
    // The keys in play spell it: a trace always does, but the check keeps a word typed in from
    // elsewhere (a script, a stale trace) from counting on a level that cannot make it.
    const std::vector<std::string> keys(KeyBoardItemsContent.begin(),
                                        KeyBoardItemsContent.begin() + KeyCount());
    // Both tests must pass: the word is a known bonus word and the letters in play can spell it.
    // Otherwise it is told as refused and nothing is counted.
    if (!word::IsBonusWord(UserAnswer) || !SpelledFromKeys(UserAnswer, keys)) {
        TellRefused();
        return kTraceRefused;
    }
    const int level = BoardLevel();
    bool paid = false;
    // The result says whether the word was new for this level, while paid is set apart from it,
    // since a counted word need not bring gold.
    const bool counted = word::CountBonusWord(level, UserAnswer, &paid);
    sg::Log::Write("bonus word " + std::to_string(level) + ": " + UserAnswer + (counted ? "" : " (again)") +
                   (paid ? ", +1 gold" : ""));
    // A repeat gets the same card as an answer found before, but no shake and no sound, and it has
    // its own result so the caller can tell it from a refusal.
    if (!counted) {
        ShowTraceCard(word::TraceCard::AlreadyFound, UserAnswer, "");
        return kTraceBonusAgain;
    }
    ShowTraceCard(word::TraceCard::Bonus, UserAnswer,
                  word::BonusCountText(word::BonusWordTotal(), paid, lang_num));
    if (AudioBonusWord) {
        if (auto* audio = AudioBonusWord->GetComponent<sg::AudioSource>()) {
            audio->Stop();
            audio->Play();
        }
    }
    return kTraceBonus;
}

void AnwerMan::TellRefused() {
    // A trace of one letter ends silently, with neither card nor shake. Letters are counted as
    // code points, so one letter of several bytes still counts as one.
    if (sg::utf8::Count(UserAnswer) < 2) return;
    ShowTraceCard(word::TraceCard::NotAWord, UserAnswer, "");
    if (motion) motion->Shake();
}

void AnwerMan::ShowTraceCard(word::TraceCard card, const std::string& traced, const std::string& count) {
    kit::SetText(txt_bonusCaption, word::TraceCardCaption(card, lang_num));
    kit::SetText(txt_bonus, traced);
    kit::SetText(txt_bonusCount, count);
    // The card's enum value is the index into bonusColors, so the order of TraceCard and that list
    // must change together. A card past the end of the list keeps the colour last shown.
    const auto colour = static_cast<std::size_t>(card);
    if (colour < bonusColors.size() && gg_bonus) {
        if (auto* image = gg_bonus->GetComponent<sg::Image>()) image->color = bonusColors[colour];
    }
    // A second trace while the card shows starts its time again.
    CancelInvoke(&AnwerMan::HideBonusWord);
    kit::Show(gg_bonus, true);
    Invoke(&AnwerMan::HideBonusWord, kTraceCardFor);
}

void AnwerMan::HideBonusWord() {
    kit::Show(gg_bonus, false);
}

// Writes answer r into its row for both a traced and a bought word. It only fills in text; adding
// the word to the found list is the caller's part.
void AnwerMan::WriteRow(int r) {
    if (r < 0 || r >= static_cast<int>(TrueAnswers.size())) return;
    if (r >= static_cast<int>(WordItems.size()) || !WordItems[r]) {
        sg::Log::Write("word board: no row to write answer " + std::to_string(r) + " into");
        return;
    }
    // Split by code points, the same measure the row was laid out with, so each cell takes a whole
    // letter and not a byte of one.
    const std::vector<std::string> letters = sg::utf8::Split(TrueAnswers[r]);
    const int n = static_cast<int>(letters.size());
    const int cells = r < static_cast<int>(WordCells.size()) ? static_cast<int>(WordCells[r].size()) : 0;
    // In English "cat" puts "t" in cell 0, "a" in cell 1 and "c" in cell 2; in other languages
    // cell k takes letter k. A missing cell ends the writing, with the letters before it left in
    // place.
    for (int k = 0; k < n; ++k) {
        if (k >= cells || !WordCells[r][k].cell) {
            sg::Log::Write("word board: row " + std::to_string(r) + " has no cell " + std::to_string(k));
            return;
        }
        // The English build lays its cells left to right, so the word goes in last letter first
        // to read right to left.
        const std::string& letter = lang_num == kLangEnglish ? letters[n - 1 - k] : letters[k];
        // A cell without a text field is only logged, and the letters after it are still written.
        if (sg::GameObject* field = WordCells[r][k].letter.Get())
            kit::SetText(field, letter);
        else
            sg::Log::Write("word board: cell " + std::to_string(k) + " of row " + std::to_string(r) +
                           " has no text");
    }
}

void AnwerMan::CheckFinishGameWin() {
    // The empty test is needed because FirstUnfound gives -1 for a board with no answers as well,
    // which would win at once.
    if (TrueAnswers.empty() || FirstUnfound() >= 0) return;
    sg::Log::Write("you win");
    kit::Show(WinUi, true);
    // The guide to tracing has done its work: it gives way to the panel's title.
    if (WordGameMan* map = man_word.Get()) kit::Show(map->MassageMan.Get(), false);
    Invoke(&AnwerMan::ShowHelper, kWinHelperAfter);
}

void AnwerMan::ShowHelper() {
    // The helper state is loaded before it is asked for, and the helper appears only while that
    // state is 0 or less.
    SaveAndLoad::LoadHelperState();
    if (word::HelperState() <= 0) kit::Show(ggHelper, true);
}

void AnwerMan::HideHelper() {
    kit::Show(ggHelper, false);
}

// --- After a found word -------------------------------------------------------------------------

void AnwerMan::KeyBoardObjsEffectHide() {
    // Only the keys of the traced word go; the others stay where they are and can be traced
    // meanwhile.
    for (int i = 0; i < static_cast<int>(KeyBoardObjs.size()); ++i) {
        ItemOfWordsMan* item = KeyItem(i);
        if (!item || !item->isUsed) continue;
        sg::GameObject& key = *KeyBoardObjs[i];
        // The key is lifted while switched off, so the jump is not seen: one at height 1 waits at
        // 3 and drops from there when it returns.
        key.SetActive(false);
        key.SetPosition(key.Position() + sg::Vec3{0, kKeysLift, 0});
        // It comes back at rest and falls from there, whatever it was doing when it went.
        if (auto* body = key.GetComponent<sg::Rigidbody>()) {
            body->SetVelocity(sg::Vec3::Zero());
            body->SetAngularVelocity(sg::Vec3::Zero());
        }
    }
    ShowTrueAnswerEff();
    if (AudioSuccessOneWord) {
        if (auto* audio = AudioSuccessOneWord->GetComponent<sg::AudioSource>()) {
            audio->Stop();
            audio->Play();
        }
    }
    // The keys return after 1.5 seconds, while the effect, timed separately at 3.3 seconds, is
    // still showing.
    Invoke(&AnwerMan::KeyBoardObjsEffectShow, kKeysBackAfter);
}

void AnwerMan::KeyBoardObjsEffectShow() {
    // Switches on each key in play, not just those sent away. Keys past KeyCount have no letter
    // and stay hidden.
    for (int i = 0; i < KeyCount(); ++i) kit::Show(KeyBoardObjs[i], true);
}

void AnwerMan::ShowTrueAnswerEff() {
    if (!eff_trueAnswer) return;
    // A second word while the effect still shows starts it again with its full time.
    CancelInvoke(&AnwerMan::HideTrueAnswerEff);
    eff_trueAnswer->SetActive(false);
    eff_trueAnswer->SetActive(true);
    Invoke(&AnwerMan::HideTrueAnswerEff, kEffectFor);
}

void AnwerMan::HideTrueAnswerEff() {
    kit::Show(eff_trueAnswer, false);
}

// --- Blasts -------------------------------------------------------------------------------------

void AnwerMan::KeyBoardObjsPhysicsExplode() {
    // Only the keys in play: those away after a found word fall back in untouched.
    for (const sg::ObjectRef& key : KeyBoardObjs) {
        // The hierarchy test also leaves out a key whose parent is switched off.
        if (!key || !key->ActiveInHierarchy()) continue;
        if (auto* body = key->GetComponent<sg::Rigidbody>())
            body->AddForce(kBlastForce, sg::ForceMode::Force);
    }
}

void AnwerMan::KeyBoardObjsPhysicsChange() {
    // Unlike the blast, this reaches hidden keys too, so one that is away after a found word also
    // comes back without gravity.
    for (const sg::ObjectRef& key : KeyBoardObjs) {
        if (!key) continue;
        if (auto* body = key->GetComponent<sg::Rigidbody>()) body->useGravity = false;
    }
}

// The keys fly under gravity for the first 1.5 seconds after the push, then float on with the
// speed they have.
void AnwerMan::ChangePhysicsNow() {
    KeyBoardObjsPhysicsExplode();
    Invoke(&AnwerMan::KeyBoardObjsPhysicsChange, kFloatAfter);
}

// --- Gold help ----------------------------------------------------------------------------------

void AnwerMan::HelpMeByGoldBtn() {
    // Drops the result, as a button has no use for it; the refusal for lack of gold is told
    // through the map's message.
    HelpMeByGold();
}

// Sells the first unfound answer. Returns 0 when it was sold, -1 when none is left and -2 when the
// gold is short; nothing is taken in the last two cases.
int AnwerMan::HelpMeByGold() {
    // Look before taking: with every answer found the help has nothing to sell.
    const int r = FirstUnfound();
    // Set on each call, so it goes back to false as soon as there is an answer to sell.
    isTekrari = r < 0;
    if (r < 0) {
        sg::Log::Write("find : every answer is found");
        return -1;
    }
    // Gold equal to the price is enough.
    if (word::Gold() < kHelpPrice) {
        if (man_word)
            man_word->Massaging(TextPool::kNotEnoughGold);
        else
            sg::Log::Write("word board: not enough gold, and no map to say so");
        return -2;
    }
    // Takes the price from the value in memory and saves it in the same call. The checks above
    // have to come first, as nothing below gives the gold back.
    SavedNumbers::AddInt(saved::gold, -kHelpPrice);
    // Update shows this text in the title, so the bought word appears there as a traced one would.
    UserAnswer = TrueAnswers[r];
    // The word goes straight into the found list without CheckForWords, so no keys leave the board
    // and neither the effect nor its sound plays. The win check still has to follow, since this
    // may be the last answer.
    TrueAnswersUserFind.push_back(TrueAnswers[r]);
    WriteRow(r);
    sg::Log::Write("find : " + TrueAnswers.front());
    CheckFinishGameWin();
    return 0;
}
