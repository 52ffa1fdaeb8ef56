/*
 * Reveals gained or returned items as a growing grid of tiles. SetInfo turns item changes into
 * rows, sorts them and starts coStartEffect, which fills one tile per row and lets the tile play
 * its own appear clip. Row j belongs to tile j, so the row list must not change while that
 * sequence runs. Unless skip was passed, m_bSKip holds Close back until the sequence is over;
 * Close then pools rows and tiles through InitList, and CloseWindow runs the close callback.
 * Subclasses choose the tile's clip and sound, or the popup's order, accepted counts and title.
 */
#include "Script/Common/UIResultItem.h"

#include <algorithm>
#include <tuple>

#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataItem.h"
#include "framework/core/Tamrel.h"
#include "framework/core/TamrelMath.h"
#include "framework/ui/AudioManager.h"
#include "framework/ui/IUITools.h"
#include "platform/Animation.h"
#include "platform/Engine.h"
#include "platform/Template.h"
#include "platform/UI.h"

using namespace tamrelData::CommDefine;

namespace {

void PlaySound(const char* name) {
    if (AudioManager* audio = AudioManager::Instance()) audio->SoundPlay(name, false, false);
}

// An index of 0 or less gives a row without an item: its tile stays blank and the sort keys use
// index 0 for it.
const qlData::rtDataItem* ItemRow(int32_t index) { return index > 0 ? FindItemRow(index) : nullptr; }

}  // namespace

// ---- Tiles ---------------------------------------------------------------------------------

UIItemKindTiles UIResultItemListItem::Tiles() const {
    // The arguments are positional and follow a different order from the member declarations. The
    // mission point tile is not among them, which is why HideAll switches it off separately.
    return {m_UIItemCurrency.Get(), m_UIItemChip.Get(), m_UIItemEquip.Get(), m_UIItemExp.Get(), m_UIItemMaterial.Get()};
}

void UIResultItemListItem::HideAll() {
    Tiles().HideAll();
    IUITools::SetActive(m_UIItemMissionPoint, false);
}

// Hiding comes first because tiles are reused and SetItemInfo only switches a kind on; without it
// a tile that showed currency before could show two kinds at once. A null row leaves the tile
// blank.
void UIResultItemListItem::SetInfo(const ResultItemInfo* row) {
    HideAll();
    if (row) SetItemInfo(row);
}

void UIResultItemListItem::SetInfo(const qlData::rtDataItem* item, int64_t count) {
    m_dataItem = item;
    m_lCount = count;
    HideAll();
    SetItemInfo(item, count);
}

void UIResultItemListItem::SetItemInfo(const ResultItemInfo* row) {
    m_dataItem = row->m_dataItem;
    m_lCount = row->m_lCount;
    // Mission points have no item row to pick a kind from, so they take their own tile and never
    // reach ShowKind. The count is narrowed to 32 bits for that tile.
    if (row->m_eResultItemType != ResultItemType::RIT_Item) {
        IUITools::SetActive(m_UIItemMissionPoint, true);
        if (UIItemMissionPoint* tile = m_UIItemMissionPoint.Get())
            tile->SetInfo(row->m_eResultItemType, static_cast<int32_t>(row->m_lCount));
        return;
    }
    SetItemInfo(row->m_dataItem, row->m_lCount);
}

void UIResultItemListItem::SetItemInfo(const qlData::rtDataItem* item, int64_t count) {
    if (item) Tiles().ShowKind(item, count);
}

// The routine is started on the tile itself, so InitList can end it with the tile's
// StopAllRoutines. The virtual coPlayAppearAni decides which clip plays.
void UIResultItemListItem::OnPlayAppearAni(std::function<void()> done) {
    StartRoutine(coPlayAppearAni(std::move(done)));
}

// A tile without an animation counts as not playing, so the appear routines fall straight through
// their wait and still run the callback.
bool UIResultItemListItem::IsAniPlaying() const {
    const eng::Animation* ani = m_ani.Get();
    return ani && ani->isPlaying();
}

UIRewardItemListItem::UIRewardItemListItem() {
    // The static initialiser runs once, when the first reward tile is constructed, and registers
    // the handler by name for the clip's event. The string has to match the event name in the
    // clip.
    static const bool registered = [] {
        eng::AnimationMethods::Register<UIRewardItemListItem>("OnEndShopListItemOpenSpecial",
                                                              &UIRewardItemListItem::OnEndShopListItemOpenSpecial);
        return true;
    }();
    (void)registered;
}

