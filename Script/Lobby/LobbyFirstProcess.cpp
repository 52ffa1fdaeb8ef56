// The lobby's first-visit sequence, run once per lobby scene by the screen
// manager. Every request it waits for also ends it on a failure: the error
// box has shown the failure, the step is skipped and the sequence goes on.

#include <algorithm>
#include <memory>

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/UIScreenBlock.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Data/rtDataUnlockContents.h"
#include "Script/Info/GDChampionLeagueInfo.h"
#include "Script/Info/GDStageInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/CashPurchase.h"
#include "Script/Lobby/League/UIChallengeChampionLeague.h"
#include "Script/Lobby/Shop/UIShop.h"
#include "Script/Lobby/UIAccountLevelup.h"
#include "Script/Lobby/UILobby.h"
#include "Script/Lobby/UILobbyIcon.h"
#include "Script/Lobby/UILobbyManager.h"
#include "Script/Lobby/UILobbyTopInfo.h"
#include "Script/Lobby/UIUnderMenu.h"
#include "Script/Lobby/UIUnlockContents.h"
#include "Script/Network/WebNetworkGame.h"
#include "Script/Title/MaintenanceSystem.h"
#include "framework/core/TimeManager.h"
#include "framework/ui/IUITools.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/UIRect.h"

using tamrelData::CommDefine::TutorialType;
using tamrelData::CommDefine::UnlockConditionType;
using tamrelData::CommDefine::UnlockContentsType;
using TABLE = tamrelData::rtDataEnum::TABLE;

namespace {

PlayerGameInfo* Player() { return PlayerGameInfo::Instance(); }

constexpr int kUnlockPopup = PopupId(GAME_UI_ID::UI_UNLOCK_CONTENTS);

bool IsPopupOpen(int id) {
    const GamePopupManager* popups = GamePopupManager::Instance();
    return popups && popups->IsOpenedPopup(id);
}

// Null when the data method, the row or the expected row kind is missing, so callers have a single
// check to make.
template <class Row>
const Row* RowOf(TABLE table, int32_t index) {
    const auto* method = QLDataManager::GetMethod();
    return method ? dynamic_cast<const Row*>(method->GetData(table, index)) : nullptr;
}

// The rows of a table in table order, of the row kind asked for.
template <class Row, class F>
void ForEachRow(TABLE table, F each) {
    const auto* method = QLDataManager::GetMethod();
    const auto* rows = method ? method->GetTable(table) : nullptr;
    if (!rows) return;
    // The callback returns true to go on and false to stop; rows of another kind are passed over
    // without a call.
    for (const auto& [index, row] : *rows)
        if (const auto* r = dynamic_cast<const Row*>(row))
            if (!each(*r)) return;
}

// Null without a player, stage info or a matching row. Stage conditions then fail in
// coProfileUnlock, and IsUnlockConditionHeld keeps the default stage number.
const qlData::rtDataStage* CurrentStage() {
    const PlayerGameInfo* player = Player();
    const GDUserGameStageInfo* info = player ? player->GetUserGameStageInfo() : nullptr;
    return info ? RowOf<qlData::rtDataStage>(TABLE::ModeStage, info->m_nStageIndex) : nullptr;
}

// The three funds share one info request and, in coGrowthFundUnlock, one lobby icon.
bool IsFund(UnlockContentsType type) {
    return type == UnlockContentsType::UCT_GrowthFund || type == UnlockContentsType::UCT_SergeantFund ||
           type == UnlockContentsType::UCT_LieutenantFund;
}

// Where the top bar's places are until the top bar carries them itself: the
// portrait's image, found by name (none on a bar without one: no flight).
const eng::UIRect* TopBarPlace(const UILobbyTopInfo* top, const char* name) {
    const eng::Transform* found = top ? top->transform()->Find(name) : nullptr;
    return found ? eng::UIRect::Of(found->sceneObject()) : nullptr;
}

// Merges a reply into the player model.
WebNetworkGame::SuccessEvent MergeReply() {
    // The player is looked up when the reply arrives, not when the handler is made, since the
    // instance may have changed in between.
    return [](const JsonPtr& data) {
        if (PlayerGameInfo* p = PlayerGameInfo::Instance()) p->UpdateGameInfo(data);
    };
}

}  // namespace

