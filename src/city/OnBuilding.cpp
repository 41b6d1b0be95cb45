#include "city/OnBuilding.h"

#include "city/CityHold.h"
#include "city/OnBuildingMan.h"
#include "city/TopGameMan.h"
#include "city/city_data.h"
#include "platform/base/Log.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"
#include "state/ValueCodec.h"

SG_REGISTER(OnBuilding) {
    r.Field("MainParent", &OnBuilding::MainParent);
    r.Op("GoToBuilding", &OnBuilding::GoToBuilding);
    r.Field("camPosition", &OnBuilding::camPosition);
}

namespace {

// The camera rig's position, which a drag of the city moves.
sg::Vec3 CamPosition(const OnBuildingMan& b) {
    return b.Cam ? b.Cam->Position() : sg::Vec3{};
}

std::string XText(sg::Vec3 p) {
    return sg::FieldCodec<float>::ToText(p.x);
}

}  // namespace

void OnBuilding::OnMouseDown() {
    OnBuildingMan* b = MainParent.Get();
    if (!b) {
        sg::Log::Write("city: " + gameObject().Path() + " has no building to open");
        return;
    }
    camPosition = CamPosition(*b);
    TopGameMan::firstBuldingIdForCheckClicks = b->BuildingId;
    sg::Log::Write("pos " + XText(camPosition));
}

void OnBuilding::OnMouseUp() {
    OnBuildingMan* b = MainParent.Get();
    if (!b) return;
    const sg::Vec3 now = CamPosition(*b);
    // A press that became a drag of the city moved the camera: that is not a tap.
    const bool still = (now - camPosition).SqrLength() < 1e-10f;
    const bool playable = city::Playable(b->scene());
    if (TopGameMan::firstBuldingIdForCheckClicks == b->BuildingId && playable && still) {
        sg::Log::Write(" " + std::to_string(b->BuildingId));
        OpenUpgradePanel(*b);
    } else if (!playable && still && b->manTop) {
        // Held by something in front: the hold says why the tap did nothing.
        b->manTop->ExplainHeldTap();
    } else {
        sg::Log::Write("pos " + XText(now));
    }
}

void OnBuilding::GoToBuilding() {
    if (!city::Playable(scene())) return;
    OnBuildingMan* b = MainParent.Get();
    if (!b) {
        sg::Log::Write("city: " + gameObject().Path() + " has no building to open");
        return;
    }
    OnMouseDown();
    sg::Log::Write(" " + std::to_string(b->BuildingId));
    OpenUpgradePanel(*b);
}

void OnBuilding::OpenUpgradePanel(OnBuildingMan& b) {
    TopGameMan::buildingId = b.BuildingId;
    kit::Show(b.MainPanelUp, true);
    if (b.manTop) b.manTop->HoldForUpgradePanel();

    const int level = b.building_level;
    const float income = b.incomePerMin * static_cast<float>(level);
    const float incomeNext = b.incomePerMin * static_cast<float>(level + 1);
    // The price in 64 bits: a dear building at a high level must not wrap to a negative price.
    const long long cost = static_cast<long long>(level + 1LL) * b.firstCost_toCreate;
    kit::SetText(b.txt_income, style::Digits(ValueCodec::FormatDecimal(income)));
    kit::SetText(b.txt_incomePlus, style::Digits(ValueCodec::FormatDecimal(incomeNext - income)));
    kit::SetText(b.txt_level, style::Digits(ValueCodec::FormatInt(level)));
    kit::SetText(b.txt_cost, style::Digits(cost));
    kit::SetText(b.txt_moneyReward, style::Digits(ValueCodec::FormatDecimal(b.MoneyReward_forUp *
                                                                            static_cast<float>(level + 1))));
    kit::SetText(b.txt_expReward,
                 style::Digits(ValueCodec::FormatDecimal(b.EXPReward_forUp * static_cast<float>(level + 1))));
    kit::SetText(b.txt_levelNeeds, style::Digits(ValueCodec::FormatInt(b.firstCityLevel_toCreate)));
    kit::SetText(b.txt_name, b.name);

    // The tutorial's first building: its pointer has done its job.
    if (b.BuildingId == citydata::kFirstBuilding && b.manTop) b.manTop->HideBuildingHint();
}
