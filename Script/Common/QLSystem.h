#pragma once
// The game's application system: back from the background after 30 minutes
// or more of local time it opens the long-absence box, whose OK returns to
// the title; and every resume is passed on, once, to the battle scene root
// when one is loaded.

#include "Script/Common/ApplicationPauseDone.h"
#include "framework/core/TamrelGameSystem.h"

class QLSystem : public TamrelGameSystem<QLSystem> {
public:
    void OnTimeOverGotoTitle() override;
    // Loads the scene "Title" (the restart box's OK too).
    void OnGotoTitle(UIMessageBox* box) override;
    void OnSystemPause(bool pause) override;
};
