/*
 * Widens the row's background with its icon count: three icons give 140 + 200 = 340.
 */
#include "Script/Lobby/UIUnderContentsSort.h"

eng::Vector2 UIUnderContentsSort::BackgroundSize(int n) const {
    const iTweenUIObject* bg = m_uiObjectBG.Get();
    const float height = bg ? bg->GetSize().y : 0;
    return {n <= 0 ? 0 : kFirstWidth + kStepWidth * static_cast<float>(n - 1), height};
}
