#pragma once

namespace sg {
class GameObject;
class Scene;
}  // namespace sg
class ListRanksController;

// The league panel's content on a popup card: the ranking list, the player's name and league
// points, the login form and the note about league points. The panel's ListRanksController sits
// on `panel` (hidden), so the ranking is fetched each time the panel first shows in a scene.
// `messagePopup` is the scene's message popup for the account messages. With `closeButton` the
// card gets its own close button (a card that has one already, the menu's, keeps it).
ListRanksController& AddLeagueContent(sg::GameObject& panel, sg::GameObject& card,
                                      sg::GameObject* messagePopup, bool closeButton);

// Fills the main menu's league popup with the league panel. The menu is built without the
// online layer; the composition root calls this right after building the menu.
void AddLeagueToMenu(sg::Scene& scene);
