#pragma once

// A phone held upright: the game is laid out sideways, so a screen taller than wide shows
// "turn your phone" over every scene (in the interface's language) and holds the game under it
// (its time stands still and the cover takes every tap). Turned back, the cover goes and the game
// goes on where it was. The layout underneath is never laid out for an upright screen.
namespace kit {

// The root object of the cover in a scene that shows it.
inline constexpr const char* kTurnPhoneName = "TurnYourPhone";

// Whether the screen is taller than wide.
bool ScreenUpright();
// Shows or hides the cover in the running scene and holds or frees the game to match. The kit
// does it at every frame before the scene's input; exposed for the tests.
void FollowScreenShape();

}  // namespace kit
