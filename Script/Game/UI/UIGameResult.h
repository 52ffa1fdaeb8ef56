#pragma once
// The stage result popup: cleared or failed, the stage and the zone reached,
// the rewards the game server granted (account experience first, then the
// combined item changes in rows of five), and a one-time gold doubling for a
// rewarded ad that the server confirms. Every figure comes from the merged
// replies. Its lobby button hands back to the game flow; it does not close.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Script/Data/CommDefine.h"
#include "Script/Info/GDItemInfo.h"
#include "framework/ui/UIPopup.h"
#include "framework/ui/UIPopupID.h"

class StageGamePlayInfo;
class StageManager;
class UIResultListItem;

class UIGameResult : public UIPopup {
public:
    static constexpr const char* kSlotPrefab = "UI_GameResultListItem";

    // Set by the template.
    eng::Ref<eng::SceneObject> m_objSuccess, m_objFaile;
    std::vector<eng::Ref<eng::TextLabel>> m_arrTextStage, m_arrTextZone;
    eng::Ref<eng::Transform> m_tranRewardGrid;
    eng::Ref<eng::SceneObject> m_objDoubleRewardAds;
    eng::Ref<eng::TextLabel> m_textDoubleRewardAds;
    std::vector<eng::Ref<eng::Image>> m_arrAdsIcon;
    std::function<void()> EventGoToLobby;

    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_GAME_RESULT); }
    void SetLocalize() override;
    void OnUpdateUI() override {}
    void SetEvent(std::function<void()> lobby) { EventGoToLobby = std::move(lobby); }
    void SetInfo(const StageManager& stage, const StageGamePlayInfo& record, std::vector<ChangeItemInfo> changes,
                 uint64_t exp, tamrelData::CommDefine::GameResultType result);
    // The same with the zone reached and the stage's last zone given as they are.
    void SetInfo(int32_t zoneIndex, int32_t maxZoneIndex, std::vector<ChangeItemInfo> changes, uint64_t exp,
                 tamrelData::CommDefine::GameResultType result);

    void OnClickDoubleRewardAds();
    void OnClickBackToLobby();
    void AdsReward2X();

    int64_t GetGoldCount() const { return m_nGoldCount; }
    bool IsDoubleReward() const { return m_bDoubleReward; }
    // The shown slots, experience first.
    std::vector<UIResultListItem*> GetShownSlots() const;
    // Makes the first `count` slots now, hidden, so showing a result of that
    // many rewards builds none in its frame.
    void EnsureSlots(size_t count);

private:
    UIResultListItem* GetSlot(size_t i);
    bool MakeSlot();
    void OnReward2X(const std::vector<ChangeItemInfo>& changes);

    std::vector<eng::Ref<UIResultListItem>> m_listResultListItem;
    int64_t m_nGoldCount = 0;
    bool m_bDoing = false;
    bool m_bDoubleReward = false;
};
