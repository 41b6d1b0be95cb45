/*
 * Fills the league board from the server's ranking and runs the form that signs a player in. Start
 * sends the ranking request through GetStufs, then sets up the account display from the saved name
 * and points. The ranking answer fills items and passes control to CreateList, which builds the
 * visible rows from them. RegORLOGIN is a separate exchange whose answer updates the saved account
 * first and the panel second. Both answers arrive in callbacks that may outlive the panel, so they
 * hold a reference and test it before touching any member.
 */
#include "online/ListRanksController.h"

#include "online/ListRankElementsControllers.h"
#include "online/LoginAnswer.h"
#include "online/OnlineClient.h"
#include "online/RowList.h"
#include "online/online_data.h"
#include "platform/base/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/UIRect.h"
#include "scenekit/MassageMan.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"
#include "state/SaveAndLoad.h"
#include "state/SavedNumbers.h"

SG_REGISTER(ListRanksController) {
    r.Field("VersionNumber", &ListRanksController::VersionNumber);
    r.Field("cluomns", &ListRanksController::cluomns);
    r.Field("ContentPanel", &ListRanksController::ContentPanel);
    r.Field("rowHeight", &ListRanksController::rowHeight);
    r.Field("Loading_panel", &ListRanksController::Loading_panel);
    r.Field("PleaseUpdateUi", &ListRanksController::PleaseUpdateUi);
    r.Field("internetObj", &ListRanksController::internetObj);
    r.Field("gg_name", &ListRanksController::gg_name);
    r.Field("gg_txt_scores", &ListRanksController::gg_txt_scores);
    r.Field("gg_btn_login", &ListRanksController::gg_btn_login);
    r.Field("gg_panel_login", &ListRanksController::gg_panel_login);
    r.Field("gg_scoreDesc", &ListRanksController::gg_scoreDesc);
    r.Field("MassageMan", &ListRanksController::MassageMan);
    r.Field("txt_NAME", &ListRanksController::txt_NAME);
    r.Field("txt_PASS", &ListRanksController::txt_PASS);
    r.Field("gg_league", &ListRanksController::gg_league);
    // "items" counts the records held and "rows" the ones on show. They differ when CreateList
    // stopped early because it had no panel or row template.
    r.Getter("items", &ListRanksController::ItemCount);
    r.Getter("rows", &ListRanksController::RowCount);
    r.Op("GetStufs", &ListRanksController::GetStufs);
    r.Op("Refresh", &ListRanksController::Refresh);
    r.Op("CreateList", &ListRanksController::CreateList);
    r.Op("RegORLOGIN", &ListRanksController::RegORLOGIN);
    r.Op("UpdateScores", &ListRanksController::UpdateScores);
    r.Op("Massaging", &ListRanksController::Massaging);
    r.Op("ShowRegOrLogin", &ListRanksController::ShowRegOrLogin);
    r.Op("HideRegOrLogin", &ListRanksController::HideRegOrLogin);
    r.Op("Showgg_scoreDesc", &ListRanksController::Showgg_scoreDesc);
    r.Op("Hidgg_scoreDesc", &ListRanksController::Hidgg_scoreDesc);
    r.Op("IsInternetConnection", &ListRanksController::IsInternetConnection);
    r.Op("HideInternet", &ListRanksController::HideInternet);
    r.Op("ShowLeague", &ListRanksController::ShowLeague);
    r.Op("HideLeague", &ListRanksController::HideLeague);
}

void ListRanksController::Start() {
    GetStufs();
    // The time scale is static, so a value set by another scene would otherwise still hold here.
    sg::Time::timeScale = 1.0f;
    SaveAndLoad::LoadUserName();
    SaveAndLoad::LoadScores();
    if (SaveAndLoad::UserName) {
        // ShowAccount hides the login button, so the token test below has to follow it. In the
        // other order the button would stay hidden for a name without a token.
        ShowAccount(*SaveAndLoad::UserName);
        // A name saved before sessions existed: the player may log in again for a token.
        kit::Show(gg_btn_login, online::SessionToken().empty());
    } else {
        kit::Show(gg_btn_login, true);
        kit::Show(gg_name, false);
        kit::Show(gg_txt_scores, false);
    }
}

