#pragma once
#include "platform/core/Engine.h"

class MapMan;
class BuildingsCollectionMan;
class TopGameMan;

// When the city raid comes: once a day, over one of the player's built buildings, any of them
// (those on the city's edges and building 0 too: the raid's view reaches every drone over every
// site, so every raid can be won). From a while after the city opens it looks every few
// seconds; a raid begins when the city is playable (no panel, event or demolition in front, not
// in defence mode), at least one building stands, and no raid has been fought on this day of
// the month yet. The day is written when the raid
// begins, so leaving the city in the middle of a raid does not bring it back the same day.
class RaidStarter : public sg::Component {
    SG_COMPONENT(RaidStarter)
  public:
    static constexpr float kFirstLookAfter = 40.0f;
    static constexpr float kLookEvery = 10.0f;

    sg::Ref<MapMan> map;
    sg::Ref<BuildingsCollectionMan> collector;
    sg::Ref<TopGameMan> top;

    void Start() override;
    // Starts the raid if it is due; true when it started.
    bool TryRaid();
    // The repeating look (TryRaid without its answer).
    void LookForRaid();
    // Whether a raid has already been fought today (the saved day is today's).
    static bool FoughtToday();
};