// Gathers the player's stage, level and tutorial state into facts and leaves the judging to
// qlData. Without a player no condition holds.
bool UILobbyManager::IsUnlockConditionHeld(const qlData::rtDataUnlockContents& row,
                                           const qlData::rtDataStage* stage) const {
    const PlayerGameInfo* player = Player();
    if (!player) return false;
    qlData::UnlockConditionFacts facts;
    if (stage) facts.stageNum = stage->m_nStageNum;
    facts.level = player->GetOrgMyLevel();
    // Captures the raw player pointer, so the facts must not be kept beyond this call.
    facts.isTutorialComplete = [player](TutorialType type) { return player->IsTutorialComplete(type); };
    return qlData::IsUnlockConditionHeld(row, facts, QLDataManager::GetMethod());
}

// Runs the steps strictly one after another. The unlock steps also wait for their cards to close,
// so the one unlock popup they share is never wanted by two of them at once. Their order matters
// as well: the profile and fund steps mark what they tried, and the general unlock step then skips
// it.
eng::Routine UILobbyManager::coFirstProcess() {
    m_bFirstProcessRunning = true;
    // Both records belong to one visit. Clearing them lets an unlock or tutorial that failed last
    // time be tried again, while within the run they prevent endless retries.
    m_setTriedUnlock.clear();
    m_listTutorialRun.clear();
    const PlayerGameInfo* player = Player();
    // No player counts as coming from the title.
    const bool fromTitle = !player || player->GetSceneFromScene() == SceneFromSceneType::SFST_TitleToLobby;
    if (fromTitle) {
        co_await coCheckGameStageSave();
        co_await coCheckTrialsMainStageSave();
    }
    // Raised only after the save checks, so their resume box comes up without this block.
    IUITools::SetActive(m_objLobbyManagerBlock, true);
    // Receipts paid for and not yet granted go first, before anything can be bought again.
    if (Shop* shop = Shop::Instance()) co_await CashPurchase::coRedeemPending(*shop);
    co_await coFirstProcessEventGameResult();
    // On a return from another scene than the title, maintenance is checked here, while the saved
    // runs above are not.
    if (!fromTitle)
        if (MaintenanceSystem* maintenance = MaintenanceSystem::Instance())
            co_await maintenance->coCheckMaintenance(false);
    co_await coAccountLevelUp();
    co_await coStageUnlock();
    co_await coProfileUnlock();
    co_await coGrowthFundUnlock();
    co_await coUnlockContentsAndTutorial();
    IUITools::SetActive(m_objLobbyManagerBlock, false);
    // The flags change before the lobby's own routine starts, so that routine already sees this
    // sequence as finished.
    m_bFirstProcessRunning = false;
    m_bFirstProcessDone = true;
    if (UILobby* lobby = m_UILobby.Get()) {
        lobby->SetFirstProcessEnable();
        // Started on the lobby and not awaited: this routine ends while the lobby's goes on.
        lobby->StartRoutine(lobby->coFirstProcess());
    }
}

