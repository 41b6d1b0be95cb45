#pragma once
#include <vector>

#include "platform/core/Engine.h"

class TranslateMan;

// The main menu: entry points into the other scenes, the guidance hint of the player's stage
// (HelperState), the league panel, the donation page and the outside links.
class MainMenuMan : public sg::Component {
    SG_COMPONENT(MainMenuMan)
  public:
    sg::ObjectRef GG_LEAGUE;
    std::vector<sg::ObjectRef> Helpers;  // guidance hints 0 to 2
    sg::ObjectRef gg_donate;
    sg::ObjectRef gg_Menu;
    sg::ObjectRef gg_loading;
    sg::ObjectRef MassageMan;
    sg::Ref<TranslateMan> translateMan;
    sg::ObjectRef gg_menuBar;

    void Start() override;

    void ShowGG_LEAGUE();
    void HideGG_LEAGUE();
    void ShowMenuBar();
    void HideMenuBar();
    void Massaging(int idMass);
    void GoQuizGame();
    void GoToSookht();
    void GoCity();
    void LoadScene00();
    void Opinshop();
    void GoDonate();
    void OpenMainMenu();
    void OpenUrlDonate();
    void Open313();
    void OpenChannel_Hemayat();
    void OpenGroup();
    void JoinUs();
    void OpenU1();
    void OpenU2();
    void OpenU3();

  private:
    void ShowHint(int index);
};
