#pragma once

#include <string>
#include <vector>

// Every interface text the game shows, in Persian, English and Arabic. The three lists have the same
// length and order: an entry's index is its pool id, and a pool id means the same text in every scene.
// Texts are UTF-8 in logical order; right-to-left layout is the label's job.
namespace TextPool {

constexpr int kSize = 75;

// Languages as the build picks them.
constexpr int kPersian = 0;
constexpr int kEnglish = 1;
constexpr int kArabic = 2;

// ---- Messages (shown in the message box, never written as fixed labels) ----
constexpr int kNotEnoughMoney = 0;
constexpr int kCityLevelTooLow = 1;  // the city level is too low for this building
constexpr int kNotEnoughGold = 4;
constexpr int kNotEnoughEnergy = 15;
constexpr int kFirstWordLevelGuide = 38;  // how to play, shown on the first word level
constexpr int kNotEnoughGlory = 50;
constexpr int kNoMissileLeft = 51;  // none of the chosen missile type left
constexpr int kCampaignMapLocked = 52;
constexpr int kCannotSave = 74;  // the device refuses the save folder's writes

// ---- Spare words: no scene uses these ids, they only keep the lists free of holes ----
constexpr int kSpareOk = 2;
constexpr int kSpareBack = 3;
constexpr int kSpareCancel = 47;

// ---- Labels shared by the city scene and the word scene ----
constexpr int kLabelMoney = 6;
constexpr int kLabelGold = 7;
constexpr int kLabelEnergy = 8;
constexpr int kLabelGlory = 9;
constexpr int kLabelClose = 10;
constexpr int kLabelMainMenu = 20;
constexpr int kLabelHeadquarters = 21;  // the hub: news, operations, vows, leaderboard

// ---- City scene labels ----
// Top bar (with money, gold, energy and glory above).
constexpr int kLabelCityLevel = 5;
constexpr int kLabelExperience = 11;
// Building upgrade panel.
constexpr int kLabelUpgradeTitle = 12;
constexpr int kLabelBuildingName = 13;
constexpr int kLabelBuildingLevel = 14;
constexpr int kLabelCost = 16;
constexpr int kLabelIncomePerMinute = 17;
constexpr int kLabelRequiredCityLevel = 18;
constexpr int kLabelReward = 19;
constexpr int kLabelBuildOrUpgrade = 22;  // the panel's button
// Welcome-back panel.
constexpr int kLabelWelcomeBack = 23;
constexpr int kLabelAwayIncome = 24;  // income while the player was away
constexpr int kLabelCollect = 25;
// Glory panel.
constexpr int kLabelGloryTitle = 26;
constexpr int kLabelGloryAttack = 27;
constexpr int kLabelGloryNotYet = 28;  // the waiting button until 50 glory
// Navigation buttons (with main menu, headquarters and close above).
constexpr int kLabelAirStrike = 29;  // to the attack missions
constexpr int kLabelDefence = 30;
constexpr int kLabelStory = 31;  // to the word game
constexpr int kLabelDailyPrize = 32;
// Captions and hints.
constexpr int kLabelDefenceReadiness = 33;
constexpr int kLabelCityLevelUp = 34;
constexpr int kLabelRebuildHint = 35;  // tap a ruined building to rebuild it
constexpr int kLabelMaxLevel = 36;
constexpr int kLabelRebuiltBuildings = 37;

// ---- Word scene labels (with the shared ones above) ----
constexpr int kLabelLevels = 39;
constexpr int kLabelRevealWord = 40;
constexpr int kLabelYouWon = 41;
constexpr int kLabelNextLevel = 42;

// ---- Main menu buttons ----
constexpr int kLabelMenuWordGame = 43;
constexpr int kLabelMenuCity = 44;
constexpr int kLabelMenuNewsAndOperations = 45;  // to the hub
constexpr int kLabelMenuAirDefence = 46;

// ---- Attack store labels ----
constexpr int kLabelMissiles = 48;
constexpr int kLabelLaunch = 49;

// ---- Texts that scene builders set themselves ----
constexpr int kTextStore = 53;
constexpr int kTextLeague = 54;
constexpr int kTextLeagueAbout = 55;
constexpr int kTextSupportUs = 56;  // the donation page's title
constexpr int kTextDonateAbout = 57;
constexpr int kTextDonationPage = 58;  // the button that opens the donation link
constexpr int kTextChannel = 59;
constexpr int kTextSupportChannel = 60;
constexpr int kTextGroup = 61;
constexpr int kTextRateGame = 62;    // the app store's rating page
constexpr int kTextGamePage = 63;    // the app store's details page
constexpr int kTextOtherGames = 64;  // the app store's developer page
constexpr int kTextLoading = 65;
constexpr int kTextHint0 = 66;  // guidance for a new player
constexpr int kTextHint1 = 67;  // after the first attack: visit the hub
constexpr int kTextHint2 = 68;  // after the hub: the donation page
constexpr int kTextBackToMenu = 69;
constexpr int kTextComingSoon = 70;
constexpr int kTextMenu = 71;
constexpr int kTextJoinUs = 72;
constexpr int kTextGameName = 73;

// Scene numbers as the scene text managers count them (not the build indices of SceneTable.h).
constexpr int kCityTexts = 0;
constexpr int kWordTexts = 1;
constexpr int kMenuTexts = 2;
constexpr int kAttackStoreTexts = 3;
constexpr int kSookhtTexts = 4;  // the hub: no fixed labels, only the pool messages

const std::vector<std::string>& Persian();
const std::vector<std::string>& English();
const std::vector<std::string>& Arabic();
// 0 Persian, 1 English, 2 Arabic; any other language gets an empty list.
const std::vector<std::string>& ForLanguage(int lang);

// One fixed label of a scene: the scene's label number `label` shows pool text `pool`.
struct LabelSlot {
    int label;
    int pool;
    bool operator==(const LabelSlot&) const = default;
};

// The labels a scene's text manager writes, in label order. City (0): labels 1-32 (label 0 is left
// alone); word game (1): labels 0-10; main menu (2): labels 0-3; attack store (3): labels 0-1.
// Any other scene number writes nothing.
std::vector<LabelSlot> FixedLabels(int sceneNumber);

}  // namespace TextPool
