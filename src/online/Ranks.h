#pragma once
#include <string>

#include "online/OnlineClient.h"

// One row of the leaderboard; the position and the score are shown as the server sent them.
struct Ranks {
    int id = 0;
    std::string name, pos, score;

    static Ranks From(const online::Row& row) {
        namespace rank = protocol::rank;
        return {row[rank::Id].number, row[rank::Name].text, row[rank::Group].text, row[rank::Score].text};
    }
};
