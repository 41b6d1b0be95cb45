#pragma once
#include <string>

#include "platform/core/Engine.h"

class MapMan;

// Small pieces that several city components share.
namespace city {

// The city's buildings, and so the entries of the saved level list, whatever a scene holds.
constexpr int kBuildingCount = 62;

// A panel or event comes to the front now: GamePlayState <- -1. A panel closed a moment ago may
// still have its return to 1 pending; that return is dropped here, or it would reopen the city
// to taps under the panel that has just opened.
void BlockCityInput(sg::Scene& scene);

// The city's income over `minutes` minutes: incomePerMin x level x minutes for every built
// building of the map's list, added up in single precision.
float CityIncome(const MapMan* map, int minutes = 1);

// "day,hour,minute" of the local clock now, and today's day of the month as text.
std::string CollectStampNow();
std::string TodayText();

}  // namespace city
