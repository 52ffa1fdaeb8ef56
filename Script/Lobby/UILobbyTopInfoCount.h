#pragma once
// A money counter of the lobby's top bar (gold, ruby): counts up to a new
// value and is the landing place of that currency's flying icons.

#include "Script/Common/UIGetItemManager.h"
#include "framework/ui/UICountAnimation.h"

class UILobbyTopInfoCount : public UICountAnimation, public IGetItemTarget {
public:
    // Money style writes the value in the unit form from 100,000 on.
    void UpdateAniCount() override;

    // A flying icon arrived: count to the new total.
    void SetCount(int64_t count) override;
    int64_t GetCount() override;
    eng::Vector3 GetTargetPos() override;
    // The bar registers its counters itself.
    void Register() override {}
};