void UIRewardItemListItem::SetInfo(const ResultItemInfo* row) {
    UIResultItemListItem::SetInfo(row);
    // A null row, a missing item and an item of another kind all give a null cast and so a plain
    // tile. The flag is set again for every row, so a reused tile does not keep the previous one's
    // effect, and coStartEffect reads it right afterwards to choose its wait.
    const auto* equip = row ? dynamic_cast<const qlData::rtDataItemEquip*>(row->m_dataItem) : nullptr;
    m_bSpecialEffect = equip && static_cast<int>(equip->m_eEquipGrade) >= static_cast<int>(EquipGrade::EG_Elite);
}

eng::Routine UIRewardItemListItem::coPlayAppearAni(std::function<void()> done) {
    // A reused tile may still be in its special idle clip. Stopping it and hiding the effect
    // objects and the name gives both branches the same starting state; the name comes back for
    // special tiles alone.
    if (eng::Animation* ani = m_ani.Get()) ani->Stop();
    IUITools::SetActive(m_arrSpecialEffect, false);
    IUITools::SetActive(m_textItemName, false);
    if (m_bSpecialEffect) {
        IUITools::SetActive(m_textItemName, true);
        IUITools::SetLabelText(m_textItemName,
                               m_dataItem ? TamrelDataManager::ToLocalize(m_dataItem->m_strViewName) : std::string());
        if (eng::Animation* ani = m_ani.Get()) ani->Play("Shop_List_Item_Open_Special");
    } else if (eng::Animation* ani = m_ani.Get()) {
        ani->Play("Shop_List_Item_Open");
    }
    while (IsAniPlaying()) co_await eng::NextFrame{};
    if (done) done();
}

// Follows the opening clip with the idle one. IsAniPlaying asks about the animation as a whole, so
// the wait in coPlayAppearAni counts this clip too.
void UIRewardItemListItem::OnEndShopListItemOpenSpecial() {
    if (eng::Animation* ani = m_ani.Get()) ani->Play("Shop_List_Item_Idle_Special");
}

eng::Routine UIRefundItemListItem::coPlayAppearAni(std::function<void()> done) {
    if (eng::Animation* ani = m_ani.Get()) ani->Stop();
    // This sound belongs to the refund tile and comes on top of the appear sound that
    // coStartEffect plays for every new tile.
    PlaySound("sfx_ui_getItem");
    if (eng::Animation* ani = m_ani.Get()) ani->Play("Equip_Level_Down_Item");
    while (IsAniPlaying()) co_await eng::NextFrame{};
    if (done) done();
}

// A separate overload without a callback: it starts the clip and returns at once, while
// coPlayAppearAni below adds the wait and the callback.
void UIAccountLevelupListItem::OnPlayAppearAni() {
    if (eng::Animation* ani = m_ani.Get()) ani->Play("Equip_Level_Down_Item");
}

eng::Routine UIAccountLevelupListItem::coPlayAppearAni(std::function<void()> done) {
    OnPlayAppearAni();
    while (IsAniPlaying()) co_await eng::NextFrame{};
    if (done) done();
}

// Finishes at once and drops the callback, so a caller must not wait for it to run.
eng::Routine UIResultItemClickListItem::coPlayAppearAni(std::function<void()>) { co_return; }

void UIResultItemClickListItem::OnClickItem() {
    // Calling an empty std::function throws, so a tile without a handler ignores the tap.
    if (EventClickItem) EventClickItem(this);
}

// ---- Orders ----------------------------------------------------------------------------------

