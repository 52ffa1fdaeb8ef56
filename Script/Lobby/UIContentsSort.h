#pragma once
// The home window's icon stacks: a column (UIContentsSort) steps its shown
// icons downward, the row (UIUnderContentsSort) sideways, without gaps, and
// sizes a background behind them by fixed numbers (a column 150 high plus 105
// per further icon, the row 140 wide plus 100 per further icon, 0 when
// empty). During an unlock the icon still to appear is counted too, so the
// others make room before it shows.

#include <vector>

#include "Script/Lobby/UILobbyIcon.h"
#include "platform/Animation.h"

class UIContentsSortBase : public eng::Component {
public:
    static constexpr float kSortTime = 0.2f;

    // The icons in order (top first, or left first).
    std::vector<eng::Ref<UILobbyIcon>> m_arrUILobbyIcon;
    eng::Ref<iTweenUIObject> m_uiObjectBG;
    float m_fInterval = 0;

    // Lays the shown icons out and sizes the background at once.
    void OnUpdateSort();
    // Animated layout that also counts the icon of that unlock content.
    void OnUnlockContentsSort(tamrelData::CommDefine::UnlockContentsType eType);
    // Puts only the first icon of that content at its slot, at once (it stays hidden).
    void OnSortUnlockContentsOpen(tamrelData::CommDefine::UnlockContentsType eType);

    // The local position of the k-th shown icon.
    virtual eng::Vector3 Slot(int k) const = 0;
    // The background's size for n icons, from its current size.
    virtual eng::Vector2 BackgroundSize(int n) const = 0;

protected:
    // The counted icons' animated layout; `counted` picks the extra icon.
    template <class Pred>
    void SortCounted(Pred counted);
    // After an animated layout of n counted icons of which `shownBefore` were shown.
    virtual void ResizeCounted(int n, int shownBefore);
};

class UIContentsSort : public UIContentsSortBase {
public:
    static constexpr float kFirstHeight = 150;
    static constexpr float kStepHeight = 105;

    eng::Ref<eng::Animation> m_aniBG;

    UIContentsSort() { m_fInterval = -120; }
    // The same as an unlock, with the icon kind as the key.
    void OnOpenContentsSort(LobbyIconType eType);

    eng::Vector3 Slot(int k) const override { return {0, m_fInterval * static_cast<float>(k), 0}; }
    eng::Vector2 BackgroundSize(int n) const override;

protected:
    void ResizeCounted(int n, int shownBefore) override;
};
