/*
 * Handles the reward tiles and the gold animation for the offer popups. AddTile appends tiles to a
 * list the caller owns, SortTiles then lays that list out in one go once it is complete, and
 * FlyGold works apart from both.
 */
#include "Script/Lobby/Offer/OfferTiles.h"

#include "Script/Common/UIGetItemManager.h"
#include "Script/Common/UIItem.h"
#include "Script/Common/UIResultListItem.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Lobby/Bonus/BonusRules.h"
#include "framework/core/TamrelMath.h"
#include "platform/Engine.h"
#include "platform/Template.h"

using tamrelData::CommDefine::CurrencyType;
using tamrelData::CommDefine::ItemType;

namespace offer {

UIResultListItem* AddTile(const eng::Template* prefab, eng::Transform* grid,
                          std::vector<eng::Ref<UIResultListItem>>& list, const qlData::rtDataItem* item,
                          int64_t count) {
    // Checked before anything is created, so a missing argument or a count of zero or less adds
    // nothing to the grid or the list.
    if (!prefab || !grid || !item || count <= 0) return nullptr;
    eng::SceneObject* o = prefab->Instantiate(grid);
    UIResultListItem* tile = o ? o->GetComponent<UIResultListItem>() : nullptr;
    if (!tile) return nullptr;
    tile->SetInfo(item, count);
    list.emplace_back(tile);
    return tile;
}

void SortTiles(std::vector<eng::Ref<UIResultListItem>>& list, float gap, float y) {
    const auto n = static_cast<int>(list.size());
    // An entry whose tile is gone still counts towards n and keeps its place, so the others do not
    // close the gap.
    for (int i = 0; i < n; ++i)
        if (UIResultListItem* tile = list[static_cast<size_t>(i)].Get())
            tile->SetAnchoredPosition({TamrelMath::GetPosForCenterSort(n, i, gap), y, 0});
}

void FlyGold(const std::vector<ChangeItemInfo>& changes, const std::function<void()>& done) {
    UIGetItemManager* layer = UIGetItemManager::Instance();
    for (const ChangeItemInfo& change : changes) {
        if (change.eItemType != ItemType::IT_Currency) continue;
        const auto* currency = dynamic_cast<const qlData::rtDataItemCurrency*>(FindItemRow(change.nIndex));
        // Free and paid gold both fly; other currencies are passed over.
        if (!currency || (currency->m_eCurrencyType != CurrencyType::CT_GoldFree &&
                          currency->m_eCurrencyType != CurrencyType::CT_Gold))
            continue;
        if (!layer) {
            // Without a layer there is nothing to wait for, so the callback runs at once. It is
            // used once per gold change, so two changes give it twice and a list without gold
            // never calls it.
            if (done) done();
            continue;
        }
        layer->OnShowGetItems(GetItemType::GIT_Gold, GetItemTargetType::GITT_LobbyTopInfoGold, currency->m_strIconName,
                              change.lCount, done, eng::Vector3::zero(), bonus::FlightSplit(change.lCount), 100, 0.1f,
                              0.8f, 1.1f, 1.0f, 0.4f);
    }
}

}  // namespace offer
