/*
 * Fills the result popup from a season record and the list of received items. SetInfo sets the
 * fixed texts, writes and colours the rank, grows the pool of tiles to the number of items, then
 * fills and places them in list order. Tiles are kept between calls, so a later result reuses
 * them.
 */
#include "Script/Lobby/League/UIChallengeChampionLeagueComplete.h"

#include "Script/Common/UIItem.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Info/GDChampionLeagueInfo.h"
#include "Script/Lobby/League/LeagueRules.h"
#include "framework/core/TamrelFunction.h"
#include "framework/ui/IUITools.h"
#include "platform/UIRect.h"

void UIChallengeChampionLeagueComplete::SetLocalize() {
    const char* keys[] = {"$strKey_Challenge_Champion_League_Complete_Title",
                          "$strKey_Challenge_Champion_League_Your_Rank", "$strKey_UI_Rewards", "$strKey_UI_TapToClose"};
    for (size_t i = 0; i < m_textLocalize.size() && i < std::size(keys); ++i)
        IUITools::SetLabelText(m_textLocalize[i], TamrelDataManager::ToLocalize(keys[i]));
}

void UIChallengeChampionLeagueComplete::SetInfo(const GDRankChampionLeagueRewardInfo& record,
                                                const std::vector<ChangeItemInfo>& items) {
    SetLocalize();
    IUITools::SetLabelText(m_textRank, std::to_string(record.m_nRank));
    const eng::Color colour = league::RankColor(record.m_nRank);
    for (const auto& graphic : m_gpRankColor)
        if (eng::Graphic* g = graphic.Get()) g->SetColor(colour);
    eng::SceneObject* parent = m_tranReward.Get();
    while (parent && m_makeTile && m_listUIRewardItemListItem.size() < items.size()) {
        eng::TextLabel* tile = m_makeTile(*parent);
        // Without this exit a failed make would repeat forever, as the list would not grow; items
        // past the last tile are then left out.
        if (!tile) break;
        m_listUIRewardItemListItem.emplace_back(tile);
    }
    // Runs over the tiles, not the items, to hide leftovers: after a result of 7 items, one of 3
    // hides 4 tiles.
    for (size_t i = 0; i < m_listUIRewardItemListItem.size(); ++i) {
        eng::TextLabel* tile = m_listUIRewardItemListItem[i].Get();
        if (!tile) continue;
        const bool used = i < items.size();
        tile->sceneObject()->SetActive(used);
        if (!used) continue;
        // An item with no row shows its index in place of a name.
        const qlData::rtDataItem* row = FindItemRow(items[i].nIndex);
        tile->SetText((row ? TamrelDataManager::ToLocalize(row->m_strViewName) : std::to_string(items[i].nIndex)) +
                      "\nx" + TamrelFunction::FormatNumber(items[i].lCount));
        const eng::Vector2 at = league::ResultTilePosition(i);
        if (eng::UIRect* rect = eng::UIRect::Of(tile->sceneObject())) rect->SetAnchoredPosition(at);
    }
}
