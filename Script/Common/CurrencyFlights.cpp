/*
 * Turns the currency entries of a change list into icon flights toward the lobby counters. Entries
 * that are not a positive amount of a known currency are skipped. The callback goes along with the
 * flights, or runs here when none was started, so the caller is not left waiting.
 */
#include "Script/Common/CurrencyFlights.h"

#include <algorithm>

#include "Script/Common/UIGetItemManager.h"
#include "Script/Common/UIItem.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Info/GDItemInfo.h"

using tamrelData::CommDefine::CurrencyType;
using tamrelData::CommDefine::ItemType;

void FlyCurrencyToTopBar(const std::vector<ChangeItemInfo>& changes, bool withEnergy,
                         const std::function<void()>& done) {
    UIGetItemManager* layer = UIGetItemManager::Instance();
    bool asked = false;
    for (const ChangeItemInfo& change : changes) {
        if (change.eItemType != ItemType::IT_Currency || change.lCount <= 0 || !layer) continue;
        // Null when the row is missing or is not a currency row.
        const auto* currency = dynamic_cast<const qlData::rtDataItemCurrency*>(FindItemRow(change.nIndex));
        if (!currency) continue;
        GetItemType kind{};
        GetItemTargetType target{};
        switch (currency->m_eCurrencyType) {
            case CurrencyType::CT_RubyFree:
            case CurrencyType::CT_Ruby:
                kind = GetItemType::GIT_Ruby;
                target = GetItemTargetType::GITT_LobbyTopInfoRuby;
                break;
            case CurrencyType::CT_GoldFree:
            case CurrencyType::CT_Gold:
                kind = GetItemType::GIT_Gold;
                target = GetItemTargetType::GITT_LobbyTopInfoGold;
                break;
            case CurrencyType::CT_Energy:
                // Inside the switch, continue still advances the loop, so no flight starts.
                if (!withEnergy) continue;
                kind = GetItemType::GIT_Energy;
                target = GetItemTargetType::GITT_LobbyTopInfoEnergy;
                break;
            default: continue;
        }
        // Integer division: 257 gives 25, while 7 gives 0 and is raised to 1.
        const auto split = static_cast<double>(std::max<int64_t>(1, change.lCount / 10));
        layer->OnShowGetItems(kind, target, currency->m_strIconName, change.lCount, done, eng::Vector3::zero(), split,
                              100, 0.1f, 0.8f, 1.1f, 1.0f, 0.4f);
        asked = true;
    }
    if (!asked && done) done();
}
