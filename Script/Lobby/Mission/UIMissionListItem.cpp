#include "Script/Lobby/Mission/UIMissionListItem.h"

#include "Script/Common/UIFunction.h"
#include "Script/Common/UISimpleItem.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataMission.h"
#include "Script/Lobby/Mission/MissionRules.h"
#include "framework/core/TextFormat.h"
#include "framework/ui/IUITools.h"
#include "platform/UIRect.h"

using tamrelData::CommDefine::MissionStateType;
using tamrelData::CommDefine::MissionType;

void UIMissionListItem::SetLocalize() {
    const char* keys[] = {"$strKey_UI_Claim", "$strKey_UI_Move"};
    for (size_t i = 0; i < m_textLocalize.size() && i < std::size(keys); ++i)
        IUITools::SetLabelText(m_textLocalize[i], TamrelDataManager::ToLocalize(keys[i]));
}

void UIMissionListItem::SetEvent(ShortCutCallback evtShortCut, std::function<void(UIMissionListItem*)> evtClaimMission,
                                 ItemDescriptionOpener evtOpenItemDescription) {
    EventShortCut = std::move(evtShortCut);
    EventClaimMission = std::move(evtClaimMission);
    EventOpenItemDescription = std::move(evtOpenItemDescription);
}

void UIMissionListItem::OnOpenItemDescription(int tile) {
    if (tile < 0 || tile >= kRewardTiles || !EventOpenItemDescription) return;
    const UISimpleItem* item = m_arrUISimpleItem[static_cast<size_t>(tile)].Get();
    if (!item || !item->GetDataItem()) return;
    eng::Vector3 at = item->transform()->position();
    at.y += 0.3f;
    EventOpenItemDescription(item->GetDataItem(), at);
}

void UIMissionListItem::SetInfo(std::shared_ptr<MissionInfo> mission) {
    m_MissionInfo = std::move(mission);
    for (auto& tile : m_arrUISimpleItem) IUITools::SetActive(tile, false);
    if (!m_MissionInfo) return;
    SetLocalize();
    IUITools::SetLabelText(m_textPoint, std::to_string(m_MissionInfo->GetPoint()));
    const int64_t target = m_MissionInfo->GetConditionCount();
    IUITools::SetLabelText(m_textGauge, mission_rules::GaugeText(m_MissionInfo->GetCount(), target));
    if (eng::Image* gauge = m_imgGauge.Get())
        gauge->SetFillAmount(mission_rules::GaugeFill(m_MissionInfo->GetCount(), target));
    UpdateButton();
    SetTextDescription();
    if (const auto* seven = dynamic_cast<const qlData::rtDataSevenDayChallenge*>(m_MissionInfo->GetData())) {
        UISimpleItem* tile = m_arrUISimpleItem[0].Get();
        if (tile && seven->linkRewardItem.GetData()) {
            IUITools::SetActive(tile, true);
            tile->SetInfo(seven->linkRewardItem.GetData(), seven->m_nRewardItemCount);
        }
    }
    if (const auto* row = dynamic_cast<const qlData::rtDataMissionAchievement*>(m_MissionInfo->GetData())) {
        const std::pair<const qlData::rtDataItem*, int32_t> rewards[] = {
            {row->linkRewardItem1.GetData(), row->m_nRewardItemCount1},
            {row->linkRewardItem2.GetData(), row->m_nRewardItemCount2},
            {row->linkRewardItem3.GetData(), row->m_nRewardItemCount3},
            {row->linkRewardItem4.GetData(), row->m_nRewardItemCount4},
            {row->linkRewardItem5.GetData(), row->m_nRewardItemCount5}};
        for (size_t k = 0; k < m_arrUISimpleItem.size(); ++k) {
            UISimpleItem* tile = m_arrUISimpleItem[k].Get();
            if (!tile || !rewards[k].first) continue;
            IUITools::SetActive(tile, true);
            tile->SetInfo(rewards[k].first, rewards[k].second);
        }
    }
}

