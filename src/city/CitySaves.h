#pragma once
#include <optional>
#include <string>
#include <vector>

class MapMan;

// The saved values the city manager reads and writes itself when the city opens, and the saved
// level list of the city's buildings.
namespace city {

// The values a city start sets up, after the progress, the glory and the score are loaded: the
// first start's amounts, a value lost to a damaged file started again on its own, the score's
// default, and the daily energy, which a new day of the month fills up.
void PrepareStartValues();
// A level list lost to a damaged file is not a new city (the opening would rewrite the player's
// progress): every building stands unbuilt, and the list says so.
void RestoreLostLevelList();

// Entry i of the level list as a level: a blank or missing entry is a building not yet built.
int LevelEntry(const std::vector<std::string>& entries, size_t i);
// Reads buildings_levels from its file, dropping whatever stands in memory first. The list in
// memory can be the story's display list, which must never be rewritten over the real levels.
// A list shorter than the city (an empty text among them) has its missing buildings unbuilt:
// they are written back as 0, so every building can be built.
std::optional<std::vector<std::string>> SavedLevelList();
// Writes the level list back (and logs it).
void SaveLevelList(const std::vector<std::string>& entries);
// Writes building `id`'s level as `number`, from the file's list.
void WriteLevel(int number, int id);
// The level list in memory onto the map's buildings: their levels and their looks. A list shorter
// than the city leaves the rest unbuilt; entries beyond the buildings have nothing to show.
void ShowSavedLevels(MapMan* map);

}  // namespace city