// Load the scores before calling this: the points come from SaveAndLoad::Scores, and an unset
// value shows as 0. Both callers do so.
void ListRanksController::ShowAccount(const std::string& name) {
    kit::SetText(gg_name, name);
    kit::SetText(gg_txt_scores, style::Digits(SaveAndLoad::Scores.value_or("0")));
    kit::Show(gg_name, true);
    kit::Show(gg_txt_scores, true);
    kit::Show(gg_btn_login, false);
}

// The old records and rows go before the request is sent, so a failed or unreadable answer leaves
// an empty board, not an outdated one.
void ListRanksController::GetStufs() {
    Refresh();
    // Nothing in this class hides the loading panel again. It is handed to Exchange along with the
    // request.
    kit::Show(Loading_panel, true);
    // Only the offline notice depends on this check; the request below goes out either way.
    IsInternetConnection();
    const std::string version = VersionNumber.empty() ? online::VersionNumber() : VersionNumber;
    // The answer can come after this component is destroyed. The callback therefore keeps a Ref,
    // whose Get() is tested for null, where a captured raw this could dangle.
    sg::Ref<ListRanksController> self(this);
    online::Exchange(protocol::kRanking, {{std::string(protocol::kFieldId), version}},
                     {Loading_panel, PleaseUpdateUi, {}}, [self](const std::string& body) {
                         ListRanksController* board = self.Get();
                         if (!board) return;
                         auto rows = online::ReadRows(body, protocol::kRankingColumns);
                         // An unreadable body ends here with items still empty. A readable one
                         // without rows goes on and builds an empty board.
                         if (!rows) return;
                         for (const online::Row& row : *rows) board->items.push_back(Ranks::From(row));
                         board->CreateList();
                     });
}

void ListRanksController::Refresh() {
    items.clear();
    RemoveRows();
}

// Removes only what is on screen and keeps items, which lets CreateList clear the panel and then
// build again from the same records.
void ListRanksController::RemoveRows() {
    online::ClearRows(ContentPanel);
}

int ListRanksController::RowCount() const {
    return online::ShownRows(ContentPanel);
}

// Can be called again at any time, since the previous rows are removed first. Rows keep the order
// of items; nothing is sorted here.
void ListRanksController::CreateList() {
    RemoveRows();
    sg::GameObject* panel = ContentPanel.Get();
    if (!panel || !rowTemplate) return;
    int index = 0;
    for (const Ranks& rank : items) {
        sg::GameObject* row = sg::Instantiate(rowTemplate, {}, {}, panel);
        if (!row) continue;
        row->name = "Row" + kit::TwoDigits(index);
        // The half step centres each slot: with rowHeight 60, rows 0, 1 and 2 sit at y -30, -90
        // and -150.
        if (auto* rect = row->GetComponent<sg::UIRect>())
            rect->anchoredPosition = {0, -rowHeight * (index + 0.5f)};
        row->localScale = sg::Vec3::One();
        // Counted before the parts are looked up, so a row without them still keeps its slot and
        // the next row does not land on top of it. A row that could not be created takes no slot.
        ++index;
        auto* parts = row->GetComponent<ListRankElementsControllers>();
        if (!parts) continue;
        // A rank and a score show in the interface's digits; a name is the player's own spelling.
        kit::SetText(parts->task_name, rank.name);
        // The place shown is the record's own pos, not the row index.
        kit::SetText(parts->task_pos, style::Digits(rank.pos));
        kit::SetText(parts->task_score, style::Digits(rank.score));
    }
}

