#pragma once
#include <string>
#include <vector>

#include "platform/core/Engine.h"

// The scene's text manager: picks the text pool of the build's language, writes the scene's
// fixed labels from it when the scene starts, and serves the texts of message popups.
class TranslateMan : public sg::Component {
    SG_COMPONENT(TranslateMan)
  public:
    int sceneNumber = -1;             // which table of fixed labels this scene has
    int LangType = 0;                 // 0 Persian, 1 English, 2 Arabic
    static inline int LangTypes = 0;  // the running game's language, kept across scenes

    std::vector<sg::ObjectRef> allTexts;  // the scene's label objects, each with a Text
    std::vector<std::string> faText, enText, arText;
    std::vector<std::string> poolText;

    void Start() override;
    void Opinshop();  // opens the shop, through the kit's scene requests
    // Pool text `id`, or an empty text (and a log line) when the pool has no such entry.
    std::string PoolText(int id) const;

    // The running game's language number: the player's choice (the "language" preference, set
    // from the settings panel) when there is one, else the build's "lang" setting (fa, en, ar,
    // or 0 to 2). A scene reads it as it is built, so a new choice shows from the next load.
    static int BuildLanguage();
    // The player's choice: 0 to 2 is kept in the preferences (and saved), -1 forgets it so the
    // build's language applies again.
    static void ChooseLanguage(int lang);
    // The choice, or -1 when the player has made none.
    static int ChosenLanguage();
    static constexpr const char* kLanguagePref = "language";
    // The code of a language number ("fa", "en", "ar"); "fa" for any other number.
    static const char* LanguageCode(int lang);
};
