/*
 * Packs a stack of lobby icons into consecutive slots and fits the background to the number
 * counted. OnUpdateSort does this at once for the shown icons, while SortCounted tweens and also
 * counts hidden icons its predicate accepts. SortCounted then hands its totals to ResizeCounted,
 * which UIContentsSort overrides for a column of exactly one icon.
 */
#include "Script/Lobby/UIContentsSort.h"

using tamrelData::CommDefine::UnlockContentsType;

void UIContentsSortBase::OnUpdateSort() {
    int k = 0;
    for (auto& ref : m_arrUILobbyIcon) {
        UILobbyIcon* icon = ref.Get();
        if (!icon || !icon->IsShown()) continue;
        icon->SetLocalPosition(Slot(k++));
    }
    if (iTweenUIObject* bg = m_uiObjectBG.Get()) bg->SetSize(BackgroundSize(k));
}

template <class Pred>
void UIContentsSortBase::SortCounted(Pred counted) {
    int k = 0;
    int shownBefore = 0;
    for (auto& ref : m_arrUILobbyIcon) {
        UILobbyIcon* icon = ref.Get();
        if (!icon) continue;
        const bool shown = icon->IsShown();
        // With A shown, B hidden but matching and C shown, C moves to slot 2 and the totals are k
        // = 3, shownBefore = 2.
        if (!shown && !counted(*icon)) continue;
        if (shown) ++shownBefore;
        icon->OnLocalMove(Slot(k++), kSortTime, EaseType::easeOutQuad);
    }
    ResizeCounted(k, shownBefore);
}

void UIContentsSortBase::ResizeCounted(int n, int) {
    if (iTweenUIObject* bg = m_uiObjectBG.Get()) bg->OnSize(BackgroundSize(n), kSortTime, EaseType::easeOutQuad);
}

void UIContentsSortBase::OnUnlockContentsSort(UnlockContentsType eType) {
    SortCounted([eType](const UILobbyIcon& icon) { return icon.GetUnlockContentsType() == eType; });
}

void UIContentsSortBase::OnSortUnlockContentsOpen(UnlockContentsType eType) {
    int count = 0;
    for (auto& ref : m_arrUILobbyIcon) {
        UILobbyIcon* icon = ref.Get();
        if (!icon) continue;
        // Tested before the count goes up, so the icon lands after the shown icons ahead of it:
        // two of them give slot 2.
        if (icon->GetUnlockContentsType() == eType) {
            icon->SetLocalPosition(Slot(count));
            return;
        }
        if (icon->IsShown()) ++count;
    }
}

eng::Vector2 UIContentsSort::BackgroundSize(int n) const {
    const iTweenUIObject* bg = m_uiObjectBG.Get();
    const float width = bg ? bg->GetSize().x : 0;
    // The zero case needs its own branch, since the formula would give 150 - 105 = 45 for no
    // icons.
    return {width, n <= 0 ? 0 : kFirstHeight + kStepHeight * static_cast<float>(n - 1)};
}

void UIContentsSort::OnOpenContentsSort(LobbyIconType eType) {
    SortCounted([eType](const UILobbyIcon& icon) { return icon.GetLobbyIconType() == eType; });
}

void UIContentsSort::ResizeCounted(int n, int shownBefore) {
    if (n != 1) {
        UIContentsSortBase::ResizeCounted(n, shownBefore);
        return;
    }
    if (iTweenUIObject* bg = m_uiObjectBG.Get()) {
        // A tween still running would overwrite the size set here.
        bg->StopTween();
        bg->SetSize(BackgroundSize(1));
    }
    // Plays only when the column's single icon was hidden until now.
    if (shownBefore == 0)
        if (eng::Animation* ani = m_aniBG.Get()) ani->Play();
}
