/*
 * Makes the warhead's kind and its missile object reachable by name.
 */
#include "attack/BombMan.h"

SG_REGISTER(BombMan) {
    r.Field("Type", &BombMan::warheadType);
    r.Field("gg_Parent", &BombMan::gg_Parent);
}
