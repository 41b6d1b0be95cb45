#pragma once
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace sg {
class AudioSource;
}
class NewsList;
class ManOfAllGamePlay;
class SoundManEvents;
struct News3;

// Taps on the hub's rows and the way into a mission: a mission row opens its details and sets
// the operation values the missions read; the monitor shows the map; the start takes the glory
// (the hub's fuel, which may go below zero) and shows the attack map, or the defence play a few
// seconds after the monitor. A link row opens its page.
class OnItemClickListenerNews : public sg::Component {
    SG_COMPONENT(OnItemClickListenerNews)
  public:
    sg::Ref<NewsList> list;  // the list whose rows it answers
    sg::ObjectRef DetailPanel, txt_desc, txt_maghsad, txt_taskDo, txt_glory;
    sg::ObjectRef gg_monitor, gg_gpsLoc;
    std::vector<std::string> sps_gps;   // one map picture per map number
    int GpModeDefOrAtt = 0;             // the chosen row's kind: 0 attack, 1 defence
    sg::Ref<ManOfAllGamePlay> ManofGP;  // its object plays the hub's music
    sg::ObjectRef gg_Menu, DefGp, gg_def_ic_gone;
    sg::Ref<SoundManEvents> audioMan;
    sg::Ref<sg::AudioSource> audioAmayojib, BackMousic;
    std::string updateLink;  // empty: the setting

    void Start() override;

    void OnClickOnItems(int id);
    void OnClickOnItems_event(int id);
    void ShowDetailsOnMap(const News3& task);
    void ShowMonitor();
    void GoToGp();
    void GoToGpDef();
    void HideMainDet();
    void ClickOnUpdate();
    void SetSookhtEnergy();
    void HidEEnerg();

  private:
    sg::AudioSource* HubMusic() const;
    void SpendFuel();
};
