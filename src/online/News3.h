#pragma once
#include <optional>
#include <string>

#include "online/OnlineClient.h"

// One row of the operations list: a mission on one of the hub's maps, or a link row (posX at or
// above the link mark) whose desc is the page it opens.
struct News3 {
    int id = 0;
    std::string title, desc, mabda, maghsad;
    int posX = 0, posY = 0, posZ = 0;
    std::string taskDo;
    int gun = 0, stateP1 = 0, StateP3 = 0;
    std::string date;
    int timer = 0;
    int counter = 0;

    bool IsLink() const { return posX >= protocol::kLinkRowPosX; }
    // A record from one row of the operations columns.
    static News3 From(const online::Row& row);
    // Whether a mission row's numbers fit the game's tables (map, missile types); a link row
    // always fits. `why` names what does not.
    bool Fits(int mapCount, int missileTypes, std::string* why = nullptr) const;
};