namespace {

// One saved-run check: the get request, then (when a run is saved) the
// resume box; No deletes the save. `resume` takes the box on Yes.
template <class Record>
eng::Routine coCheckSave(
    std::function<bool(WebNetworkGame&, WebNetworkGame::SuccessEvent, WebNetworkGame::DoneEvent)> get,
    std::function<bool(WebNetworkGame&, WebNetworkGame::SuccessEvent, WebNetworkGame::DoneEvent)> del,
    std::function<Record*(PlayerGameInfo&, const JsonPtr&)> decode, std::function<void(UIMessageBox*)> resume) {
    WebNetworkGame* client = WebNetworkGame::Instance();
    if (!client) co_return;
    // Shared cells instead of locals: a callback may fire after this routine has been destroyed
    // with its scene, and must still have somewhere to write.
    auto record = std::make_shared<Record*>(nullptr);
    auto ended = std::make_shared<bool>(false);
    // The success callback fills record and the done callback ends the wait, so a failed request
    // leaves record null.
    const bool sent = get(
        *client,
        [record, decode](const JsonPtr& data) {
            if (PlayerGameInfo* p = PlayerGameInfo::Instance()) *record = decode(*p, data);
        },
        [ended] {
            *ended = true;
            GamePopupManager::HideLoading();
        });
    // An unsent request brings no done callback to end the wait, so the routine leaves before it
    // starts waiting.
    if (!sent) co_return;
    GamePopupManager::ShowLoading(false);
    while (!*ended) co_await eng::NextFrame{};
    // A failed check was shown by the error box: no box, and the sequence goes on.
    if (!*record || !(*record)->m_bExist) co_return;
    auto declined = std::make_shared<bool>(false);
    auto deleted = std::make_shared<bool>(false);
    GamePopupManager::OnMessageBox(
        TamrelDataManager::ToLocalize("$strKey_UI_NOTICE"),
        TamrelDataManager::ToLocalize("$strKey_StageSave_Description"), "", "",
        [resume](UIMessageBox* box) { resume(box); },
        [record, declined, deleted, del](UIMessageBox* box) {
            if (box) box->Close();
            *declined = true;
            // The local record is marked as gone at once, without waiting for the server's answer.
            if (*record) (*record)->m_bExist = false;
            WebNetworkGame* c = WebNetworkGame::Instance();
            // No success handler is passed, as only the end of the exchange matters here. If the
            // request is not sent, deleted is set directly, or the wait below would never end.
            const bool sentDel = c && del(*c, nullptr, [deleted] {
                                     *deleted = true;
                                     GamePopupManager::HideLoading();
                                 });
            if (sentDel)
                GamePopupManager::ShowLoading(false);
            else
                *deleted = true;
        },
        MessageBoxType::MBT_Normal, MessageBoxButtonType::MBBT_YesNo);
    // Yes leaves the scene; No ends once the delete exchange has ended (whatever its outcome).
    while (!*declined || !*deleted) co_await eng::NextFrame{};
}

}  // namespace

// Not a coroutine itself: it returns the inner routine. coCheckSave takes its callbacks by value,
// so they live on in its coroutine frame after the temporaries made here are gone.
eng::Routine UILobbyManager::coCheckGameStageSave() {
    eng::Ref<UILobbyManager> self(this);
    return coCheckSave<GDStageSaveGameInfo>(
        [](WebNetworkGame& c, auto s, auto d) { return c.sendGameStageGetSave(std::move(s), std::move(d)); },
        [](WebNetworkGame& c, auto s, auto d) { return c.sendGameStageDelSave(std::move(s), std::move(d)); },
        [](PlayerGameInfo& p, const JsonPtr& data) { return p.SetStageSaveGameInfo(data); },
        [self](UIMessageBox* box) {
            if (UILobbyManager* m = self.Get()) m->OnStageGameContinue(box);
        });
}

// The same exchange for the trials run, with its own requests and record; coFirstProcess starts it
// only after the stage run's check has ended.
eng::Routine UILobbyManager::coCheckTrialsMainStageSave() {
    eng::Ref<UILobbyManager> self(this);
    return coCheckSave<GDStageSaveTrialsInfo>(
        [](WebNetworkGame& c, auto s, auto d) { return c.sendTrialgMainStageGetSave(std::move(s), std::move(d)); },
        [](WebNetworkGame& c, auto s, auto d) { return c.sendTrialsMainStageDelSave(std::move(s), std::move(d)); },
        [](PlayerGameInfo& p, const JsonPtr& data) { return p.SetStageSaveTrialsInfo(data); },
        [self](UIMessageBox* box) {
            if (UILobbyManager* m = self.Get()) m->OnTrialsMainGameContinue(box);
        });
}

