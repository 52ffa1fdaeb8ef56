/*
 * Runs the three tabs and feeds their pages. A tab's click goes through the handler set in Awake
 * to OnClickTab, which tells each tab whether it is the chosen one; the tab then switches its mark
 * and page together. SetInfo picks the opening tab and fills all three pages at once, so a later
 * tab change only shows and hides.
 */
#include "Script/Lobby/League/UIChallengeChampionLeagueInfo.h"

#include "Script/Data/TamrelDataManager.h"
#include "Script/Lobby/League/UIChallengeChampionLeagueInfoPages.h"
#include "framework/ui/IUITools.h"

void UIChallengeChampionLeagueInfoTab::OnSelect(bool selected) {
    IUITools::SetActive(m_objSelected, selected);
    IUITools::SetActive(m_objPage, selected);
}

void UIChallengeChampionLeagueInfoTab::OnClick() {
    if (EventClickTab) EventClickTab(m_eType);
}

void UIChallengeChampionLeagueInfo::Awake() {
    UIPopup::Awake();
    // The handlers hold a Ref and look the popup up at each click, so one that finds no popup does
    // nothing.
    eng::Ref<UIChallengeChampionLeagueInfo> self(this);
    for (const auto& ref : m_arrInfoTab)
        if (UIChallengeChampionLeagueInfoTab* t = ref.Get())
            t->EventClickTab = [self](league::ChampionLeagueInfoTabType type) {
                if (UIChallengeChampionLeagueInfo* p = self.Get()) p->OnClickTab(type);
            };
}

void UIChallengeChampionLeagueInfo::SetLocalize() {
    // The popup's title, the three tab heads, the three page heads and the coming-soon note.
    const char* keys[] = {"$strKey_UI_Information",
                          "$strKey_UI_Reward",
                          "$strKey_Challenge_Champion_League_Infomation_Tab_HOF",
                          "$strKey_Challenge_Champion_League_Infomation_Tab_Info",
                          "$strKey_UI_Reward",
                          "$strKey_Challenge_Champion_League_Infomation_Tab_HOF",
                          "$strKey_Challenge_Champion_League_Infomation_Tab_Info",
                          "$strKey_UI_CommingSoon"};
    for (size_t i = 0; i < m_textLocalize.size() && i < std::size(keys); ++i)
        IUITools::SetLabelText(m_textLocalize[i], TamrelDataManager::ToLocalize(keys[i]));
}

void UIChallengeChampionLeagueInfo::OnLanguageChange() {
    UIPopup::OnLanguageChange();
    if (UIChallengeChampionLeagueReward* page = m_UIReward.Get()) page->SetInfo();
    if (UIChallengeChampionLeagueHOF* page = m_UIRankHOF.Get()) page->SetInfo();
    // The other two pages can be filled again in place; the guide's SetInfo returns once its texts
    // exist, so it has to go through its own rebuild.
    if (UIChallengeChampionLeagueGuide* page = m_UIGuide.Get()) page->OnLanguageChange();
}

void UIChallengeChampionLeagueInfo::SetInfo(league::ChampionLeagueInfoTabType tab) {
    SetLocalize();
    OnClickTab(tab);
    if (UIChallengeChampionLeagueReward* page = m_UIReward.Get()) page->SetInfo();
    if (UIChallengeChampionLeagueHOF* page = m_UIRankHOF.Get()) page->SetInfo();
    if (UIChallengeChampionLeagueGuide* page = m_UIGuide.Get()) page->SetInfo();
}

void UIChallengeChampionLeagueInfo::OnClickTab(league::ChampionLeagueInfoTabType tab) {
    // m_curInfoTab starts as CLITT_Info, so without the flag a first opening on that tab would
    // return here with no tab selected and no page switched on.
    if (m_bTabChosen && tab == m_curInfoTab) return;
    m_bTabChosen = true;
    m_curInfoTab = tab;
    for (const auto& ref : m_arrInfoTab)
        if (UIChallengeChampionLeagueInfoTab* t = ref.Get()) t->OnSelect(t->m_eType == tab);
}