void ListRanksController::RegORLOGIN() {
    // A missing input field counts as empty text.
    const std::string name = txt_NAME ? txt_NAME->text() : std::string();
    const std::string pass = txt_PASS ? txt_PASS->text() : std::string();
    // Length is counted in code points, not bytes. A Persian letter takes two bytes in UTF-8, so
    // size() would count a three-letter name as six.
    if (protocol::CodePoints(name) < onlinedata::kMinLoginChars ||
        protocol::CodePoints(pass) < onlinedata::kMinLoginChars) {
        Massaging(style::Say(onlinedata::kFillInputs));
        return;
    }
    kit::Show(Loading_panel, true);
    IsInternetConnection();
    // The name is copied into the callback, so the one saved is the one that was sent, even if the
    // field has been edited since. The password is not captured.
    sg::Ref<ListRanksController> self(this);
    online::Exchange(
        protocol::kLogin,
        {{std::string(protocol::kFieldLoginName), name}, {std::string(protocol::kFieldLoginPass), pass}},
        {Loading_panel, {}, {}}, [self, name](const std::string& body) {
            ListRanksController* board = self.Get();
            const online::LoginAnswer answer = online::LoginAnswer::Read(body);
            if (answer.SignedIn()) {
                // What is saved happens even when the panel has gone: the server has the player now.
                // The token belongs to this sign-in; one kept from another account would only have
                // this player's uploads refused.
                if (!answer.token.empty())
                    online::SetSessionToken(answer.token);
                else
                    online::ClearSessionToken();
                SaveAndLoad::UserName = name;
                SaveAndLoad::SaveUserName();
                // The scores are loaded before ShowAccount and the upload test below, as both read
                // SaveAndLoad::Scores.
                SaveAndLoad::LoadScores();
                if (board) {
                    board->ShowAccount(name);
                    kit::Show(board->gg_panel_login, false);
                }
                // Only a new registration sends the saved points up, and only from 1 upwards: 0
                // sends nothing, 5 is uploaded. A returning player's login uploads nothing here.
                // The session token has already been set or cleared by this point.
                if (answer.result == online::LoginAnswer::Result::Registered && SaveAndLoad::Scores &&
                    SavedNumbers::Int(saved::Scores, 0) >= 1)
                    online::UploadScores();
                return;
            }
            if (!board) return;
            switch (answer.result) {
                case online::LoginAnswer::Result::ServerError:
                    board->Massaging(style::Say(onlinedata::kServerError));
                    break;
                case online::LoginAnswer::Result::BadPassword:
                    board->Massaging(style::Say(onlinedata::kWrongPassword));
                    break;
                // Only NameTaken reaches this case, because both signed-in results returned above.
                default:
                    board->Massaging(style::Say(onlinedata::kNameTaken));
            }
        });
}

void ListRanksController::UpdateScores() {
    online::UploadScores();
}

// Shows the text exactly as given, so callers in this class pass it through style::Say first.
void ListRanksController::Massaging(std::string text) {
    ShowTextMessage(MassageMan.Get(), text);
}

void ListRanksController::ShowRegOrLogin() {
    kit::Show(gg_panel_login, true);
}

void ListRanksController::HideRegOrLogin() {
    kit::Show(gg_panel_login, false);
}

void ListRanksController::Showgg_scoreDesc() {
    kit::Show(gg_scoreDesc, true);
}

void ListRanksController::Hidgg_scoreDesc() {
    kit::Show(gg_scoreDesc, false);
}

// Besides returning the state, this raises the notice when offline and schedules HideInternet to
// take it down. Being online does not hide a notice already showing.
bool ListRanksController::IsInternetConnection() {
    const bool online = online::IsInternetConnection();
    if (!online) {
        kit::Show(internetObj, true);
        Invoke(&ListRanksController::HideInternet, onlinedata::kInternetNoticeSeconds);
    }
    return online;
}

void ListRanksController::HideInternet() {
    kit::Show(internetObj, false);
}

// Opening the league does not fetch anything; it shows whatever the last GetStufs and CreateList
// left on the board.
void ListRanksController::ShowLeague() {
    kit::Show(gg_league, true);
}

void ListRanksController::HideLeague() {
    kit::Show(gg_league, false);
}