void UILobbyManager::OnStageGameContinue(UIMessageBox* msgBox) {
    if (msgBox) msgBox->Close();
    PlayerGameInfo* player = Player();
    const GDStageSaveGameInfo* save = player ? player->GetStageSaveGameInfo() : nullptr;
    const auto* stage = save ? RowOf<qlData::rtDataStage>(TABLE::ModeStage, save->m_nStageIndex) : nullptr;
    if (!stage) {
        eng::Log::Error("[UILobbyManager] the saved run names no stage row");
        return;
    }
    // The stage, its mode and the origin are all stored in the player model before the load leaves
    // this scene.
    player->SetSelectedStageData(stage);
    player->OnChangeModeInfo(stage);
    player->SetSceneFromScene(SceneFromSceneType::SFST_ToStageGame);
    eng::Engine::Get().LoadScene("Loading");
}

void UILobbyManager::OnTrialsMainGameContinue(UIMessageBox* msgBox) {
    if (msgBox) msgBox->Close();
    PlayerGameInfo* player = Player();
    const GDStageSaveTrialsInfo* save = player ? player->GetStageSaveTrialsInfo() : nullptr;
    const auto* trials =
        save ? RowOf<qlData::rtDataTrialsMainStage>(TABLE::TrialsMainStage, save->m_nTiralsMainStageIndex) : nullptr;
    // The saved index names a trials row, not a stage; the stage to play comes from that row's
    // link, and both go into the player model.
    const qlData::rtDataStage* stage = trials ? trials->linkStage.m_linkData : nullptr;
    if (!stage) {
        eng::Log::Error("[UILobbyManager] the saved trials run names no trials stage");
        return;
    }
    player->SetTrialsMainStageData(trials);
    player->SetSelectedStageData(stage);
    player->OnChangeModeInfo(stage);
    player->SetSceneFromScene(SceneFromSceneType::SFST_ToTrialsMainGame);
    eng::Engine::Get().LoadScene("Loading");
}

// Takes the player back to where the last game was started from, the trials menu or the league's
// window. Other origins open nothing.
eng::Routine UILobbyManager::coFirstProcessEventGameResult() {
    const PlayerGameInfo* player = Player();
    const GameToLobbyType from = player ? player->GetGameToLobby() : GameToLobbyType::GTLT_None;
    if (from == GameToLobbyType::GTLT_FromTrialsMainGame) {
        OnGotoUnderMenu(UnderMenuType::UMT_Trials, tamrelData::CommDefine::ShopCategoryType::SCT_None,
                        tamrelData::CommDefine::UpgradeType::UT_Normal);
    } else if (from == GameToLobbyType::GTLT_FromChampionLeague) {
        const GDChallengeInfo* league = UIChallengeChampionLeague::FindLeagueChallenge();
        const TimeManager* clock = TimeManager::Instance();
        // Exactly at the start, with a difference of 0, the season counts as started, as in the
        // league's list entry. Before it, or without a league or a clock, the window is not
        // opened.
        const bool started = league && clock && (league->m_dateStart - clock->GetCurUtcTime()).TotalSeconds() <= 0;
        if (started) UIChallengeChampionLeague::Open(UpdateUICallback(), ShortCutCallbackOf());
    }
    // Stands outside the branches, so one frame passes before the next step whether or not
    // something was opened.
    co_await eng::NextFrame{};
}