void UIMissionListItem::UpdateButton() {
    const MissionStateType state = m_MissionInfo ? m_MissionInfo->GetStateType() : MissionStateType::MST_Wait;
    IUITools::SetActive(m_objCheck, state == MissionStateType::MST_Reward);
    IUITools::SetActive(m_objClaim, state == MissionStateType::MST_Complete);
    IUITools::SetActive(m_objMove, state == MissionStateType::MST_Proceeding);
    if (eng::UIRect* mask = m_rectTranCheckMask.Get())
        mask->SetSize({state == MissionStateType::MST_Reward ? 90.0f : 0.0f, 90.0f});
}

void UIMissionListItem::SetTextDescription() {
    if (!m_MissionInfo) return;
    const int32_t t = static_cast<int32_t>(m_MissionInfo->GetConditionType());
    const int32_t c = m_MissionInfo->GetCondition();
    const int32_t n = m_MissionInfo->GetConditionCount();
    const std::string format = m_MissionInfo->GetDescription();
    const std::string count = std::to_string(n);
    const std::string units = UIFunction::GetNumberUnitString(static_cast<double>(n));
    auto any = [&](std::initializer_list<int32_t> types) {
        for (int32_t type : types)
            if (type == t) return true;
        return false;
    };
    const bool catchAll = ((t == 10 || t == 20) && c == 99) || (t == 47 && c == 90);
    std::string text;
    switch (m_MissionInfo->GetMissionType()) {
        case MissionType::MT_Daily:
            if (t == 1)
                text = format;
            else if (catchAll || any({11, 44, 55, 60, 61, 43}))
                text = textformat::Format(format, count);
            break;
        case MissionType::MT_Weekly:
            if (any({11, 22, 43, 51}) || (t == 10 && c == 99) || (t == 47 && c == 90))
                text = textformat::Format(format, units);
            break;
        case MissionType::MT_Achievement:
            if (any({1, 2, 11, 22, 31, 43, 44, 46, 51, 62}) || catchAll || (t == 52 && c == 99))
                text = textformat::Format(format, units);
            else if (t == 21 || (t == 53 && n == 6))
                text = textformat::Format(format, std::to_string(c));
            else if (t == 53)
                text = textformat::Format(format, count, std::to_string(c));
            else if (t == 52)
                text = textformat::Format(format, TamrelDataManager::ToLocalize(UIFunction::GetEquipGradeStringKey(c)),
                                          count);
            break;
        case MissionType::MT_SevenDayChallenge: {
            const std::string grade = TamrelDataManager::ToLocalize(UIFunction::GetEquipGradeStringKey(c));
            if (any({1, 2, 30, 31, 45}) || (t == 22 && c == 99) || (t == 47 && c == 90))
                text = textformat::Format(format, units);
            else if (t == 21 || (t == 53 && n == 6))
                text = textformat::Format(format, std::to_string(c));
            else if (t == 53)
                text = textformat::Format(format, count, std::to_string(c));
            else if (t == 54)
                text = n == 6 ? textformat::Format(format, grade) : textformat::Format(format, count, grade);
            break;
        }
        default: break;
    }
    // A case the table does not list takes the target in units: a reused row
    // must not keep another mission's description.
    if (text.empty()) text = textformat::Format(format, units);
    IUITools::SetLabelText(m_textDescription, text);
}

void UIMissionListItem::OnClickClaim() {
    if (EventClaimMission) EventClaimMission(this);
}

void UIMissionListItem::OnClickMove() {
    if (!EventShortCut || !m_MissionInfo) return;
    const auto route = mission_rules::MoveRoute(static_cast<int32_t>(m_MissionInfo->GetConditionType()),
                                                m_MissionInfo->GetCondition());
    if (route) EventShortCut(route->tab, route->category, route->upgrade, route->popupId);
}

void UIMissionListItem::PlayComplete() {
    IUITools::SetActive(m_objCheck, true);
    if (eng::Animation* ani = m_ani.Get()) ani->Play("Mission_List_Complete");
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
    if (eng::Animation* ani = m_ani.Get()) ani->Play("Mission_List_Open");
    SetInfo(std::move(mission));
}

bool UIMissionListItem::IsPlayingAni() const {
    const eng::Animation* ani = m_ani.Get();
    return ani && ani->isPlaying();
}