namespace {

int TypeRank(ResultItemType t) {
    switch (t) {
        case ResultItemType::RIT_Item: return 0;
        case ResultItemType::RIT_WeeklyMission: return 1;
        default: return 2;
    }
}

int CurrencyRank(const qlData::rtDataItem* item) {
    const auto* c = dynamic_cast<const qlData::rtDataItemCurrency*>(item);
    // A null or non-currency item is read as CT_None and lands in the last rank, 6. Free and paid
    // ruby share rank 1, and free and paid gold rank 2, so the stable sort leaves such pairs in
    // their incoming order.
    switch (c ? c->m_eCurrencyType : CurrencyType::CT_None) {
        case CurrencyType::CT_Mithril: return 0;
        case CurrencyType::CT_RubyFree:
        case CurrencyType::CT_Ruby: return 1;
        case CurrencyType::CT_GoldFree:
        case CurrencyType::CT_Gold: return 2;
        case CurrencyType::CT_GoldKey: return 3;
        case CurrencyType::CT_SilverKey: return 4;
        case CurrencyType::CT_Energy: return 5;
        default: return 6;
    }
}

ItemType KindOf(const ResultItemInfo& r) { return r.m_dataItem ? r.m_dataItem->m_eItemType : ItemType{}; }
int32_t IndexOf(const ResultItemInfo& r) { return r.m_dataItem ? r.m_dataItem->Index : 0; }

// Equipment keys as a tuple that sorts ascending: grade and class negated so higher comes first.
std::tuple<int, int, int, int32_t> EquipKey(const ResultItemInfo& r, bool withClass) {
    const auto* e = dynamic_cast<const qlData::rtDataItemEquip*>(r.m_dataItem);
    // Grades of 1 and up become negative keys, so a row whose item is not equipment sorts behind
    // them: grade 3 gives -3, grade 1 gives -1, and this row 0.
    if (!e) return {0, 0, 0, IndexOf(r)};
    return {-static_cast<int>(e->m_eEquipGrade), withClass ? -static_cast<int>(e->m_eEquipClass) : 0,
            static_cast<int>(e->m_eEquipType), IndexOf(r)};
}

// One full key per row, so the comparison is a strict weak order (kinds the
// order leaves equal are kept apart by their kind value, which a sort needs).
using RowKey = std::tuple<int, int, int, int, int, int, int32_t>;

// The second slot is the group: 0 currency, 1 equipment and other kinds, 2 chips. Inside group 1
// the third slot is 0 for equipment and 1 + kind for the rest, so even a kind of value 0 stays
// behind equipment. Equipment of grade 3, class 2, type 1 and index 500 gives {0, 1, 0, -3, -2, 1,
// 500}. Tuples compare from the left, so a slot matters only when the ones before it are equal.
RowKey RewardKey(const ResultItemInfo& r) {
    const int type = TypeRank(r.m_eResultItemType);
    if (r.m_eResultItemType != ResultItemType::RIT_Item) return {type, 0, 0, 0, 0, 0, 0};
    const ItemType kind = KindOf(r);
    if (kind == ItemType::IT_Currency) return {type, 0, CurrencyRank(r.m_dataItem), 0, 0, 0, 0};
    if (kind == ItemType::IT_Chip) return {type, 2, 0, 0, 0, 0, IndexOf(r)};
    if (kind == ItemType::IT_Equip) {
        const auto [grade, cls, slot, index] = EquipKey(r, true);
        return {type, 1, 0, grade, cls, slot, index};
    }
    return {type, 1, 1 + static_cast<int>(kind), 0, 0, 0, 0};
}

// The first slot alone orders the groups, 0 to 4, and the row type is not looked at. Class is left
// out of the key: equipment of grade 3, type 2 and index 40 gives {0, -3, 2, 40, 0, 0, 0}.
RowKey RefundKey(const ResultItemInfo& r) {
    const ItemType kind = KindOf(r);
    if (kind == ItemType::IT_Equip) {
        const auto [grade, cls, slot, index] = EquipKey(r, false);
        return {0, grade, slot, index, 0, 0, 0};
    }
    if (kind == ItemType::IT_Material) return {1, 0, 0, 0, 0, 0, 0};
    if (kind == ItemType::IT_Currency) return {2, 0, 0, 0, 0, 0, 0};
    if (kind == ItemType::IT_Chip) {
        const auto* chip = dynamic_cast<const qlData::rtDataItemChip*>(r.m_dataItem);
        return {4, chip ? static_cast<int>(chip->m_eEquipType) : 0, 0, 0, 0, 0, 0};
    }
    return {3, static_cast<int>(kind), 0, 0, 0, 0, 0};
}

}  // namespace

bool UIResultItem::RewardBefore(const ResultItemInfo& a, const ResultItemInfo& b) {
    return RewardKey(a) < RewardKey(b);
}
bool UIResultItem::RefundBefore(const ResultItemInfo& a, const ResultItemInfo& b) {
    return RefundKey(a) < RefundKey(b);
}

