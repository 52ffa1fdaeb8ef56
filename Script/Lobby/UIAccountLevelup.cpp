/*
 * Plays the gained levels in turn from one routine, which the popup's Close steers. SetInfo resets
 * the state and starts the routine; for each level it shows the number, plays the opening clip,
 * brings in the reward tiles and waits for m_bUserClick. While m_bEffect is set, Close only raises
 * that click flag, and once the routine has ended it closes the popup. Tiles are kept and reused
 * between levels.
 */
#include "Script/Lobby/UIAccountLevelup.h"

#include <string>

#include "Script/Common/UIResultItem.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataItem.h"
#include "framework/core/IResourceManager.h"
#include "framework/core/Tamrel.h"
#include "framework/core/TamrelMath.h"
#include "framework/ui/AudioManager.h"
#include "framework/ui/IUITools.h"
#include "platform/Animation.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/UI.h"

void UIAccountLevelup::SetLocalize() {
    const char* keys[] = {"$strKey_Account_Levelup_TItle", "$strKey_UI_Rewards", "$strKey_UI_TapToClose"};
    for (size_t i = 0; i < m_textLocalize.size() && i < 3; ++i)
        IUITools::SetLabelText(m_textLocalize[i], TamrelDataManager::ToLocalize(keys[i]));
}

void UIAccountLevelup::HideTiles() {
    // Tiles are emptied as well as hidden, so a reused one carries nothing over from the level
    // before.
    for (auto& tile : m_listLevelUpRewardItem)
        if (UIAccountLevelupListItem* t = tile.Get()) {
            t->SetInfo(nullptr, 0);
            t->sceneObject()->SetActive(false);
        }
}

int UIAccountLevelup::GetShownTileCount() const {
    int n = 0;
    for (const auto& tile : m_listLevelUpRewardItem)
        if (const UIAccountLevelupListItem* t = tile.Get(); t && t->sceneObject()->activeSelf()) ++n;
    return n;
}

UIAccountLevelupListItem* UIAccountLevelup::Tile(size_t j) {
    // Grows the pool until index j exists. A missing resource manager, prefab, grid or component
    // gives null, and the caller must check for it.
    while (m_listLevelUpRewardItem.size() <= j) {
        const eng::Template* prefab = Tamrel::g_res ? Tamrel::g_res->GetUIPrefab(m_strTilePrefab) : nullptr;
        eng::Transform* grid = m_tranGrid.Get();
        eng::SceneObject* o = prefab && grid ? prefab->Instantiate(grid) : nullptr;
        auto* tile = o ? o->GetComponent<UIAccountLevelupListItem>() : nullptr;
        if (!tile) {
            eng::Log::Error("[UIAccountLevelup] no reward tile template " + m_strTilePrefab);
            return nullptr;
        }
        m_listLevelUpRewardItem.emplace_back(tile);
    }
    return m_listLevelUpRewardItem[j].Get();
}

void UIAccountLevelup::SetInfo(const std::vector<GDUserAccountLevelUpInfo>& list) {
    m_listAccountLevelUpInfo = list;
    IUITools::SetLabelText(m_textAccountLevel, std::string());
    m_bEffect = false;
    m_bUserClick = false;
    m_nShownLevel = 0;
    HideTiles();
    // Nothing gained means no routine: the label stays blank and the first Close goes straight
    // through.
    if (m_listAccountLevelUpInfo.empty()) return;
    m_nShownLevel = m_listAccountLevelUpInfo.front().m_nLevel;
    IUITools::SetLabelText(m_textAccountLevel, std::to_string(m_nShownLevel));
    StartRoutine(coLevelUpEffect());
}

eng::Routine UIAccountLevelup::coLevelUpEffect() {
    m_bEffect = true;
    if (AudioManager* audio = AudioManager::Instance()) audio->SoundPlayOneShot("sfx_player_levelup");
    const auto* method = QLDataManager::GetMethod();
    for (size_t i = 0; i < m_listAccountLevelUpInfo.size(); ++i) {
        // Copied because the routine pauses below, and a reference into the list would dangle if
        // SetInfo replaced it meanwhile.
        const GDUserAccountLevelUpInfo info = m_listAccountLevelUpInfo[i];
        // Reset before the clip and tiles, not after, so a tap made while they play is still there
        // when the wait is reached.
        m_bUserClick = false;
        m_nShownLevel = info.m_nLevel;
        IUITools::SetLabelText(m_textAccountLevel, std::to_string(info.m_nLevel));
        HideTiles();
        if (eng::Animation* ani = m_aniOpenClose.Get()) {
            // A clip already running is waited for, not restarted.
            if (!ani->IsPlaying(m_strOpenAniName)) PlayClip(m_strOpenAniName);
            while (ani->IsPlaying(m_strOpenAniName)) co_await eng::NextFrame{};
        }
        const int n = static_cast<int>(info.m_listChangeItemInfo.size());
        for (int j = 0; j < n; ++j) {
            const ChangeItemInfo& reward = info.m_listChangeItemInfo[static_cast<size_t>(j)];
            UIAccountLevelupListItem* tile = Tile(static_cast<size_t>(j));
            // Without a tile the level's remaining rewards are skipped, but it still waits for its
            // tap.
            if (!tile) break;
            // An index that gives no item yields null, and the tile is set with that.
            const auto* item = method ? dynamic_cast<const qlData::rtDataItem*>(
                                            method->GetData(tamrelData::rtDataEnum::GROUP::Item, reward.nIndex))
                                      : nullptr;
            tile->SetInfo(item, reward.lCount);
            // Centred on the full count n, so tiles already shown needn't shift as later ones
            // appear.
            tile->transform()->SetLocalPosition({TamrelMath::GetPosForCenterSort(n, j, m_fGap), 0, 0});
            tile->sceneObject()->SetActive(true);
            tile->OnPlayAppearAni();
            co_await eng::WaitSeconds(kTileSeconds);
        }
        while (!m_bUserClick) co_await eng::NextFrame{};
    }
    m_bEffect = false;
}

// With two levels, the first tap moves on to level two, the second ends the routine and the third
// closes the popup.
void UIAccountLevelup::Close() {
    m_bUserClick = true;
    if (!m_bEffect) UIPopup::Close();
}

void UIAccountLevelup::CloseAnimationComplete() {
    // The base class finishes its own closing before the callback runs.
    UIPopup::CloseAnimationComplete();
    if (EventCloseComplete) EventCloseComplete();
}