// Asks the server for the levels gained and, if there are some, shows them and waits for the popup
// to close. It ends early, without a request, when the experience has not changed or the level has
// reached the maximum.
eng::Routine UILobbyManager::coAccountLevelUp() {
    PlayerGameInfo* player = Player();
    WebNetworkGame* client = WebNetworkGame::Instance();
    if (!player || !client || !player->IsChangeMyExp()) co_return;
    if (player->GetMyLevel() >= QLDataManager::m_nUserMaxAccountLevel) co_return;
    // waiting spans both the request and the popup; popupOpen tells the done callback whether the
    // popup has taken over the wait. This relies on the success callback running before done.
    auto waiting = std::make_shared<bool>(false);
    auto popupOpen = std::make_shared<bool>(false);
    const bool sent = client->sendGetUserAccountLevelInfo(
        [waiting, popupOpen](const JsonPtr& data) {
            PlayerGameInfo* p = PlayerGameInfo::Instance();
            if (!p) return;
            p->UpdateGameInfo(data);
            p->ResetMyLevel();
            p->ResetMyExp();
            const auto& list = p->UpdateAccountLevelUpInfo(data);
            // Returning here, or below when the popup does not open, leaves popupOpen false, so
            // the done callback ends the wait.
            if (list.empty()) return;
            GamePopupManager* popups = GamePopupManager::Instance();
            auto* popup =
                popups ? dynamic_cast<UIAccountLevelup*>(popups->OpenPopup(PopupId(GAME_UI_ID::UI_ACCOUNT_LEVEL_UP)))
                       : nullptr;
            if (!popup) return;
            *popupOpen = true;
            // From here on the wait belongs to the popup: only its close event lowers the flag.
            popup->EventCloseComplete = [waiting] { *waiting = false; };
            popup->SetInfo(list);
        },
        nullptr,
        [waiting, popupOpen] {
            // Without a popup (no level gained, or a failure the error box showed) nothing is waited for.
            if (!*popupOpen) *waiting = false;
            GamePopupManager::HideLoading();
        });
    if (sent) {
        *waiting = true;
        GamePopupManager::ShowLoading(false);
    }
    while (*waiting) co_await eng::NextFrame{};
    // Also reached after a failed or unsent request, so the top bar is redrawn in each case that
    // got past the early returns.
    if (UILobbyTopInfo* top = m_UILobbyTopInfo.Get()) top->OnUpdateUI();
}

eng::Routine UILobbyManager::coStageUnlock() {
    PlayerGameInfo* player = Player();
    const GDUserGameStageInfo* info = player ? player->GetUserGameStageInfo() : nullptr;
    if (!info || !info->IsNewStage()) co_return;
    GamePopupManager* popups = GamePopupManager::Instance();
    auto* popup = popups ? dynamic_cast<UIUnlockContents*>(popups->OpenPopup(kUnlockPopup)) : nullptr;
    if (popup) popup->SetInfo(RowOf<qlData::rtDataStage>(TABLE::ModeStage, info->m_nStageIndex));
    // Called even when the popup did not open; the loop below then ends at once, as there is no
    // card to wait for.
    player->InitNewStage();
    while (IsPopupOpen(kUnlockPopup)) co_await eng::NextFrame{};
}

// Opens the unlock card and returns when its flight has ended or the card has closed, whichever
// comes first. The card may still be open then, which lets callers refresh the lobby before they
// wait for the close.
eng::Routine UILobbyManager::coShowUnlockCard(const qlData::rtDataUnlockContents* row, const eng::UIRect* target,
                                              bool withSort) {
    GamePopupManager* popups = GamePopupManager::Instance();
    auto* popup = popups ? dynamic_cast<UIUnlockContents*>(popups->OpenPopup(kUnlockPopup)) : nullptr;
    if (!popup) co_return;
    // Lowered by the card's move event. The loop below also watches the popup itself, so a card
    // that closes without sending that event cannot hold up the sequence.
    auto moving = std::make_shared<bool>(true);
    UIUnlockContents::ContentsEvent sortOpen, sort;
    if (withSort) {
        // The events hold a Ref to the lobby instead of this manager, and do nothing once the
        // lobby is gone.
        eng::Ref<UILobby> lobby = m_UILobby;
        sortOpen = [lobby](UnlockContentsType t) {
            if (UILobby* l = lobby.Get()) l->SortUnlockContentsOpen(t);
        };
        sort = [lobby](UnlockContentsType t) {
            if (UILobby* l = lobby.Get()) l->OnUnlockContentsSort(t);
        };
    }
    popup->SetEvent(std::move(sortOpen), std::move(sort), [moving] { *moving = false; });
    popup->SetInfo(row, target, m_UICamera.Get());
    while (*moving && IsPopupOpen(kUnlockPopup)) co_await eng::NextFrame{};
}

