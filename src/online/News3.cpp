/*
 * Copies one parsed operations row into a News3 and tests whether its map and missile numbers can
 * serve as indexes.
 */
#include "online/News3.h"

News3 News3::From(const online::Row& row) {
    namespace op = protocol::op;
    News3 n;
    n.id = row[op::Id].number;
    n.title = row[op::Title].text;
    n.desc = row[op::Desc].text;
    n.mabda = row[op::Mabda].text;
    n.maghsad = row[op::Maghsad].text;
    n.posX = row[op::PosX].number;
    n.posY = row[op::PosY].number;
    n.posZ = row[op::PosZ].number;
    n.taskDo = row[op::Do].text;
    n.gun = row[op::Gun].number;
    n.stateP1 = row[op::StateP1].number;
    n.StateP3 = row[op::StateP3].number;
    n.date = row[op::Date].text;
    n.counter = row[op::Counter].number;
    n.timer = row[op::Timer].number;
    return n;
}

// Upper bounds are exclusive: with mapCount 5, map 4 fits and 5 does not. `why` is written only on
// failure.
bool News3::Fits(int mapCount, int missileTypes, std::string* why) const {
    auto fail = [why](const char* what) {
        if (why) *why = what;
        return false;
    };
    if (IsLink()) return true;
    if (StateP3 < 0 || StateP3 >= mapCount) return fail("map number");
    if (posX < 0 || posX >= missileTypes) return fail("first missile type");
    // No lower bound: a negative posY passes, and GoToGp then sets no second missile.
    if (posY >= missileTypes) return fail("second missile type");
    return true;
}
