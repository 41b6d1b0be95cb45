/*
 * Fills the hub's operation list and its vow counter from two separate server requests, both sent
 * at the start. The operations answer is parsed into items, those the game cannot play are
 * dropped, and rows are then built from a template. Playable operations and links share one item
 * list and one content panel, so building either kind replaces the rows of the other. The player's
 * saved progress decides which operations are locked.
 */
#include "online/ListNewsController.h"

#include "online/ListNewsElementsControllers.h"
#include "online/OnItemClickListenerNews.h"
#include "online/RowList.h"
#include "online/online_data.h"
#include "platform/base/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"
#include "state/SaveAndLoad.h"
#include "state/SavedNumbers.h"

SG_REGISTER(ListNewsController) {
    r.Field("VersionNumber", &ListNewsController::VersionNumber);
    r.Field("sp_flags", &ListNewsController::sp_flags);
    r.Field("ContentPanel", &ListNewsController::ContentPanel);
    r.Field("rowHeight", &ListNewsController::rowHeight);
    r.Field("Loading_panel", &ListNewsController::Loading_panel);
    r.Field("PleaseUpdateUi", &ListNewsController::PleaseUpdateUi);
    r.Field("internetObj", &ListNewsController::internetObj);
    r.Field("serverDown", &ListNewsController::serverDown);
    r.Field("events", &ListNewsController::events);
    r.Field("txt_nazr", &ListNewsController::txt_nazr);
    r.Field("cluomns", &ListNewsController::cluomns);
    r.Field("mapCount", &ListNewsController::mapCount);
    r.Field("missileTypes", &ListNewsController::missileTypes);
    r.Getter("items", &ListNewsController::ItemCount);
    r.Getter("rows", &ListNewsController::RowCount);
    r.Op("GetStufs", &ListNewsController::GetStufs);
    r.Op("Refresh", &ListNewsController::Refresh);
    r.Op("RemoveItemsFromList", &ListNewsController::RemoveItemsFromList);
    r.Op("CreateList", &ListNewsController::CreateList);
    r.Op("CreateList_events", &ListNewsController::CreateList_events);
    r.Op("GetNazr", &ListNewsController::GetNazr);
    r.Op("IsInternetConnection", &ListNewsController::IsInternetConnection);
    r.Op("HideInternet", &ListNewsController::HideInternet);
}

void ListNewsController::Start() {
    GetStufs();
    // The time scale is static, so a value set before this scene would otherwise still apply here.
    sg::Time::timeScale = 1.0f;
    GetNazr();
}

void ListNewsController::GetStufs() {
    // Emptying comes before the request, so the old rows are gone while it runs and stay gone if
    // it brings no usable answer.
    Refresh();
    kit::Show(Loading_panel, true);
    // The result is ignored on purpose of the notice alone: the request below is made either way.
    IsInternetConnection();
    const std::string version = VersionNumber.empty() ? online::VersionNumber() : VersionNumber;
    // The answer may come after this component is gone, so the callback holds a Ref and gives up
    // when it is empty, instead of capturing a bare this.
    sg::Ref<ListNewsController> self(this);
    online::Exchange(protocol::kOperations, {{std::string(protocol::kFieldId), version}},
                     {Loading_panel, PleaseUpdateUi, serverDown}, [self](const std::string& body) {
                         ListNewsController* list = self.Get();
                         if (!list) return;
                         auto rows = online::ReadRows(body, protocol::kOperationColumns);
                         if (!rows) return;
                         list->TakeRows(*rows);
                         list->CreateList();
                     });
}

// Appends to items without clearing them; GetStufs empties the list through Refresh beforehand. An
// operation whose map or missile type does not fit the scene's counts is logged and skipped, and
// the remaining rows are still taken.
void ListNewsController::TakeRows(const std::vector<online::Row>& rows) {
    for (const online::Row& row : rows) {
        News3 n = News3::From(row);
        std::string why;
        if (!n.Fits(mapCount, missileTypes, &why)) {
            sg::Log::Write("operation " + std::to_string(n.id) + " left out: its " + why +
                           " is not in the game");
            continue;
        }
        items.push_back(std::move(n));
    }
}

void ListNewsController::Refresh() {
    items.clear();
    RemoveItemsFromList();
}

void ListNewsController::RemoveItemsFromList() {
    online::ClearRows(ContentPanel);
}

int ListNewsController::RowCount() const {
    return online::ShownRows(ContentPanel);
}

void ListNewsController::CreateList() {
    Build(false);
}

void ListNewsController::CreateList_events() {
    Build(true);
}

