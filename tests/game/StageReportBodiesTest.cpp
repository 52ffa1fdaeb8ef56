// The exact bodies the stage battle sends for its zone clear and its result,
// taken from the real flow in the battle scene over a fake game server: the
// key mapping of the two reports (total, applied and pending experience), the
// zone's play time on the virtual clock across a revive's continued play, the
// bonus items in the order won, the craft's player skills only, and the
// result queued before the failed zone's clear when no revive is offered.

#include <gtest/gtest.h>

#include <memory>

#include "Script/Game/Info/StageGamePlayInfo.h"
#include "Script/Game/Skill/Skill.h"
#include "Script/Game/Unit/UnitPlayer.h"
#include "Script/Network/WebNetworkGame.h"
#include "StageBattleSceneSupport.h"
#include "WebNetworkTestSupport.h"

namespace {

class StageReportBodies : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scene.loaded);
        ASSERT_TRUE(scene.root);
        eng::Engine& e = scene.engine();
        e.device().appVersion = "2.3.4";
        e.settings().Set("/security/requestKey", tamrel_test::kTestRequestKey);
        e.settings().Set("/network/gameServerAddress", "http://game.test/");
        auto fake = std::make_unique<eng::test::FakeWebBackend>([](const eng::WebRequest&) {
            return eng::test::FakeWebReply{
                eng::WebResult::Success, 200,
                tamrel_test::ProtocolTestServer::Seal(R"({"code":0,"data":{}})", tamrel_test::kTestRequestKey), "", 1};
        });
        backend = fake.get();
        e.SetWebBackend(std::move(fake));
        WebNetworkServices::SetPlayerInfo(std::make_shared<nettest::RecordingPlayerInfo>());
        WebNetworkServices::SetStatusInfo(std::make_shared<nettest::FixedStatus>());
        WebNetworkGame::Instance()->Init("", 1500);
        WebNetworkGame::Instance()->SetAccessToken("tok-1");
        scene.Step();
    }
    void TearDown() override { WebNetworkServices::Clear(); }

    std::string Body(size_t n) const {
        const auto& requests = backend->Requests();
        if (n >= requests.size()) return "<no request " + std::to_string(n) + ">";
        for (const auto& [name, value] : requests[n]->fields())
            if (name == "data")
                return JsonValue::parse(Security::AESDecrypt256(value, tamrel_test::kTestRequestKey)).dump();
        return "<no data field>";
    }
    std::string Url(size_t n) const {
        const auto& requests = backend->Requests();
        return n < requests.size() ? requests[n]->url() : std::string();
    }

    battlescene::StageBattleScene scene;
    eng::test::FakeWebBackend* backend = nullptr;
};

TEST_F(StageReportBodies, AFailedZoneWithoutReviveSendsTheResultThenTheZoneClear) {
    StageGameManager& root = *scene.root;
    ASSERT_TRUE(scene.StepUntilState(StageGameStateType::SGST_Play, 6));
    auto& record = dynamic_cast<StageGamePlayInfo&>(*root.GetGamePlayInfo());
    UnitPlayer& craft = *root.GetUnitPlayer();
    // 65 applied, of which 25 at the last application, and 7 pending.
    record.AddGetExp(40);
    record.SetExpApply();
    record.AddGetExp(25);
    record.SetExpApply();
    record.AddGetExp(7);
    record.AddGoldCount(157);
    record.AddBonusItem(30002, 5);
    record.AddBonusItem(30001, 2);
    record.AddBonusItem(30002, 1);
    const auto& usable = root.GetUsableSkillPlayerInStage();
    ASSERT_FALSE(usable.empty());
    root.AddPlayerSkill(usable.front()->Index);
    craft.SetHP(321.75);

    // The zone starts now on the game's clock, which runs with real time, not with the
    // battle: 12.5 s held in pause, a revive's continued play keeping the zone's start,
    // 2.5 s more, then the craft's end.
    FSMGameManager& flow = *root.GetFSMGameManager();
    flow.OnChangeStatePlay(false);
    const size_t before = backend->Requests().size();
    const auto held = [&](float seconds) {
        root.OnPause(true);
        scene.test->StepSeconds(seconds);
        root.OnPause(false);
    };
    held(12.5f);
    flow.OnChangeStatePlay(true);
    held(2.5f);
    flow.OnChangeStateGameOver();
    scene.Step(30);

    ASSERT_EQ(backend->Requests().size(), before + 2);
    const std::string skill = R"({"skill_index":)" + std::to_string(usable.front()->Index) + R"(,"upgrade_count":1})";
    const std::string base = R"("accessToken":"tok-1","appVersion":"2.3.4","loginId":"login-7",)";
    const std::string ultimate = std::to_string(static_cast<int32_t>(craft.GetUltimate()));
    EXPECT_TRUE(Url(before).ends_with("/game/stage/result")) << Url(before);
    EXPECT_EQ(Body(before),
              "{" + base +
                  R"("stageNum":1,"zoneNum":1,"gameResult":2,"goldCount":157,"addExpCount":0,"inGameLevel":1,)"
                  R"("inGameExp":7,"earnedInGameExp":65,"remainHp":321,"addChipRewardRate":0,)"
                  R"("monsterKillCountNormal":0,"monsterKillCountElite":0,"monsterKillCountBoss":0,)"
                  R"("atk":1234,"hp":5678,"isContinue":false,"arrActiveSkill":[)" +
                  skill + R"(],"arrBonusItem":[{"itemIndex":30002,"itemCount":6},{"itemIndex":30001,"itemCount":2}]})");
    EXPECT_TRUE(Url(before + 1).ends_with("/game/stage/zone_clear")) << Url(before + 1);
    // The play time in whole frames of the test's step: compared to a frame, then fixed for the snapshot.
    JsonValue zone = JsonValue::parse(Body(before + 1));
    EXPECT_NEAR(zone["zoneSpt"].get<double>(), 15000.0, 1000.0 / 60);
    zone["zoneSpt"] = 15000.0;
    EXPECT_EQ(zone.dump(), "{" + base +
                               R"("stageNum":1,"zoneNum":1,"zoneType":0,"zoneResultType":2,"zoneSpt":15000.0,)"
                               R"("inGameLevel":1,"inGameExp":65,"earnedInGameExp":25,"gold":157,)"
                               R"("remainHp":321,"ultimate":)" +
                               ultimate + R"(,"atk":1234,"hp":5678,"arrActiveSkill":[)" + skill + "]}");
}

}  // namespace