void UIResultItem::SortList() {
    // The sort has to be stable because many rows share a key, such as two mission rows of one
    // type. The lambda dereferences both rows, so the list must not hold null.
    std::stable_sort(m_listResultItemInfo.begin(), m_listResultItemInfo.end(),
                     [](const auto& a, const auto& b) { return RewardBefore(*a, *b); });
}

void UIRefundItem::SortList() {
    std::stable_sort(m_listResultItemInfo.begin(), m_listResultItemInfo.end(),
                     [](const auto& a, const auto& b) { return RefundBefore(*a, *b); });
}

// ---- The popup -----------------------------------------------------------------------------

void UIResultItem::AppendRow(ResultItemType type, const qlData::rtDataItem* item, int64_t count) {
    std::unique_ptr<ResultItemInfo> row;
    if (!m_stackClassPool.empty()) {
        row = std::move(m_stackClassPool.back());
        m_stackClassPool.pop_back();
    } else {
        row = std::make_unique<ResultItemInfo>();
    }
    // Set overwrites all three fields, so nothing of a pooled row's earlier use survives.
    row->Set(type, item, count);
    m_listResultItemInfo.push_back(std::move(row));
}

// Rows are added to the list, not put in place of it; the overload with ready-made rows relies on
// this, and InitList is what empties it. A count of 0 makes a row in the refund popup but none in
// the reward popup.
void UIResultItem::SetInfo(const std::vector<ChangeItemInfo>& items, bool skip) {
    m_bCloseCalled = false;
    for (const ChangeItemInfo& item : items)
        if (UseableItemZeroCount(item.lCount)) AppendRow(ResultItemType::RIT_Item, ItemRow(item.nIndex), item.lCount);
    m_bSKip = skip;
    if (UseableSortList()) SortList();
    // Sorting is done before the sequence starts, since that reads rows by position. A sequence
    // still running is stopped so that two never work on the same tile list.
    StopRoutine(m_effect);
    m_effect = StartRoutine(coStartEffect());
}

void UIResultItem::SetInfo(const std::vector<ChangeItemInfo>& items, std::vector<std::unique_ptr<ResultItemInfo>> rows,
                           bool skip) {
    // Null rows are dropped here because the sort would dereference them.
    for (auto& row : rows)
        if (row) m_listResultItemInfo.push_back(std::move(row));
    SetInfo(items, skip);
}

void UIResultItem::InitList() {
    // The sequence indexes both lists, so it must end before they are emptied. Tiles are also
    // stopped and hidden, since a pooled tile stays under the grid and coStartEffect switches it
    // on again when it is next taken.
    StopRoutine(m_effect);
    for (auto& row : m_listResultItemInfo) m_stackClassPool.push_back(std::move(row));
    // The moved-from pointers are still in the list as nulls, so it has to be cleared.
    m_listResultItemInfo.clear();
    for (const auto& tile : m_listUIResultItemListItem) {
        if (!tile) continue;
        tile->StopAllRoutines();
        tile->sceneObject()->SetActive(false);
        m_stackUIResultItemListItemPool.push_back(tile);
    }
    m_listUIResultItemListItem.clear();
}

UIResultItemListItem* UIResultItem::TakeTile() {
    // Pooled entries whose reference has become empty are thrown away until a live tile turns up;
    // a new one is made when the pool runs out.
    while (!m_stackUIResultItemListItemPool.empty()) {
        eng::Ref<UIResultItemListItem> tile = m_stackUIResultItemListItemPool.back();
        m_stackUIResultItemListItemPool.pop_back();
        if (tile) return tile.Get();
    }
    const eng::Template* prefab = Tamrel::g_res ? Tamrel::g_res->GetUIPrefab(m_strListItemPrefab) : nullptr;
    if (!prefab) {
        eng::Log::Error("[UIResultItem] no tile template " + m_strListItemPrefab);
        return nullptr;
    }
    eng::Transform* grid = m_tranGrid ? m_tranGrid.Get() : GetTransform();
    eng::SceneObject* o = prefab->Instantiate(grid);
    UIResultItemListItem* tile = o ? o->GetComponent<UIResultItemListItem>() : nullptr;
    if (!tile) {
        // An instance without the tile component would otherwise stay behind under the grid.
        if (o) o->engine().Destroy(o);
        eng::Log::Error("[UIResultItem] the tile template has no result tile: " + m_strListItemPrefab);
    }
    return tile;
}