// Unlocks the contents that character items link to. The rows are collected first, because the
// table callback returns a bool and cannot await the requests.
eng::Routine UILobbyManager::coProfileUnlock() {
    const qlData::rtDataStage* stage = CurrentStage();
    std::vector<const qlData::rtDataUnlockContents*> rows;
    ForEachRow<qlData::rtDataItemCharacter>(TABLE::ItemCharacter, [&](const qlData::rtDataItemCharacter& item) {
        const qlData::rtDataUnlockContents* row = item.linkUnlockContents.m_linkData;
        const PlayerGameInfo* player = Player();
        // The stage comparison is strict: a condition value of 5 holds at stage number 6 but not
        // at 5. Without a current stage no row is taken.
        if (row && player && !player->IsUnlockContents(row->m_eUnlockContentsType) &&
            row->m_eUnlockConditionType == UnlockConditionType::UCT_StageClear && stage &&
            row->m_nConditionValue < stage->m_nStageNum &&
            !m_setTriedUnlock.count(static_cast<int>(row->m_eUnlockContentsType)))
            rows.push_back(row);
        return true;
    });
    for (const qlData::rtDataUnlockContents* row : rows) {
        WebNetworkGame* client = WebNetworkGame::Instance();
        if (!client) co_return;
        // Marked before the request, so a refused unlock is not tried again this visit, neither
        // here nor in the later unlock steps.
        m_setTriedUnlock.insert(static_cast<int>(row->m_eUnlockContentsType));
        co_await client->coSendTutorialUnlockContents(row->m_eUnlockContentsType, MergeReply());
        co_await coShowUnlockCard(row, TopBarPlace(m_UILobbyTopInfo.Get(), "Profile"), false);
        while (IsPopupOpen(kUnlockPopup)) co_await eng::NextFrame{};
    }
}

// Unlocks one fund a turn and then searches the table again from the top, so the level and the
// unlock state are read anew after each reply.
eng::Routine UILobbyManager::coGrowthFundUnlock() {
    while (true) {
        const PlayerGameInfo* player = Player();
        WebNetworkGame* client = WebNetworkGame::Instance();
        if (!player || !client) co_return;
        const qlData::rtDataUnlockContents* found = nullptr;
        ForEachRow<qlData::rtDataUnlockContents>(TABLE::UnlockContents, [&](const qlData::rtDataUnlockContents& row) {
            // Here the limit is inclusive: a fund for level 10 opens at level 10.
            if (IsFund(row.m_eUnlockContentsType) && !player->IsUnlockContents(row.m_eUnlockContentsType) &&
                row.m_eUnlockConditionType == UnlockConditionType::UCT_Level &&
                row.m_nConditionValue <= player->GetOrgMyLevel() &&
                !m_setTriedUnlock.count(static_cast<int>(row.m_eUnlockContentsType)))
                found = &row;
            // Returning false stops at the first match, so the table's order decides which fund
            // comes first.
            return found == nullptr;
        });
        if (!found) co_return;
        // This also ends the loop: each turn adds one type, and a type in the set is not found
        // again.
        m_setTriedUnlock.insert(static_cast<int>(found->m_eUnlockContentsType));
        co_await client->coSendTutorialUnlockContents(found->m_eUnlockContentsType, MergeReply());
        // The client is fetched again, as it may have gone during the request above.
        if ((client = WebNetworkGame::Instance()))
            co_await client->coSendGetGrowthFundInfo([](const JsonPtr& data) {
                if (PlayerGameInfo* p = PlayerGameInfo::Instance()) p->SetGrowthFundInfo(data);
            });
        // Whichever fund was found, the card is aimed at the growth fund's place, and that icon is
        // redrawn below.
        co_await coShowUnlockCard(found, GetUnlcokContentsTransform(UnlockContentsType::UCT_GrowthFund), true);
        if (UILobby* lobby = m_UILobby.Get()) {
            lobby->OnUpdateOpenContents();
            if (UILobbyIcon* icon = lobby->GetUnlockContentsItem(UnlockContentsType::UCT_GrowthFund)) icon->SetInfo();
        }
        while (IsPopupOpen(kUnlockPopup)) co_await eng::NextFrame{};
    }
}

