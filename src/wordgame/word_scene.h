#pragma once
#include "platform/core/Scene.h"

// The word scene (WordScene): the level map with its 61 level buttons, and the board that opens
// over it: a tray of letter keys seen from straight above, the answer rows, the trace line, the
// blast bar, the help and the exits, the win panel and the level's story. Laid out for a
// 1280x720 landscape screen; the board mirrors itself for left-to-right languages.
void BuildWordScene(sg::Scene& scene);
