#pragma once
// The craft's AI: while the craft is in its play state it counts down a
// cool-down and fires the main weapon each time it runs out, carrying the
// remainder, so the first play frame fires and the cadence holds on average.
// Outside the play state the cool-down stands still.

#include "Script/Game/AI/AIUnit.h"

class UnitPlayer;

class AIUnitPlayer : public AIUnit {
public:
    explicit AIUnitPlayer(UnitPlayer* owner) : m_UnitPlayerOwner(owner) {}
    void OnUpdate() override;
    void OnPlayState() override;
    float GetCoolTime() const { return m_fCoolTime; }

private:
    UnitPlayer* m_UnitPlayerOwner;
    float m_fCoolTime = 0;
};
