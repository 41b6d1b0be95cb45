#pragma once
#include <span>

#include "city/city_data.h"
#include "platform/core/Color.h"
#include "platform/core/Engine.h"

// How each kind of the city's buildings is put together, as a table, and the builders that make
// a building's two looks from it: the standing building with its windows, roof and the marks of
// its kind (domes, arches, cranes, chimneys...), and what the bombing left of it (broken walls,
// rubble, scorch marks, and in some ruins fire or smoke).
namespace citymodels {

// The main mass of a building.
enum class Body {
    Block,  // a box with storeys of windows
    Round,  // a water tank on legs, a pump house at its foot
    Bowl,   // low stands round a pitch
};
// What covers the body.
enum class Roof {
    Slab,     // a flat slab with eaves
    Parapet,  // a flat roof behind a parapet, a stair house on it
    Gable,    // a ridge roof
    Vault,    // a barrel vault (a station hall)
    Teeth,    // a row of small ridges (a workshop's sawtooth roof)
    Stepped,  // a narrower top storey set back from the walls
};
// The ground storey's front, facing the street.
enum class Front {
    Door,     // a door between the windows
    Shop,     // a shop window under an awning
    Portico,  // columns under a pediment
    Arches,   // a row of arched openings
    Garage,   // wide doors for vans or engines
    Marquee,  // a lit sign band over the doors
};
// The mark of the kind on or beside the roof.
enum class Crown {
    None,
    Dome,
    Domes,
    Minaret,
    Chimney,
    Stacks,
    Crane,
    Mast,
    Sign,
    Clock,
    Cooling,
    Antenna,
    Siren,
    Cross,
    Tanks
};

struct BuildingLook {
    Body body;
    Roof roof;
    Front front;
    Crown crown;
    float storey;      // height of a storey: the rows of windows
    float bay;         // width of a bay: the columns of windows
    sg::Color accent;  // doors, awnings, signs and the like
};
const BuildingLook& LookOf(citydata::Kind kind);

// The number of storeys and bays of a body of that size under a look (at least one each).
int Storeys(const BuildingLook& look, float height);
int Bays(const BuildingLook& look, float width);

// The standing building, named "Intact", under `root`: a "Body" of the row's size in the walls'
// colour of its tier, and the windows, roof, front and crown of its kind.
sg::GameObject& BuildIntact(sg::GameObject& root, const citydata::BuildingRow& row, int tier);
// The ruin, named "Ruined", under `root`: a low "Shell" darker than the walls, broken walls,
// rubble, scorch and the wreck of its kind's crown. `building` picks which ruins burn or smoke.
sg::GameObject& BuildRuin(sg::GameObject& root, const citydata::BuildingRow& row, int tier, int building);

// Whether the ruin of building `building` burns or smokes.
bool RuinBurns(int building);
bool RuinSmokes(int building);

}  // namespace citymodels
