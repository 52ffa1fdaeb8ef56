/*
 * Fills one mission row and reports its button presses through the callbacks it was given. SetInfo
 * stores the mission and pushes points, gauge, button state and description from it, so the
 * helpers read m_MissionInfo and must run after it is stored. A press leaves through
 * EventClaimMission or EventShortCut, both optional. PlayComplete and PlayCloseOpen start an
 * animation and hand the follow-up to coAfterAni, which waits for it to end before touching the
 * row again.
 */
#include "Script/Lobby/Mission/UIMissionListItem.h"

#include "Script/Common/UIFunction.h"
#include "Script/Common/UISimpleItem.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Lobby/Mission/MissionRules.h"
#include "framework/core/TextFormat.h"
#include "framework/ui/IUITools.h"
#include "platform/UIRect.h"

using tamrelData::CommDefine::MissionStateType;

void UIMissionListItem::SetLocalize() {
    const char* keys[] = {"$strKey_UI_Claim", "$strKey_UI_Move"};
    // Labels pair with keys by index: the first gets the claim text, the second the move text. The
    // shorter of the two lists ends the loop, so extra labels keep their text.
    for (size_t i = 0; i < m_textLocalize.size() && i < std::size(keys); ++i)
        IUITools::SetLabelText(m_textLocalize[i], TamrelDataManager::ToLocalize(keys[i]));
}

void UIMissionListItem::SetEvent(ShortCutCallback evtShortCut,
                                 std::function<void(UIMissionListItem*)> evtClaimMission) {
    EventShortCut = std::move(evtShortCut);
    EventClaimMission = std::move(evtClaimMission);
}

void UIMissionListItem::OpenTileDescription(const ItemDescriptionOpener& open, const UISimpleItem* tile) {
    if (!open || !tile || !tile->GetDataItem()) return;
    eng::Vector3 at = tile->transform()->position();
    at.y += 0.3f;
    open(tile->GetDataItem(), at);
}

void UIMissionListItem::SetInfo(std::shared_ptr<MissionInfo> mission) {
    // Stored before the check, so a null mission clears the row's pointer but leaves the labels,
    // gauge and buttons as they were.
    m_MissionInfo = std::move(mission);
    if (!m_MissionInfo) return;
    SetLocalize();
    IUITools::SetLabelText(m_textPoint, std::to_string(m_MissionInfo->GetPoint()));
    const int64_t target = m_MissionInfo->GetConditionCount();
    IUITools::SetLabelText(m_textGauge, mission_rules::GaugeText(m_MissionInfo->GetCount(), target));
    if (eng::Image* gauge = m_imgGauge.Get())
        gauge->SetFillAmount(mission_rules::GaugeFill(m_MissionInfo->GetCount(), target));
    UpdateButton();
    SetTextDescription();
}

void UIMissionListItem::UpdateButton() {
    // A row without a mission counts as waiting, which hides the check and both buttons.
    const MissionStateType state = m_MissionInfo ? m_MissionInfo->GetStateType() : MissionStateType::MST_Wait;
    IUITools::SetActive(m_objCheck, state == MissionStateType::MST_Reward);
    IUITools::SetActive(m_objClaim, state == MissionStateType::MST_Complete);
    IUITools::SetActive(m_objMove, state == MissionStateType::MST_Proceeding);
    // The mask is 90 by 90 for a rewarded mission and zero wide in other states.
    if (eng::UIRect* mask = m_rectTranCheckMask.Get())
        mask->SetSize({state == MissionStateType::MST_Reward ? 90.0f : 0.0f, 90.0f});
}

bool UIMissionListItem::Condition::IsAnyOf(std::initializer_list<int32_t> types) const {
    for (int32_t type : types)
        if (type == t) return true;
    return false;
}

UIMissionListItem::Condition UIMissionListItem::GetConditionArgs() const {
    if (!m_MissionInfo) return {};
    return {static_cast<int32_t>(m_MissionInfo->GetConditionType()), m_MissionInfo->GetCondition(),
            m_MissionInfo->GetConditionCount()};
}

std::string UIMissionListItem::CountText() const {
    return std::to_string(m_MissionInfo ? m_MissionInfo->GetConditionCount() : 0);
}

std::string UIMissionListItem::CountUnitsText() const {
    return UIFunction::GetNumberUnitString(static_cast<double>(m_MissionInfo ? m_MissionInfo->GetConditionCount() : 0));
}

void UIMissionListItem::ShowDescription(std::string text) {
    // Without a mission an empty text stays empty and blanks the label.
    if (text.empty() && m_MissionInfo) text = textformat::Format(m_MissionInfo->GetDescription(), CountUnitsText());
    IUITools::SetLabelText(m_textDescription, text);
}

void UIMissionListItem::OnClickClaim() {
    if (EventClaimMission) EventClaimMission(this);
}

void UIMissionListItem::OnClickMove() {
    if (!EventShortCut || !m_MissionInfo) return;
    const auto route = mission_rules::MoveRoute(static_cast<int32_t>(m_MissionInfo->GetConditionType()),
                                                m_MissionInfo->GetCondition());
    // MoveRoute may return nothing for a condition, and the press is then ignored.
    if (route) EventShortCut(route->tab, route->category, route->upgrade, route->popupId);
}

void UIMissionListItem::PlayComplete() {
    IUITools::SetActive(m_objCheck, true);
    if (eng::Animation* ani = m_ani.Get()) ani->Play("Mission_List_Complete");
    // The null mission is never read, because coAfterAni returns before SetInfo when reopen is
    // false.
    StartRoutine(coAfterAni(nullptr, false));
}

void UIMissionListItem::PlayCloseOpen(std::shared_ptr<MissionInfo> mission) {
    if (eng::Animation* ani = m_ani.Get()) ani->Play("Mission_List_Close");
    StartRoutine(coAfterAni(std::move(mission), true));
}

eng::Routine UIMissionListItem::coAfterAni(std::shared_ptr<MissionInfo> mission, bool reopen) {
    while (IsPlayingAni()) co_await eng::NextFrame{};
    if (!reopen) {
        UpdateButton();
        co_return;
    }
    // The row keeps the old mission while it closes and takes the new one as the opening starts.
    // With no animation attached the wait ends at once, so the swap is immediate.
    if (eng::Animation* ani = m_ani.Get()) ani->Play("Mission_List_Open");
    SetInfo(std::move(mission));
}

bool UIMissionListItem::IsPlayingAni() const {
    const eng::Animation* ani = m_ani.Get();
    return ani && ani->isPlaying();
}
