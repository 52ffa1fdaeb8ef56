/*
 * Shows the levels of one fund page as a scrolling list with a column of gauge pieces beside it.
 * SetInfo stores the level map and the three track flags, then refreshes and scrolls;
 * UpdateDragList fills the slots from them and ends with ShowInsideView. Entry k of m_listItem and
 * entry k of m_listUIGrowthFundGauge belong together and are shown or hidden together. The level
 * map is only pointed to, so its owner must keep it alive while the list is in use.
 */
#include "Script/Lobby/Offer/UIGrowthFundList.h"

#include "Script/Data/rtDataProgress.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/Offer/OfferRules.h"
#include "framework/ui/IUITools.h"
#include "platform/Engine.h"
#include "platform/Template.h"
#include "platform/UI.h"
#include "platform/UIRect.h"

namespace {
// Without a player the level is 0, so levels from 1 up count as not reached.
int32_t MyLevel() {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    return player ? player->GetOrgMyLevel() : 0;
}
}  // namespace

// The events are kept in members as well, because rows made later by UpdateDragList need them too.
void UIGrowthFundList::SetEvent(FundTooltipEvent tooltip, FundRowEvent claim, FundRowEvent buy) {
    EventOpenItemDescription = std::move(tooltip);
    EventClaimReward = std::move(claim);
    EventBuyGrowthFund = std::move(buy);
    for (auto& slot : m_listItem)
        if (auto* row = dynamic_cast<UIGrowthFundListItem*>(slot.Get()))
            row->SetEvent(EventOpenItemDescription, EventClaimReward, EventBuyGrowthFund);
}

// Copies the map's order into a vector, so that a data index can address a level directly. The row
// lists are pointers into the map, not copies, and with no map the result is empty.
std::vector<std::pair<int32_t, const std::vector<const qlData::rtDataGrowthFundReward*>*>> UIGrowthFundList::Levels()
    const {
    std::vector<std::pair<int32_t, const std::vector<const qlData::rtDataGrowthFundReward*>*>> out;
    if (m_dicReward)
        for (const auto& [level, rows] : *m_dicReward) out.emplace_back(level, &rows);
    return out;
}

void UIGrowthFundList::SetInfo(const FundLevels* levels, bool free, bool premium, bool special) {
    // Stored before the refresh, since UpdateDragList reads the map and the flags when it fills
    // the rows.
    m_dicReward = levels;
    m_bFree = free;
    m_bPremium = premium;
    m_bSpecial = special;
    CalScrollSize();
    CalRectScroll();
    InitScrollView();
    std::vector<int32_t> numbers;
    for (const auto& [level, rows] : Levels()) numbers.push_back(level);
    const int32_t count = offer::FundOpenCount(numbers, MyLevel());
    // True for an empty list, or when the count covers all levels and the player has reached the
    // last one. With levels 10, 20 and 30 and a count of 3, level 30 gives true and level 25 gives
    // false. The test for a count above 0 guards the index count - 1.
    const bool lastReached = numbers.empty() || (count > 0 && MyLevel() >= numbers[static_cast<size_t>(count - 1)] &&
                                                 count == static_cast<int32_t>(numbers.size()));
    IUITools::SetActive(m_objBottomBackGround, lastReached);
    OnRefreshList();
    MoveScroll(count, ScrollMoveType::Bottom, false, 0.5f);
}

void UIGrowthFundList::Update() {
    // The base goes first, so that any scrolling it does in this frame is already in the position
    // copied below.
    UIListBase::Update();
    // The gauge column scrolls with the rows.
    if (eng::UIRect* gauge = m_rectTranRectGauge.Get(); gauge && m_Rect.Get())
        gauge->SetAnchoredPosition(m_Rect->anchoredPosition());
}

