/*
 * Places icons in one horizontal line, slot k at k times the interval, so slot 2 is at x 200.
 */
#pragma once
// The home window's horizontal icon row (see UIContentsSort.h).

#include "Script/Lobby/UIContentsSort.h"

class UIUnderContentsSort : public UIContentsSortBase {
public:
    static constexpr float kFirstWidth = 140;
    static constexpr float kStepWidth = 100;

    // Equals kStepWidth, so the background grows in step with the slots.
    UIUnderContentsSort() { m_fInterval = 100; }
    eng::Vector3 Slot(int k) const override { return {m_fInterval * static_cast<float>(k), 0, 0}; }
    eng::Vector2 BackgroundSize(int n) const override;
};
