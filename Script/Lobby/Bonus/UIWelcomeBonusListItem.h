#pragma once
// One day row of the welcome bonus list and its reward tiles. A row is
// claimable once the server has reached its day and its bit is clear; the day
// after the last reached one counts down to its unlock; later days are locked.
// The claim is sent only for a claimable row, and its effect (the row's and
// the tiles' clips, then the reward popup) runs on the reply.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "framework/core/SerializerJson.h"
#include "framework/ui/UIListItemBase.h"
#include "platform/Animation.h"
#include "platform/Routine.h"

namespace qlData {
class rtDataItem;
class rtDataWelcomeBonus;
}  // namespace qlData
class UISimpleItem;

using ItemDescriptionOpener =
    std::function<void(int32_t itemIndex, int32_t count, const eng::Vector3& position, bool imageAndText)>;

class UIWelcomeBonusItem : public UIListItemBase {
public:
    eng::Ref<UISimpleItem> m_UISimpleItem;
    eng::Ref<eng::SceneObject> m_objCheck;
    eng::Ref<eng::Animation> m_ani;
    ItemDescriptionOpener EventOpenItemDescription;

    // The tile shows only with an item; the check only when claimed.
    void SetInfo(const qlData::rtDataItem* item, int32_t count, bool claimed);
    // Shows the check, plays "Welcome_Item_Check" and calls done when it stops.
    eng::Routine coPlayAniClaimed(std::function<void()> done);
    void OnClickOpenItemDescription();
    bool HasItem() const { return m_item != nullptr; }

private:
    const qlData::rtDataItem* m_item = nullptr;
    int32_t m_nCount = 0;
};

class UIWelcomeBonusListItem : public UIListItemBase {
public:
    static constexpr int kTiles = 4;

    const qlData::rtDataWelcomeBonus* m_data = nullptr;
    std::vector<eng::Ref<eng::TextLabel>> m_arrTextDayNumber;
    eng::Ref<eng::SceneObject> m_objOn;
    eng::Ref<eng::SceneObject> m_objOff;
    eng::Ref<eng::SceneObject> m_objClaim;
    eng::Ref<eng::SceneObject> m_objClaimed;
    eng::Ref<eng::SceneObject> m_objLocked;
    eng::Ref<eng::TextLabel> m_textUnlockTime;
    std::array<eng::Ref<UIWelcomeBonusItem>, kTiles> m_arrUIWelcomeBonusItem;
    eng::Ref<eng::Animation> m_ani;
    bool m_bRewardable = false;
    bool m_bRewarded = false;
    bool m_bNextReward = false;
    std::function<void()> EventUpdateUI;
    std::function<void(bool)> EventScreenBlock;

    void SetEvent(std::function<void()> evtUpdateUI, const ItemDescriptionOpener& evtOpenItemDescription,
                  std::function<void(bool)> evtScreenBlock);
    void SetLocalize() override;
    void SetInfo(const qlData::rtDataWelcomeBonus* row);
    void Update() override;
    void OnClickClaim();
    void OnPlayAniRewardOpen(int32_t day);

private:
    eng::Routine coClaimEffect(JsonPtr reply);
};
