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
    void Opinshop();
    // Pool text `id`, or an empty text (and a log line) when the pool has no such entry.
    std::string PoolText(int id) const;

    // The build's language number from the "lang" setting (fa, en, ar, or 0 to 2).
    static int BuildLanguage();
};
