#pragma once
#include <string>
#include <vector>

#include "online/Ranks.h"
#include "platform/core/Engine.h"
#include "scenekit/ScoreSender.h"

namespace sg {
class TextInput;
}

// The league panel: the server's ranking, the player's own name and league points, and the one
// form that signs a new player up or logs a known one in. After a successful exchange the name
// is saved and the session token the server sent is kept, and from then on every rise of the
// league points goes up with them. The password is sent once and is neither kept nor logged.
//
// An older save with a name but no session token still shows the login button, so the player
// can log in again and get a token.
class ListRanksController : public kit::ScoreSender {
    SG_COMPONENT(ListRanksController)
  public:
    std::vector<Ranks> items;
    std::string VersionNumber;  // sent as "id"; empty: the setting
    int cluomns = static_cast<int>(protocol::kRankingColumns.size());
    sg::ObjectRef ContentPanel;
    sg::Template rowTemplate;  // one row, with its ListRankElementsControllers
    float rowHeight = 60;
    sg::ObjectRef Loading_panel, PleaseUpdateUi, internetObj;
    sg::ObjectRef gg_name, gg_txt_scores, gg_btn_login, gg_panel_login, gg_scoreDesc, MassageMan;
    sg::Ref<sg::TextInput> txt_NAME, txt_PASS;
    sg::ObjectRef gg_league;  // the league panel itself, for the hub's button

    void Start() override;

    void GetStufs();
    void Refresh();
    void CreateList();
    void RegORLOGIN();
    void UpdateScores() override;
    void Massaging(std::string text);
    void ShowRegOrLogin();
    void HideRegOrLogin();
    void Showgg_scoreDesc();
    void Hidgg_scoreDesc();
    bool IsInternetConnection();
    void HideInternet();
    void ShowLeague();
    void HideLeague();

    int ItemCount() const { return static_cast<int>(items.size()); }
    int RowCount() const;

  private:
    void RemoveRows();
    void ShowAccount(const std::string& name);
};
