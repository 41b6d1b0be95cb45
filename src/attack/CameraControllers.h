#pragma once
#include "platform/core/Engine.h"

class EnemyMan2;
class SoundManEvents;

// The battle camera's controller: zooms onto a locked building and back, shows and hides the
// timing bar through the aim, and plays the short success, loss and missed-missile shows.
class CameraControllers : public sg::Component {
    SG_COMPONENT(CameraControllers)
  public:
    // An aim pointer exists or a shot is settling: no new pointer is made while it is set.
    // Scene-wide; each mission start clears it.
    static inline bool IsGen = false;

    float zoomSpeed = 5.0f;
    sg::Vec3 targetPosition;
    bool isZooming = false;
    sg::Vec3 firstPos;
    sg::ObjectRef gg_Prog;  // the timing bar
    sg::Ref<EnemyMan2> enemySelected;
    sg::ObjectRef lostObjEff, gg_succ, gg_loos;
    sg::ObjectRef lostObjBurst;  // the missed missile's burst, inside lostObjEff
    sg::Ref<SoundManEvents> audioMan;

    void Start() override;
    void Update() override;

    void ZoomTo(sg::Vec3 target);
    void ZoomBack();
    void StopCam();
    void SuccessShow();
    void LooseShow();
    void AfterLostMisle();
    void PlaySuccessClip();
    void PlayLostClip();
    void HideSucc();
    void HideLoos();
    void ShowLostBurst();
    void HideLostEff();

  private:
    bool started_ = false;
};
