#pragma once
#include <string>
#include <vector>

#include "platform/core/Engine.h"

class PoolMan;

// The story panel of a word level: its title, text and picture in the player's language.
class StoryMan : public sg::Component {
    SG_COMPONENT(StoryMan)
  public:
    sg::Ref<PoolMan> man;
    sg::ObjectRef StoryUiAll;
    int Level = 0;
    int langNumber = 0;
    std::vector<std::string> Bg_img;  // picture names, one per level
    std::vector<std::string> FaStoryTitle, FaStoryDesc, EnStoryTitle, EnStoryDesc, ArStoryTitle, ArStoryDesc;
    sg::ObjectRef txt_Title, txt_desc;
    sg::ObjectRef img_bg;  // with an Image

    // Seconds the story stays once SetStoryUi is asked to put it away, so it does not vanish
    // under the finger that asked.
    static constexpr float kHideAfter = 1.0f;

    void Start() override;
    void SetStoryUi();
    void HideStory();
    void Fill();
};
