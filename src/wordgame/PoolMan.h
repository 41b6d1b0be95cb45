#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "wordgame/Level.h"

class LevelBoard;

// Loads the chosen level's record from the build language's table and hands it to the board
// before the board builds itself.
class PoolMan : public sg::Component {
    SG_COMPONENT(PoolMan)
  public:
    sg::Ref<LevelBoard> answerMan;  // the board the level goes to
    int level = 0;
    int lang_num = 0;
    std::vector<std::string> Image_Bgs;  // picture names; entry 0 is used
    std::optional<Level> levelObj;       // none when the table has no row for the level

    void Start() override;
    void FillAllDatasFa();
    void FillAllDatasEn();
    void FillAllDatasArab();
};