// Alternates tutorials and unlocks until neither is left. Each turn runs at most one tutorial and
// unlocks at most one content, so a content unlocked in one turn can have its tutorial at the
// start of the next: once the shop is unlocked, TT_Shop comes before another unlock is looked for,
// unless a tutorial ahead of it in the chain is due.
eng::Routine UILobbyManager::coUnlockContentsAndTutorial() {
    const qlData::rtDataStage* stage = CurrentStage();
    if (UIScreenBlock* block = UIScreenBlock::Instance()) block->Show();
    while (true) {
        const PlayerGameInfo* player = Player();
        // The loop is left with break, not co_return, because the screen block raised above is
        // lowered only after it.
        if (!player) break;
        // A tutorial runs once a visit: one whose request was refused comes again on the next visit.
        auto fresh = [this](TutorialType tutorial) {
            return std::find(m_listTutorialRun.begin(), m_listTutorialRun.end(), tutorial) == m_listTutorialRun.end();
        };
        auto pending = [player, fresh](UnlockContentsType content, TutorialType tutorial) {
            return player->IsUnlockContents(content) && !player->IsTutorialComplete(tutorial) && fresh(tutorial);
        };
        // The chain sets the priority: start first, which needs no unlocked content, then upgrade,
        // shop, equip and patrol.
        TutorialType tutorial = TutorialType::TT_None;
        if (!player->IsTutorialComplete(TutorialType::TT_Start) && fresh(TutorialType::TT_Start))
            tutorial = TutorialType::TT_Start;
        else if (pending(UnlockContentsType::UCT_Upgrade, TutorialType::TT_Upgrade))
            tutorial = TutorialType::TT_Upgrade;
        else if (pending(UnlockContentsType::UCT_Shop, TutorialType::TT_Shop))
            tutorial = TutorialType::TT_Shop;
        else if (pending(UnlockContentsType::UCT_Equip, TutorialType::TT_Equip))
            tutorial = TutorialType::TT_Equip;
        else if (pending(UnlockContentsType::UCT_Patrol, TutorialType::TT_Patrol))
            tutorial = TutorialType::TT_Patrol;
        const bool tutorialRan = tutorial != TutorialType::TT_None;
        if (tutorialRan) {
            // The patrol tutorial needs a request of its own, which is awaited before the tutorial
            // begins.
            if (tutorial == TutorialType::TT_Patrol)
                if (WebNetworkGame* client = WebNetworkGame::Instance())
                    co_await client->coSendTutorialPatrolGet([](const JsonPtr& data) {
                        if (PlayerGameInfo* p = PlayerGameInfo::Instance()) p->SetTutorialPatrolInfo(data);
                    });
            // Unless the tutorial is complete or listed in m_listTutorialRun afterwards, the next
            // turn would choose it again.
            co_await coStartTutorial(tutorial);
            // An earning popup still open after the patrol tutorial is waited out before an unlock
            // card can come up.
            if (tutorial == TutorialType::TT_Patrol)
                while (IsPopupOpen(PopupId(GAME_UI_ID::UI_PATROL_EARNING))) co_await eng::NextFrame{};
        }
        // Fetched again after the awaits above; the search below uses this pointer.
        player = Player();
        if (!player) break;
        const qlData::rtDataUnlockContents* found = nullptr;
        // Takes the first row in table order whose condition holds. The shared tried set keeps out
        // what the profile and fund steps have already attempted.
        ForEachRow<qlData::rtDataUnlockContents>(TABLE::UnlockContents, [&](const qlData::rtDataUnlockContents& row) {
            if (!player->IsUnlockContents(row.m_eUnlockContentsType) &&
                !m_setTriedUnlock.count(static_cast<int>(row.m_eUnlockContentsType)) &&
                IsUnlockConditionHeld(row, stage))
                found = &row;
            return found == nullptr;
        });
        if (!found) {
            // A finished tutorial can fulfil an unlock condition or make way for the next
            // tutorial, so the loop goes round once more. If no tutorial ran, there is nothing
            // left to do.
            if (tutorialRan) continue;
            break;
        }
        const UnlockContentsType type = found->m_eUnlockContentsType;
        m_setTriedUnlock.insert(static_cast<int>(type));
        WebNetworkGame* client = WebNetworkGame::Instance();
        if (!client) break;
        co_await client->coSendTutorialUnlockContents(type, MergeReply());
        // Some contents have data of their own. It is requested before the card is shown, so it is
        // asked for ahead of the lobby refresh that follows the flight.
        if ((client = WebNetworkGame::Instance())) {
            auto merge = MergeReply();
            switch (type) {
                case UnlockContentsType::UCT_WelcomBonus:
                    co_await client->coSendUserWelcomeBonusInfo([](const JsonPtr& data) {
                        if (PlayerGameInfo* p = PlayerGameInfo::Instance()) p->UpdateWelcomeBonuseInfo(data);
                    });
                    break;
                case UnlockContentsType::UCT_Trials: co_await client->coSendChallengeUserInfo(merge); break;
                case UnlockContentsType::UCT_DailyBonus: co_await client->coSendGetDailyBonusInfo(merge); break;
                case UnlockContentsType::UCT_QuickPatrol:
                    co_await client->coSendGetPatrolQuickInfo([](const JsonPtr& data) {
                        if (PlayerGameInfo* p = PlayerGameInfo::Instance()) p->UpdatePatrolQuickInfo(data);
                    });
                    break;
                case UnlockContentsType::UCT_SevenChallenge:
                    co_await client->coSendGetMissionInfo([](const JsonPtr& data) {
                        if (PlayerGameInfo* p = PlayerGameInfo::Instance()) p->SetMissionInfo(data);
                    });
                    break;
                default:
                    // A fund whose condition is not a level is passed over by coGrowthFundUnlock
                    // and comes through here.
                    if (IsFund(type))
                        co_await client->coSendGetGrowthFundInfo([](const JsonPtr& data) {
                            if (PlayerGameInfo* p = PlayerGameInfo::Instance()) p->SetGrowthFundInfo(data);
                        });
                    break;
            }
        }
        co_await coShowUnlockCard(found, GetUnlcokContentsTransform(type), true);
        // Runs as soon as the flight has ended, so the menu and the lobby are updated while the
        // card may still be open.
        if (UIUnderMenu* bar = m_UIUnderMenu.Get()) bar->OnUpdateLockMenu();
        if (UILobby* lobby = m_UILobby.Get()) lobby->OnUpdateOpenContents();
        while (IsPopupOpen(kUnlockPopup)) co_await eng::NextFrame{};
    }
    if (UIScreenBlock* block = UIScreenBlock::Instance()) block->Hide();
    // Holds the sequence while IsOpenedAllPopup reports true, so coFirstProcess takes down its
    // block and sets its done flag only after that.
    while (true) {
        const GamePopupManager* popups = GamePopupManager::Instance();
        if (!popups || !popups->IsOpenedAllPopup()) break;
        co_await eng::NextFrame{};
    }
}