// Shows one kind of item: links when the flag is true, operations when it is false. The items
// themselves are left untouched, so switching between the two needs no new request.
void ListNewsController::Build(bool links) {
    RemoveItemsFromList();
    sg::GameObject* panel = ContentPanel.Get();
    if (!panel || !rowTemplate) return;
    // Rows up to one past the operations won are open; a player who has won none sees the first.
    SaveAndLoad::LoadLevelLast();
    // Without saved progress the count is 0, which opens operation 1. With 3 won, open is 4: id 4
    // can be played and id 5 is locked.
    const int won = SaveAndLoad::LevelLast ? SavedNumbers::Int(saved::LevelLast, 0) : 0;
    // Widened before adding, so that the largest int does not overflow.
    const long long open = static_cast<long long>(won) + 1;
    OnItemClickListenerNews* tap = events.Get();
    // Counts the rows made, not the items passed over, so the other kind leaves no gaps in the
    // list.
    int index = 0;
    for (const News3& n : items) {
        if (n.IsLink() != links) continue;
        sg::GameObject* row = sg::Instantiate(rowTemplate, {}, {}, panel);
        if (!row) continue;
        row->name = "Row" + kit::TwoDigits(index);
        if (auto* rect = row->GetComponent<sg::UIRect>()) {
            // The half row sets each row's offset to the middle of its slot: at a height of 100,
            // row 0 is at -50 and row 1 at -150.
            rect->anchoredPosition = {0, -rowHeight * (index + 0.5f)};
        }
        row->localScale = sg::Vec3::One();
        // Raised before the parts are checked, because a row without them is already in the panel
        // and keeps its slot.
        ++index;
        auto* parts = row->GetComponent<ListNewsElementsControllers>();
        if (!parts) continue;
        // The server writes its numbers (the date above all) in Latin digits; they show in the
        // interface's own.
        kit::SetText(parts->task_title, style::Digits(n.title));
        kit::SetText(parts->task_mabda, style::Digits(n.mabda));
        kit::SetText(parts->task_maghsad, style::Digits(n.maghsad));
        kit::SetText(parts->task_date, style::Digits(n.date));
        sg::Button* button = parts->qu ? parts->qu->GetComponent<sg::Button>() : nullptr;
        // Drops whatever handlers the row came with, so a tap runs only the one added below.
        if (button) button->onClick.clear();
        // Links have no flag and are never locked, whatever the progress; their taps go to a
        // separate operation of the listener.
        if (links) {
            kit::Show(parts->img_flag, false);
            kit::Show(parts->Lock, false);
            if (button && tap) button->AddOnClick(tap, "OnClickOnItems_event", {std::to_string(n.id)});
            continue;
        }
        const int flag = onlinedata::FlagOf(n.taskDo);
        if (sg::Image* img = parts->img_flag ? parts->img_flag->GetComponent<sg::Image>() : nullptr) {
            // A flag number past the end of the pictures leaves the template's own picture in
            // place.
            if (flag < static_cast<int>(sp_flags.size())) img->sprite = sp_flags[flag];
        }
        // The lock goes by the operation's id and not its position, so the order of the server's
        // rows does not change what is open.
        const bool locked = open < n.id;
        kit::Show(parts->Lock, locked);
        if (button) button->interactable = !locked;
        // A locked row is not interactable and also gets no handler.
        if (!locked && button && tap) button->AddOnClick(tap, "OnClickOnItems", {std::to_string(n.id)});
    }
}

void ListNewsController::GetNazr() {
    kit::Show(Loading_panel, true);
    IsInternetConnection();
    sg::Ref<ListNewsController> self(this);
    // Only the loading panel is passed here; the places GetStufs uses for the update and
    // server-down panels are left empty.
    online::Exchange(protocol::kVowCounter,
                     {{std::string(protocol::kFieldId), std::string(protocol::kVowId)}},
                     {Loading_panel, {}, {}}, [self](const std::string& body) {
                         ListNewsController* list = self.Get();
                         if (!list) return;
                         auto rows = online::ReadRows(body, protocol::kVowColumns);
                         if (!rows) return;
                         // Each row overwrites the one before, so the last row's counter is the
                         // one shown.
                         for (const online::Row& row : *rows) list->nazr = Nazrs::From(row);
                         // With no rows nazr may never have been set, so this return must come
                         // before it is read; the text keeps what it showed.
                         if (rows->empty()) return;
                         kit::SetText(list->txt_nazr, style::Digits(list->nazr->counter));
                     });
}

bool ListNewsController::IsInternetConnection() {
    const bool online = online::IsInternetConnection();
    if (!online) {
        kit::Show(internetObj, true);
        // The notice takes itself down after a delay. The caller gets the answer at once and does
        // not wait for that.
        Invoke(&ListNewsController::HideInternet, onlinedata::kInternetNoticeSeconds);
    }
    return online;
}

void ListNewsController::HideInternet() {
    kit::Show(internetObj, false);
}
