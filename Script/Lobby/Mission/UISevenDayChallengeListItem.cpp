/*
 * Adapts the base mission row to the challenge: it keeps the mission in its seven-day form, shows
 * its single reward on a tile and words the condition. SetInfo sets the typed mission before the
 * base fills the row, and the reward getters answer from it. They fall back to neutral values when
 * the mission is of another kind.
 */
#include "Script/Lobby/Mission/UISevenDayChallengeListItem.h"

#include "Script/Common/UIFunction.h"
#include "Script/Common/UISimpleItem.h"
#include "Script/Data/TamrelDataManager.h"
#include "framework/core/TextFormat.h"
#include "framework/ui/IUITools.h"

void UISevenDayChallengeListItem::SetEvent(ShortCutCallback evtShortCut,
                                           std::function<void(UIMissionListItem*)> evtClaimMission,
                                           ItemDescriptionOpener evtOpenItemDescription) {
    UIMissionListItem::SetEvent(std::move(evtShortCut), std::move(evtClaimMission));
    EventOpenItemDescription = std::move(evtOpenItemDescription);
}

void UISevenDayChallengeListItem::OnOpenRewardItemDescription() {
    OpenTileDescription(EventOpenItemDescription, m_UIReward.Get());
}

int32_t UISevenDayChallengeListItem::GetRewardDay() const {
    // m_SevenDayChallengeInfo is null when SetInfo got a mission of another type; 0 then stands
    // for no day.
    return m_SevenDayChallengeInfo ? m_SevenDayChallengeInfo->GetRewardDay() : 0;
}

const qlData::rtDataItem* UISevenDayChallengeListItem::GetRewardItemData() const {
    return m_SevenDayChallengeInfo ? m_SevenDayChallengeInfo->GetRewardData() : nullptr;
}

int32_t UISevenDayChallengeListItem::GetRewardItemCount() const {
    return m_SevenDayChallengeInfo ? m_SevenDayChallengeInfo->GetRewardCount() : 0;
}

eng::Vector3 UISevenDayChallengeListItem::GetRewardItemPosition() const {
    const UISimpleItem* tile = m_UIReward.Get();
    // Without a tile the row's own position is used, so the caller still gets a point on the row.
    return tile ? tile->transform()->position() : transform()->position();
}

void UISevenDayChallengeListItem::SetInfo(std::shared_ptr<MissionInfo> mission) {
    // Must precede the std::move below, which leaves `mission` empty.
    m_SevenDayChallengeInfo = std::dynamic_pointer_cast<SevenDayChallengeInfo>(mission);
    // Hidden first, so that a row reused for a mission without a reward does not keep the former
    // tile.
    IUITools::SetActive(m_UIReward, false);
    UIMissionListItem::SetInfo(std::move(mission));
    UISimpleItem* tile = m_UIReward.Get();
    if (!tile || !GetRewardItemData()) return;
    IUITools::SetActive(tile, true);
    tile->SetInfo(GetRewardItemData(), GetRewardItemCount());
}

// The condition decides which values fill the localized format, and the first matching branch
// wins. With t 53 and n 6 the text gets c alone, since that test comes before the general one for
// 53; t 53 with another n gets the count and then c. The order of the arguments has to match the
// placeholders of the localized text.
void UISevenDayChallengeListItem::SetTextDescription() {
    if (!m_MissionInfo) return;
    const Condition m = GetConditionArgs();
    const std::string format = m_MissionInfo->GetDescription();
    const std::string grade = TamrelDataManager::ToLocalize(UIFunction::GetEquipGradeStringKey(m.c));
    std::string text;
    if (m.IsAnyOf({1, 2, 30, 31, 45}) || (m.t == 22 && m.c == 99) || (m.t == 47 && m.c == 90))
        text = textformat::Format(format, CountUnitsText());
    else if (m.t == 21 || (m.t == 53 && m.n == 6))
        text = textformat::Format(format, std::to_string(m.c));
    else if (m.t == 53)
        text = textformat::Format(format, CountText(), std::to_string(m.c));
    else if (m.t == 54)
        text = m.n == 6 ? textformat::Format(format, grade) : textformat::Format(format, CountText(), grade);
    ShowDescription(std::move(text));
}
