#pragma once
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Engine.h"
#include "wordgame/LevelBoard.h"
#include "wordgame/WordBoardTexts.h"
#include "wordgame/WordTrace.h"

class WordGameMan;
class PoolMan;
class ItemOfWordsMan;
class WordMotion;

// The answer board: letter keys lying as physical bodies on a floor, answer rows that fill as
// words are found, the found-word effect, the win panel, the gold help and the key blasts.
class AnwerMan : public LevelBoard {
    SG_COMPONENT(AnwerMan)
  public:
    static constexpr int kHelpPrice = 5;
    static constexpr float kTraceCardFor = 1.6f;  // seconds the card that tells a trace stays
    // Seconds from the board's opening until it builds itself: the level loader hands it the
    // chosen level at its start, before then.
    static constexpr float kBuildAfter = 0.1f;
    // Seconds from the last answer found to the win's helper, once the win panel is up.
    static constexpr float kWinHelperAfter = 0.5f;

    // What a trace was, as CheckForWords returns it. Every trace but a new answer (its row tells
    // it) and a tap on a single key is told on the trace card.
    static constexpr int kTraceRefused = 0;     // no word of this level, or an answer found before
    static constexpr int kTraceAnswer = 1;      // a new answer, written into its row
    static constexpr int kTraceBonus = 2;       // a bonus word counted for the first time
    static constexpr int kTraceBonusAgain = 3;  // a bonus word counted before: "already found"

    sg::Ref<WordGameMan> man_word;
    sg::ObjectRef AudioSuccessOneWord;  // with an AudioSource
    sg::Ref<PoolMan> poolMan;
    std::vector<sg::Color> colors;          // theme colours, one per 12 levels
    std::vector<sg::ObjectRef> gg_backs;    // theme backgrounds, one per 12 levels
    sg::ObjectRef eff_trueAnswer;           // a particle system with its sparks
    std::vector<sg::ObjectRef> eff_sparks;  // the effect's sparks, each a particle system
    int AnswerType = 0;
    int lang_num = 0;
    std::string Question;
    std::string spQuiz_Bg;
    sg::ObjectRef txt_Quiz;
    sg::ObjectRef Sp_bg;                                            // with a SpriteRenderer
    static inline std::string& UserAnswer = WordTrace::UserAnswer;  // the current trace
    sg::ObjectRef title;
    std::vector<std::string> TrueAnswers;
    std::vector<std::string> TrueAnswersUserFind;
    std::vector<std::string> KeyBoardItemsContent;
    std::vector<sg::ObjectRef> WordItems;  // answer rows
    // The cells of each answer row (by row, as WordItems), cell 0 at the reading start, each with
    // the field its letter is written in.
    struct AnswerCell {
        sg::ObjectRef cell, letter;
    };
    std::vector<std::vector<AnswerCell>> WordCells;
    std::vector<sg::ObjectRef> KeyBoardObjs;  // letter keys
    // Each key's parts, in the order of KeyBoardObjs: the trace part, the letter shown on it and
    // the face that takes the theme's tint.
    std::vector<sg::Ref<ItemOfWordsMan>> KeyItems;
    std::vector<sg::ObjectRef> KeyLetters, KeyFaces;
    sg::ObjectRef WinUi;
    float timer = 0;
    sg::ObjectRef ggHelper;
    bool isTekrari = false;
    sg::ObjectRef gg_bonus;              // the trace card, shown for a moment (with an Image)
    sg::ObjectRef txt_bonusCaption;      // what the trace was: bonus word, already found, not a word here
    sg::ObjectRef txt_bonus;             // the word traced
    sg::ObjectRef txt_bonusCount;        // a bonus word's way to the next gold; empty otherwise
    std::vector<sg::Color> bonusColors;  // the card's colour for each word::TraceCard
    sg::ObjectRef AudioBonusWord;        // with an AudioSource
    sg::Ref<WordMotion> motion;          // the trace line, the refused shake, the found word's flight

    void Start() override;
    void Update() override;
    void TakeLevel(int lang, const Level* level) override;

    void SetAllGpDesc();
    void SetBackAndThemeForFirst();
    void GenarateAnswersInputes();
    void GenarateKeyBoardObjects();
    void SetSpriteQuiz_Bg();
    void SetQuiz();
    // One of the kTrace values above.
    int CheckForWords();
    // Shows the trace card for a while: what the trace was, the word, and `count` under it.
    void ShowTraceCard(word::TraceCard card, const std::string& traced, const std::string& count);
    void HideBonusWord();
    void CheckFinishGameWin();
    void ShowHelper();
    void HideHelper();
    void KeyBoardObjsEffectHide();
    void KeyBoardObjsEffectShow();
    void ShowTrueAnswerEff();
    void HideTrueAnswerEff();
    void KeyBoardObjsPhysicsExplode();
    void KeyBoardObjsPhysicsChange();
    void ChangePhysicsNow();
    void HelpMeByGoldBtn();
    // -1 every answer already found (nothing taken), -2 not enough gold, 0 a word revealed.
    int HelpMeByGold();
    // Clears the trace and every key's mark, shown or hidden.
    void ResetTrace();

  private:
    // The trace part of key i, or null.
    ItemOfWordsMan* KeyItem(int i) const;
    // The keys in play: one per letter, as far as the board has keys.
    int KeyCount() const;
    bool IsFound(const std::string& answer) const;
    // The first answer in board order that is still to be found, or -1.
    int FirstUnfound() const;
    // Writes answer r into its row, one letter a cell (last letter first in language 1).
    void WriteRow(int r);
    // The level whose answers the board holds.
    int BoardLevel() const;
    // kTraceBonus, kTraceBonusAgain or kTraceRefused for a trace that is no answer of the level.
    int CheckBonusWord();
    // "Not a word here" for a trace of two letters or more; a tap on one key is no word tried.
    void TellRefused();

    std::string titleShown_;  // what the trace line shows, so it is written only on a change
    bool titleWritten_ = false;
};
