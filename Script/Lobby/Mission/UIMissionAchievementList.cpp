/*
 * Turns a tap on one claim button into a claim of the whole tab and plays out its result. The tap
 * reaches OnClaimMission through the callback SetEventListItem bound, and the server's reply
 * starts coStartMissionClaimEffect, which takes the reply into the player model, opens the reward
 * popup and then flies the currency. The callbacks hold the list by eng::Ref and resolve it when
 * called, so a reply may outlive the list.
 */
#include "Script/Lobby/Mission/UIMissionAchievementList.h"

#include "Script/Common/CurrencyFlights.h"
#include "Script/Common/GamePopupManager.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/Mission/UIMissionAchievementListItem.h"
#include "Script/Network/WebNetworkGame.h"

void UIMissionAchievementList::SetEvent(std::function<void()> evtUpdateUI, ShortCutCallback evtShortCut,
                                        std::function<eng::Transform*()> evtGetParentTran,
                                        UIMissionListItem::ItemDescriptionOpener evtOpenItemDescription,
                                        std::function<void(bool)> evtScreenBlock) {
    // Stored before the base call, because that call ends in BindRows, which passes this member on
    // to the rows.
    EventOpenItemDescription = std::move(evtOpenItemDescription);
    UIMissionList::SetEvent(std::move(evtUpdateUI), std::move(evtShortCut), std::move(evtGetParentTran),
                            std::move(evtScreenBlock));
}

void UIMissionAchievementList::SetEventListItem(UIMissionListItem& row) {
    auto* achievement = dynamic_cast<UIMissionAchievementListItem*>(&row);
    // A row of another kind gets the base callbacks, without the item description.
    if (!achievement) return UIMissionList::SetEventListItem(row);
    eng::Ref<UIMissionAchievementList> self(this);
    achievement->SetEvent(
        EventShortCut,
        [self](UIMissionListItem* r) {
            if (UIMissionAchievementList* list = self.Get()) list->OnClaimMission(r);
        },
        EventOpenItemDescription);
}

void UIMissionAchievementList::OnUpdateUI() {
    // A claimed group shows its next mission.
    if (PlayerGameInfo* player = PlayerGameInfo::Instance()) m_listMissionInfo = player->GetAchievementMissionList();
    UIMissionList::OnUpdateUI();
}

void UIMissionAchievementList::OnClaimMission(UIMissionListItem* row) {
    WebNetworkGame* client = WebNetworkGame::Instance();
    if (!client || !row || !row->m_MissionInfo) return;
    eng::Ref<UIMissionAchievementList> self(this);
    const bool sent = client->sendMissionAchievementReward(
        [self](const JsonPtr& data) {
            // With the list gone no effect can play, but the model still has to take the rewards.
            if (UIMissionAchievementList* list = self.Get())
                list->StartRoutine(list->coStartMissionClaimEffect(data));
            else if (PlayerGameInfo* player = PlayerGameInfo::Instance())
                player->UpdateGameInfo(data);
        },
        nullptr, [] { GamePopupManager::HideLoading(); });
    // Shown only for a request that went out, since hiding it is left to that request's callback.
    if (sent) GamePopupManager::ShowLoading(false);
}

eng::Routine UIMissionAchievementList::coStartMissionClaimEffect(JsonPtr reply) {
    if (EventScreenBlock) EventScreenBlock(true);
    // Started before the model takes the reply, because it picks its rows by their complete state;
    // `true` makes it fetch the list again through OnUpdateUI after the clips.
    StartRoutine(coRowCheck(true));
    std::vector<ChangeItemInfo> changes;
    if (PlayerGameInfo* player = PlayerGameInfo::Instance()) changes = player->UpdateGameInfo(reply);
    // Without changes there is no popup and no flight to carry EventUpdateUI, so the lobby refresh
    // and the lifting of the screen block happen here.
    if (changes.empty()) {
        if (EventUpdateUI) EventUpdateUI();
        if (EventScreenBlock) EventScreenBlock(false);
        co_return;
    }
    co_await eng::WaitSeconds(0.2f);
    GamePopupManager::OnRewardItem(changes, nullptr, true);
    co_await eng::WaitUntil([] { return !RewardPopupOpen(); });
    FlyCurrencyToTopBar(changes, false, EventUpdateUI);
    if (EventScreenBlock) EventScreenBlock(false);
}