// Fills one slot per data index from startIndex until the data or the number of slots to show runs
// out. With startIndex 4, ten levels, room for five and counter at 0, slots 0 to 4 show levels 4
// to 8.
void UIGrowthFundList::UpdateDragList(int& counter, int startIndex, float& x, float& y) {
    const auto levels = Levels();
    const int32_t myLevel = MyLevel();
    const int total = GetDataCount();
    for (int i = startIndex; i < total && counter < GetShowFullCount(); ++i) {
        bool made = false;
        UIListItemBase* slot = TakeSlot(counter, x, y, made);
        if (!slot) break;
        // Only a newly made row is given the events; a reused one has them already.
        if (auto* row = dynamic_cast<UIGrowthFundListItem*>(slot); row && made)
            row->SetEvent(EventOpenItemDescription, EventClaimReward, EventBuyGrowthFund);
        slot->SetDataIndex(i);
        const auto& [level, rows] = levels[static_cast<size_t>(i)];
        // Meeting the level exactly is enough: a player at 20 has reached 20 but not 21.
        const bool reached = myLevel >= level;
        if (auto* row = dynamic_cast<UIGrowthFundListItem*>(slot)) {
            for (auto& image : row->m_arrImageBG)
                if (eng::Image* bg = image.Get()) {
                    eng::Color c = bg->color();
                    c.a = reached ? 1.0f : 0.0f;
                    bg->SetColor(c);
                }
            row->UpdateUIRewardItem(*rows, reached, m_bFree, m_bPremium, m_bSpecial);
        }
        // The gauge piece of this slot, made once.
        if (static_cast<size_t>(counter) >= m_listUIGrowthFundGauge.size()) {
            const eng::Template* prefab = m_objGaugeTemplate.Get();
            eng::SceneObject* o = prefab && m_rectTranGridGauge.Get()
                                      ? prefab->Instantiate(m_rectTranGridGauge->sceneObject()->transform())
                                      : nullptr;
            // An entry is added even when no piece could be made, which keeps the piece index
            // equal to the slot index.
            m_listUIGrowthFundGauge.emplace_back(o ? o->GetComponent<UIGrowthFundListGaugeItem>() : nullptr);
        }
        if (UIGrowthFundListGaugeItem* gauge = m_listUIGrowthFundGauge[static_cast<size_t>(counter)].Get()) {
            IUITools::SetActive(gauge, true);
            // The piece takes the row's y, so the two stay side by side.
            if (eng::UIRect* r = eng::UIRect::Of(gauge->sceneObject()))
                r->SetAnchoredPosition({0, slot->GetLocalPosition().y});
            gauge->SetInfo(level, reached, i == 0, i == total - 1);
        }
        ++counter;
    }
    // Pieces left over from a fuller list are hidden.
    for (size_t k = static_cast<size_t>(counter); k < m_listUIGrowthFundGauge.size(); ++k)
        IUITools::SetActive(m_listUIGrowthFundGauge[k], false);
    ShowInsideView();
}

void UIGrowthFundList::ShowInsideView() {
    const eng::UIRect* content = m_Rect.Get();
    const eng::ScrollView* view = m_ScrollRect.Get();
    const eng::UIRect* viewport = view ? view->viewport() : nullptr;
    if (!content || !viewport) return;
    // No clipping here: a row and its gauge piece show only while they lie wholly inside the view.
    const float scrolled = content->anchoredPosition().y;
    const float height = viewport->size().y;
    for (size_t k = 0; k < m_listItem.size(); ++k) {
        UIListItemBase* s = m_listItem[k].Get();
        if (!s || s->GetDataIndex() >= GetDataCount()) continue;
        // Rows lie at negative y, so top is the distance below the view's upper edge. With a
        // scroll of 150, a row at y -200 has top 50 and can show, while one at -100 has top -50
        // and is hidden. The half unit on both edges keeps small rounding errors from hiding a row
        // that just fits.
        const float top = -s->GetLocalPosition().y - scrolled;
        const bool inside = top >= -0.5f && top + static_cast<float>(m_nItemHeight) <= height + 0.5f;
        IUITools::SetActive(s, inside);
        if (k < m_listUIGrowthFundGauge.size()) IUITools::SetActive(m_listUIGrowthFundGauge[k], inside);
    }
}

// Rows hidden by ShowInsideView are passed over, so the effect reaches only rows that are switched
// on.
void UIGrowthFundList::OnClaimEffect(int32_t grade, int32_t index) {
    for (auto& slot : m_listItem)
        if (auto* row = dynamic_cast<UIGrowthFundListItem*>(slot.Get()); row && row->sceneObject()->activeSelf())
            row->OnClaimEffect(grade, index);
}

void UIGrowthFundList::OnRewardUnlockEffect(int32_t grade) {
    for (auto& slot : m_listItem)
        if (auto* row = dynamic_cast<UIGrowthFundListItem*>(slot.Get()); row && row->sceneObject()->activeSelf())
            row->OnRewardUnlockEffect(grade);
}
