#pragma once
#include "platform/core/Engine.h"

struct Level;

// What the level loader (PoolMan) hands the board (AnwerMan) before the board builds itself.
class LevelBoard : public sg::Component {
  public:
    // The build's language, and the chosen level's record (none: the table has no such level,
    // and the board builds its theme only).
    virtual void TakeLevel(int lang, const Level* level) = 0;
};
