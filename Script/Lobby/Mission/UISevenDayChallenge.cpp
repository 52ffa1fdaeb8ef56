/*
 * Runs the challenge popup: a tab for each day and a single mission list that shows the selected
 * one. SetInfo reads the open day from the player's record, settles which day to show, then
 * refreshes tabs and list; a tab click changes the day through ShowDay alone. m_nOpenDay decides
 * which tabs accept a click, m_nSelectedDay which day the list shows. Update writes the time left
 * and closes the popup when it runs out; CloseAnimationComplete then fires EventOpenRateUs.
 */
#include "Script/Lobby/Mission/UISevenDayChallenge.h"

#include "Script/Common/UIFunction.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Info/GDRecord.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/Mission/MissionRules.h"
#include "framework/core/TextFormat.h"
#include "framework/ui/IUITools.h"
#include "platform/Log.h"

void UISevenDayChallengeTap::SetInfo(int32_t day, bool open, bool noti) {
    m_nDay = day;
    for (auto& label : m_arrTextDay) IUITools::SetLabelText(label, std::to_string(day));
    IUITools::SetActive(m_objLock, !open);
    // A locked day never shows its mark, even when missions of that day are complete.
    IUITools::SetActive(m_objNoti, open && noti);
}

void UISevenDayChallengeTap::OnSelect(bool selected) { IUITools::SetActive(m_objSelected, selected); }

void UISevenDayChallenge::SetLocalize() {
    // The first label takes the popup's title and each later one the day word.
    for (size_t i = 0; i < m_textLocalize.size(); ++i)
        IUITools::SetLabelText(m_textLocalize[i], TamrelDataManager::ToLocalize(
                                                      i == 0 ? "$strKey_Seven_Day_Challenge_Title" : "$strKey_UI_DAY"));
}

void UISevenDayChallenge::SetEvent(std::function<void()> evtUpdateUI, ShortCutCallback evtShortCut,
                                   std::function<void()> evtOpenStarterPack, std::function<void()> evtOpenRateUs) {
    // The lambdas below are kept beyond this call, so each holds a Ref and looks the popup up when
    // called; if it is gone, the parent lookup gives null and the others do nothing.
    eng::Ref<UISevenDayChallenge> self(this);
    if (UISevenDayChallengeList* list = m_UISevenDayChallengeList.Get())
        list->SetEvent(
            std::move(evtUpdateUI), std::move(evtShortCut),
            [self]() -> eng::Transform* {
                UISevenDayChallenge* p = self.Get();
                return p ? p->transform() : nullptr;
            },
            [self](const std::vector<const qlData::rtDataItem*>& items, const std::vector<int32_t>& counts,
                   const eng::Vector3& at) {
                if (UISevenDayChallenge* p = self.Get()) p->OnOpenItemIconDescription(items, counts, at);
            },
            [self](const qlData::rtDataItem* item, const eng::Vector3& at) {
                if (UISevenDayChallenge* p = self.Get()) p->OnOpenItemDescription(item, at);
            },
            std::move(evtOpenStarterPack),
            [self](bool on) {
                if (UISevenDayChallenge* p = self.Get()) p->SetScreenBlock(on);
            });
    for (auto& ref : m_arrUISevenDayChallengeTap)
        if (UISevenDayChallengeTap* tap = ref.Get())
            tap->EventClickTap = [self](UISevenDayChallengeTap* t) {
                if (UISevenDayChallenge* p = self.Get()) p->OnClickTap(t);
            };
    EventOpenRateUs = std::move(evtOpenRateUs);
}

void UISevenDayChallenge::SetInfo() {
    SetLocalize();
    HideItemIconDescription();
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    const UserSevenDayChallengeInfo* record = player ? player->GetUserSevenDayChallengeInfo() : nullptr;
    // Without a record the open day is 0. It must be read before the shown day is worked out from
    // it.
    m_nOpenDay = record ? record->m_nOpenDay : 0;
    // An open day outside the week selects no tab and shows no missions.
    m_nSelectedDay = mission_rules::SevenDayShownDay(m_nOpenDay, m_nSelectedDay);
    if (m_nSelectedDay == 0 && record)
        eng::Log::Warning("[UISevenDayChallenge] open day " + std::to_string(m_nOpenDay));
    // UpdateTap comes first because it gives each tab its m_nDay, which ShowDay compares with the
    // selected day.
    UpdateTap();
    ShowDay(m_nSelectedDay);
    Update();
}

void UISevenDayChallenge::ShowDay(int32_t day) {
    // Day 0 selects no tab, even one whose m_nDay is still 0.
    for (auto& ref : m_arrUISevenDayChallengeTap)
        if (UISevenDayChallengeTap* tap = ref.Get()) tap->OnSelect(day != 0 && tap->m_nDay == day);
    if (UISevenDayChallengeList* list = m_UISevenDayChallengeList.Get()) list->SetInfo(day);
}

void UISevenDayChallenge::UpdateTap() {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    // Days count from 1 and the array from 0, so index 2 is day 3.
    for (int i = 0; i < kDays; ++i)
        if (UISevenDayChallengeTap* tap = m_arrUISevenDayChallengeTap[static_cast<size_t>(i)].Get())
            tap->SetInfo(i + 1, mission_rules::SevenDayTabOpen(i + 1, m_nOpenDay),
                         player && player->GetSevenDayChallengeCompleteCountEachDay(i + 1) > 0);
}

void UISevenDayChallenge::OnClickTap(UISevenDayChallengeTap* tap) {
    if (!tap || !mission_rules::SevenDayTabOpen(tap->m_nDay, m_nOpenDay)) return;  // a locked day
    m_nSelectedDay = tap->m_nDay;
    ShowDay(m_nSelectedDay);
}

void UISevenDayChallenge::OnUpdateUI() {
    if (UISevenDayChallengeList* list = m_UISevenDayChallengeList.Get()) list->OnUpdateUI();
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    const UserSevenDayChallengeInfo* record = player ? player->GetUserSevenDayChallengeInfo() : nullptr;
    // The tabs follow a changed open day at once, while the selected day stays as it was.
    m_nOpenDay = record ? record->m_nOpenDay : 0;
    UpdateTap();
}

void UISevenDayChallenge::Update() {
    UIPopup::Update();
    // Skipping a closing popup keeps Close from being called again on each frame after the time
    // runs out.
    if (!IsOpened() || IsClosing()) return;
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    // Without a player the time left counts as 0, which closes the popup.
    const double left = player ? (player->GetSevenChallengeEndTime() - ServerUtcNow()).TotalSeconds() : 0;
    if (left <= 0) {
        eng::Log::Info("[UISevenDayChallenge] the challenge has ended, closing");
        Close();
        return;
    }
    IUITools::SetLabelText(m_textEndTime,
                           textformat::Format(TamrelDataManager::ToLocalize("$strKey_Seven_Day_Challenge_Timer"),
                                              UIFunction::FormatRemainTimeDefault(left)));
}

void UISevenDayChallenge::CloseAnimationComplete() {
    if (EventOpenRateUs) EventOpenRateUs();
}
