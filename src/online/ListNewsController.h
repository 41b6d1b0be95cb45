#pragma once
#include <optional>
#include <string>
#include <vector>

#include "online/Nazrs.h"
#include "online/News3.h"
#include "online/NewsList.h"
#include "platform/core/Engine.h"

class OnItemClickListenerNews;

// The hub's operations list: fetched from the server when the scene starts, then built as the
// mission rows or the link rows from the same records. It also fetches the shared vow counter.
//
// A mission row whose numbers do not fit the game's tables (a map, a missile type the hub does
// not have) is left out as it arrives, with one log line, so no later step indexes past a table.
class ListNewsController : public NewsList {
    SG_COMPONENT(ListNewsController)
  public:
    std::vector<News3> items;
    std::string VersionNumber;          // sent as "id"; empty: the setting
    std::vector<std::string> sp_flags;  // flag pictures, by the flag table's index
    sg::ObjectRef ContentPanel;         // holds the rows
    sg::Template rowTemplate;           // one row, with its ListNewsElementsControllers
    float rowHeight = 120;              // rows stack down the panel by this much
    sg::ObjectRef Loading_panel, PleaseUpdateUi, internetObj;
    sg::ObjectRef serverDown;  // says the list could not be fetched (hidden on an answer)
    sg::Ref<OnItemClickListenerNews> events;
    sg::ObjectRef txt_nazr;
    std::optional<Nazrs> nazr;
    int cluomns = static_cast<int>(protocol::kOperationColumns.size());
    // The tables a mission row must fit; the scene gives its own.
    int mapCount = 0;
    int missileTypes = 0;

    void Start() override;
    const std::vector<News3>& Items() const override { return items; }

    void GetStufs();
    void Refresh();
    void RemoveItemsFromList();
    void CreateList();
    void CreateList_events();
    void GetNazr();
    bool IsInternetConnection();
    void HideInternet();

    int ItemCount() const { return static_cast<int>(items.size()); }
    // The rows now shown under ContentPanel (rows being removed are hidden at once).
    int RowCount() const;

  private:
    void TakeRows(const std::vector<online::Row>& rows);
    void Build(bool links);
};