eng::Vector3 UIResultItem::GridPosition(int n, int r, int j, int columns, float gapX, float gapY) {
    const int c = std::max(columns, 1);
    const int y = j / c;
    const float x =
        n < c ? TamrelMath::GetPosForCenterSort(r, j, gapX) : TamrelMath::GetPosForCenterSort(c, j - y * c, gapX);
    return {x, -(gapY * static_cast<float>(y)), 0};
}

// Every pass refills and places the tiles so far, so 4 rows take 10 tile updates. Three plain rows
// allow closing after about 3 x 0.15 + 0.2 = 0.65 s.
eng::Routine UIResultItem::coStartEffect() {
    const int n = static_cast<int>(m_listResultItemInfo.size());
    for (int r = 1; r <= n; ++r) {
        for (int j = 0; j < r; ++j) {
            // Earlier passes already took the tiles below r - 1, so normally just the last one of
            // a pass is new.
            const bool fresh = j >= static_cast<int>(m_listUIResultItemListItem.size());
            if (fresh) {
                UIResultItemListItem* made = TakeTile();
                if (!made) {
                    // Without tiles nothing can be shown; the popup can still be closed.
                    m_bSKip = true;
                    co_return;
                }
                made->sceneObject()->SetActive(true);
                m_listUIResultItemListItem.emplace_back(made);
            }
            UIResultItemListItem* tile = m_listUIResultItemListItem[static_cast<size_t>(j)].Get();
            if (!tile) continue;
            tile->SetInfo(m_listResultItemInfo[static_cast<size_t>(j)].get());
            tile->SetLocalPosition(GridPosition(n, r, j, m_nColCount, m_fItemGapX, m_fItemGapY));
            if (j == r - 1) {
                PlaySound("sfx_ui_box_appearItem");
                // No callback is passed: the fixed wait below sets the pace, not the end of the
                // clip, so the next tile may appear while this one still plays.
                tile->OnPlayAppearAni(nullptr);
                co_await eng::WaitSeconds(tile->IsSpecialEffect() ? 0.2f : 0.15f);
            }
        }
    }
    co_await eng::WaitSeconds(0.2f);
    m_bSKip = true;
}

void UIResultItem::Close() {
    if (!m_bSKip || IsClosing()) return;
    // Set before the base close so that CloseWindow finds it even if the window closes within that
    // call.
    m_bCloseCalled = true;
    UIPopup::Close();
    InitList();
}

void UIResultItem::CloseWindow() {
    UIPopup::CloseWindow();
    // The callback belongs to a close made through Close; a window closed another way skips it.
    // Clearing the flag first keeps the callback to one run per close.
    if (!m_bCloseCalled) return;
    m_bCloseCalled = false;
    // A copy runs: the callback may open this popup again with a new close callback.
    if (std::function<void()> close = EventClose) close();
}

void UIRewardItem::SetLocalize() {
    if (m_textLocalize.size() > 0)
        IUITools::SetLabelText(m_textLocalize[0], TamrelDataManager::ToLocalize("$strKey_UI_Rewards"));
    if (m_textLocalize.size() > 1)
        IUITools::SetLabelText(m_textLocalize[1], TamrelDataManager::ToLocalize("$strKey_UI_TapToClose"));
}

void UIRewardItem::SetInfo(const std::vector<ChangeItemInfo>& items, bool skip, bool sort) {
    // The base SetInfo asks UseableSortList, so the flag must be stored first.
    m_bSort = sort;
    UIResultItem::SetInfo(items, skip);
}

void UIRewardItem::InitList() {
    UIResultItem::InitList();
    // The choice to leave rows unsorted lasts for one showing; the next SetInfo without a sort
    // argument sorts again.
    m_bSort = true;
}

void UIRefundItem::SetLocalize() {
    if (m_textLocalize.size() > 0)
        IUITools::SetLabelText(m_textLocalize[0], TamrelDataManager::ToLocalize("$strKey_UI_Refund"));
    if (m_textLocalize.size() > 1)
        IUITools::SetLabelText(m_textLocalize[1], TamrelDataManager::ToLocalize("$strKey_UI_TapToClose"));
}
