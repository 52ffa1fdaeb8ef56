// The guided tutorials run by the lobby's first visit through the real
// screens against the local server: their request sequence, their analytics
// step numbers, and a refused request leaving the lobby usable.

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/GamePopupTemplates.h"
#include "Script/Common/UIScreenBlock.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/Patrol/UIPatrolEarning.h"
#include "Script/Lobby/UILobbyManager.h"
#include "Script/Network/WebNetworkAnalytic.h"
#include "Script/Tutorial/TutorialPatrol.h"
#include "Script/Tutorial/UITutorial.h"
#include "TitleTestSupport.h"
#include "tools/server/ServerDatabase.h"

namespace server_test {
namespace {

using tamrelData::CommDefine::TutorialType;
constexpr int kOverlay = PopupId(GAME_UI_ID::UI_TUTORIAL);
constexpr int kPatrol = PopupId(GAME_UI_ID::UI_PATROL_EARNING);
constexpr int kReward = PopupId(GAME_UI_ID::UI_REWARD_ITEM);
constexpr int kMessageBox = 1;

int64_t Bit(int n) { return int64_t{1} << n; }

struct TutorialLobby {
    // The account has every tutorial done but `type`, and the contents given unlocked.
    TutorialLobby(TutorialType type, int64_t contents) {
        f.doneTutorials = TitleFixture::kAllTutorials & ~Bit(static_cast<int>(type));
        f.unlockedContents = contents;
        RegisterGamePopupTemplates(f.t->engine().resources());
    }
    void Start() {
        f.server->SignInAndLogin("title-device-1");
        f.StartTitle();
        EXPECT_TRUE(f.RunUntil([&] { return f.t->engine().ActiveSceneName() == "Lobby"; }, 4000));
    }
    // Runs, closing unlock cards and level-ups as they come, until the predicate holds.
    bool Until(const std::function<bool()>& pred, int frames = 3000) {
        return f.RunUntil(
            [&] {
                if (GamePopupManager* popups = GamePopupManager::Instance())
                    for (int id : {PopupId(GAME_UI_ID::UI_UNLOCK_CONTENTS), PopupId(GAME_UI_ID::UI_ACCOUNT_LEVEL_UP),
                                   PopupId(GAME_UI_ID::UI_STARTER_PACK), PopupId(GAME_UI_ID::UI_PREMIUM_PACK)})
                        if (UIPopup* p = popups->GetPopup(id); p && popups->IsOpenedPopup(id)) p->Close();
                return pred();
            },
            frames);
    }
    UITutorial* Overlay() const {
        GamePopupManager* popups = GamePopupManager::Instance();
        return popups && popups->IsOpenedPopup(kOverlay) ? dynamic_cast<UITutorial*>(popups->GetPopup(kOverlay))
                                                         : nullptr;
    }
    bool AtStep(int step) const {
        UITutorial* o = Overlay();
        return o && o->GetTutorial() && o->GetTutorial()->GetCurStep() == step;
    }
    UIPopup* Opened(int id) const {
        GamePopupManager* popups = GamePopupManager::Instance();
        return popups && popups->IsOpenedPopup(id) ? popups->GetPopup(id) : nullptr;
    }
    // The analytics tutorial step numbers the server received, in order.
    std::vector<int> AnalyticsSteps() {
        auto& db = f.server->server().database();
        std::lock_guard<std::mutex> lock(db.Lock());
        std::vector<int> out;
        for (const auto& row : db.Query("SELECT body FROM analytics WHERE event = 'client_tutorial' ORDER BY id"))
            out.push_back(Json::parse(row.Text(0))["nth_tutorial_step"]);
        return out;
    }
    // What the test saw, for a failure's message.
    std::string Seen() const {
        std::string out;
        for (const std::string& p : f.GamePaths()) out += p + " ";
        if (GamePopupManager* popups = GamePopupManager::Instance())
            for (UIPopup* p : popups->GetOpenedPopup()) out += " popup " + std::to_string(p->GetPopupID());
        if (UITutorial* o = Overlay(); o && o->GetTutorial())
            out += " step " + std::to_string(o->GetTutorial()->GetCurStep()) + " aborted " +
                   std::to_string(o->GetTutorial()->IsAborted()) + " closing " + std::to_string(o->IsClosing());
        return out;
    }
    std::vector<std::string> TutorialPaths() const {
        std::vector<std::string> out;
        for (const std::string& p : f.GamePaths())
            if (p.rfind("tutorial/", 0) == 0 && p != "tutorial/unlock_contents") out.push_back(p);
        return out;
    }
    void ExpectLobbyFree(UILobbyManager* manager) {
        EXPECT_FALSE(Overlay());
        EXPECT_FALSE(manager->m_objLobbyManagerBlock->activeSelf());
        EXPECT_FALSE(UIScreenBlock::Instance() && UIScreenBlock::Instance()->IsShown());
    }
    TitleFixture f;
};

std::vector<int> Steps(TutorialType type, int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(WebNetworkAnalytic::calTotalTutorialStep(type, i));
    return out;
}

TEST(LobbyTutorial, ThePatrolTutorialClaimsTheTutorialEarningsThroughPopup140) {
    TutorialLobby l(TutorialType::TT_Patrol, Bit(8));
    l.Start();
    ASSERT_TRUE(l.Until([&] { return l.AtStep(TutorialPatrol::TS_ClickPatrol); }));
    UITutorial* overlay = l.Overlay();
    // The catcher does not move a click-area step on; the click area does.
    overlay->OnClickNext();
    EXPECT_TRUE(l.AtStep(TutorialPatrol::TS_ClickPatrol));
    overlay->OnFingerClickNext();
    ASSERT_TRUE(l.Until([&] { return l.AtStep(TutorialPatrol::TS_ClickPatrolClame); }));
    auto* patrol = dynamic_cast<UIPatrolEarning*>(l.Opened(kPatrol));
    ASSERT_TRUE(patrol);
    // The claim button is lifted into the overlay, which is above popup 140.
    EXPECT_EQ(patrol->GetPatrolClameOnTransform()->parent(), overlay->m_tranItems.Get());
    EXPECT_GT(overlay->GetDepth(), patrol->GetDepth());
    overlay->OnFingerClickNext();
    ASSERT_TRUE(l.Until([&] { return l.Opened(kReward) != nullptr; }));
    // Put back in popup 140 once the claim step is over.
    EXPECT_NE(patrol->GetPatrolClameOnTransform()->parent(), overlay->m_tranItems.Get());
    l.Opened(kReward)->Close();
    ASSERT_TRUE(l.Until([&] { return !l.Overlay(); }));
    auto* manager = l.f.t->engine().FindObjectOfType<UILobbyManager>();
    ASSERT_TRUE(l.Until([&] {
        if (UIPopup* p = l.Opened(kPatrol)) p->Close();
        return manager->IsFirstProcessDone();
    })) << l.Seen()
        << [&] {
               std::string o;
               for (auto& x : l.f.t->log().Lines())
                   if (x.text.find("tutorial") != std::string::npos) o += x.text + "\n";
               return o;
           }();
    EXPECT_EQ(l.TutorialPaths(), (std::vector<std::string>{"tutorial/patrol/get", "tutorial/patrol/complete",
                                                           "tutorial/complete", "tutorial/complete"}));
    EXPECT_TRUE(PlayerGameInfo::Instance()->IsTutorialComplete(TutorialType::TT_Patrol));
    ASSERT_TRUE(l.Until([&] { return l.AnalyticsSteps().size() >= 7; }));
    EXPECT_EQ(l.AnalyticsSteps(), Steps(TutorialType::TT_Patrol, 7));
    l.ExpectLobbyFree(manager);
}

TEST(LobbyTutorial, TheStartTutorialRecordsItselfTwiceAndPlaysTheFirstStage) {
    TutorialLobby l(TutorialType::TT_Start, 0);
    l.Start();
    ASSERT_TRUE(l.Until([&] { return l.AtStep(0); }));
    l.Overlay()->OnFingerClickNext();
    ASSERT_TRUE(l.Until([&] { return l.f.t->engine().ActiveSceneName() != "Lobby"; }));
    ASSERT_TRUE(l.Until([&] { return l.f.Count("tutorial/complete") == 2 && l.AnalyticsSteps().size() >= 3; }));
    EXPECT_EQ(l.TutorialPaths(), (std::vector<std::string>{"tutorial/complete", "tutorial/complete"}));
    EXPECT_EQ(l.AnalyticsSteps(), Steps(TutorialType::TT_Start, 3));
}

// The start tutorial's own 1201 and the patrol tutorial's 1206 refused by the
// server: the error box shows, the overlay goes, the first visit ends with
// the lobby free, and nothing is recorded, so the tutorial comes again.
TEST(LobbyTutorial, ARefusedTutorialRequestClosesTheOverlayAndLeavesTheLobbyFree) {
    const struct {
        TutorialType type;
        int64_t contents;
        const char* refuse;  // the SQL condition on the account's new row that the server cannot write
    } cases[] = {{TutorialType::TT_Start, 0, "(NEW.tutorial & 2) != 0"},
                 {TutorialType::TT_Patrol, Bit(8), "(NEW.tutorial & 64) != 0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        TutorialLobby l(c.type, c.contents);
        {
            auto& db = l.f.server->server().database();
            std::lock_guard<std::mutex> lock(db.Lock());
            db.Query(std::string("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON accounts WHEN ") + c.refuse +
                     " BEGIN SELECT RAISE(ABORT, 'refused'); END");
        }
        l.Start();
        ASSERT_TRUE(l.Until([&] { return l.AtStep(0); }));
        l.Overlay()->OnFingerClickNext();
        if (c.type == TutorialType::TT_Patrol) {
            ASSERT_TRUE(l.Until([&] { return l.AtStep(TutorialPatrol::TS_ClickPatrolClame); }));
            l.Overlay()->OnFingerClickNext();
        }
        ASSERT_TRUE(l.Until([&] { return !l.Overlay(); })) << l.Seen() << [&] {
            std::string o;
            for (auto& x : l.f.t->log().Lines())
                if (x.text.find("tutorial") != std::string::npos) o += x.text + "\n";
            return o;
        }();
        auto* manager = l.f.t->engine().FindObjectOfType<UILobbyManager>();
        // The player closes the error box (and popup 140 of the patrol tutorial).
        EXPECT_TRUE(l.Opened(kMessageBox));
        ASSERT_TRUE(l.Until([&] {
            for (int id : {kPatrol, kMessageBox})
                if (UIPopup* p = l.Opened(id)) p->Close();
            return manager->IsFirstProcessDone();
        })) << l.Seen();
        EXPECT_EQ(l.f.t->engine().ActiveSceneName(), "Lobby");
        EXPECT_FALSE(PlayerGameInfo::Instance()->IsTutorialComplete(c.type));
        EXPECT_FALSE(l.Opened(kReward));
        l.ExpectLobbyFree(manager);
    }
}

}  // namespace
}  // namespace server_test
