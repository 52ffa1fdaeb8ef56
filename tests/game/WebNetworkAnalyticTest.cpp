// The analytics client: the exact body of each event, one event on the wire
// at a time, the queue's bound, the back-off of retries and the drop of an
// event the endpoint refuses.

#include <gtest/gtest.h>

#include "Script/Data/Engine/theManagerData.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Data/rtDataSkill.h"
#include "Script/Network/WebNetworkAnalytic.h"
#include "platform/Random.h"
#include "tests/game/WebNetworkTestSupport.h"

namespace {

namespace CD = tamrelData::CommDefine;
using nettest::TestSkill;
using tamrelData::rtDataEnum::TABLE;

// The game client's fixture (it sets the body key), with the analytics
// client on a fake backend that answers through `reply`, and a small skill store.
class AnalyticFixture {
public:
    // An empty address is allowed and stands for a client with no endpoint. The setting is stored
    // before Instance() is called on the last line of the body, so the address is in place by the
    // time the client is asked for.
    explicit AnalyticFixture(std::string address = "http://ae.test/") : f("", "http://game.test/") {
        f.t->settings().Set("/network/analyticsAddress", address);
        // The backend calls this for a request and gets its scripted answer. It reads `reply`
        // through `this` at that moment, so a test may assign a.reply after the fixture is built.
        // Because `this` is captured, the fixture has to stay where it was constructed.
        auto fake = std::make_unique<eng::test::FakeWebBackend>([this](const eng::WebRequest& request) {
            startFrames.push_back(f.t->time().frameCount);
            return reply(request);
        });
        // The raw pointer is taken before the move, because `fake` is null afterwards. From then
        // on the device object owns the backend, and `backend` is only a view for reading what was
        // sent.
        backend = fake.get();
        f.t->SetWebBackend(std::move(fake));
        // The row store and the table manager are reached through static calls, so rows of an
        // earlier test would still be there. They are emptied here before the new manager is set
        // up, and again in the destructor for the next test.
        QLDataManager::Clear();
        TamrelDataManager::Unload();
        tamrelData::theManagerData::Instance().Init(std::make_unique<tamrelData::rtDataMethod>());
        client = WebNetworkAnalytic::Instance();
    }
    ~AnalyticFixture() {
        QLDataManager::Clear();
        TamrelDataManager::Unload();
    }

    // Puts a row into the shared store and returns it. The store matters as much as the pointer:
    // some events name the chosen skill by index only, and its level and group then have to be
    // found there. The level is what the bodies report as "upgrade_count".
    const qlData::rtDataSkillPlayer* Skill(int32_t index, int32_t level, int32_t group,
                                           CD::SkillCategory category = CD::SkillCategory::SC_Player) {
        auto* row = QLDataManager::GetMethod()->AllocRow<qlData::rtDataSkillPlayer>(TABLE::SkillPlayer, index);
        row->m_nLevel = level;
        row->m_nGroupId = group;
        row->m_eSkillCategory = category;
        return row;
    }

    // Both conditions are needed. The queue can be empty while the last event is still on the
    // wire, and a test that looked at the results then would miss the outcome. Steps at most
    // maxFrames frames, and fails if the client is still at work after them.
    void Drain(int maxFrames = 600) {
        ASSERT_TRUE(
            f.t.RunUntil([&] { return client->GetQueuedCount() == 0 && !client->IsSendingForAE(); }, maxFrames));
    }
    // Decrypts the first form field of request n with the test key, then parses and dumps it
    // again. The text compared is therefore compact JSON whatever spacing was sent, while a body
    // that is not JSON fails in the parse.
    std::string Body(size_t n) const {
        const auto& requests = backend->Requests();
        // A missing request yields a readable marker instead of an out-of-range read, so the
        // failed comparison itself says which request was absent.
        if (n >= requests.size()) return "<no request " + std::to_string(n) + ">";
        return JsonValue::parse(
                   Security::AESDecrypt256(requests[n]->fields().at(0).second, tamrel_test::kTestRequestKey))
            .dump();
    }

    nettest::ClientFixture f;
    // The default answer succeeds with a body that is not JSON, so every test that keeps it also
    // shows that delivery does not depend on the reply's content. The last number is how many
    // frames the exchange takes.
    std::function<eng::test::FakeWebReply(const eng::WebRequest&)> reply = [](const eng::WebRequest&) {
        return eng::test::FakeWebReply{eng::WebResult::Success, 200, "ignored", "", 1};
    };
    eng::test::FakeWebBackend* backend = nullptr;
    // One entry for each answer the backend asked for, in request order, so startFrames[n] belongs
    // to Requests()[n]. Differences between entries measure the pauses between sends.
    std::vector<int64_t> startFrames;
    WebNetworkAnalytic* client = nullptr;
};

// Wraps an event's own members in the three that each event starts with. The access token is empty
// because no test here logs in. `own` must not be empty: the fixed part ends in a comma, so ""
// would give a body ending in ",}".
std::string AeBody(const std::string& own) {
    return R"({"accessToken":"","appVersion":"2.3.4","loginId":"login-7",)" + own + "}";
}

TEST(WebNetworkAnalyticTest, EveryEventWritesItsExactBodyToItsPath) {
    AnalyticFixture a;
    // Levels and groups are picked to tell the rules apart. 5102 and 5201 share group 52 and
    // differ in index, which separates a match by group from a match by index, and 5103 has level
    // 3 so that its upgrade count cannot be confused with a default of 1.
    const auto* s101 = a.Skill(5101, 2, 51);
    const auto* s102 = a.Skill(5102, 1, 52);
    const auto* s103 = a.Skill(5103, 3, 53);
    const auto* s201 = a.Skill(5201, 1, 52);  // same group as 5102
    // A row that can be chosen but is not a player skill. Its group 59 matches no other row, so
    // choosing it is never a recommended choice.
    a.Skill(5900, 1, 59, CD::SkillCategory::SC_Ultimate);
    // The list holds one skill of each category, yet the expected bodies carry only 5301 with its
    // level 4. The ultimate 6001 must be left out of "active_skill" and "arrActiveSkill".
    TestSkill owned(5301, 4, CD::SkillCategory::SC_Player), ultimate(6001, 1, CD::SkillCategory::SC_Ultimate);
    ActiveSkillList skills{&owned, &ultimate};
    qlData::rtDataBonusZone gold(TABLE::BonusZone, 1), hp(TABLE::BonusZone, 2), chip(TABLE::BonusZone, 3),
        odd(TABLE::BonusZone, 4);
    gold.m_eGroupType = CD::BonusZoneGroupType::BZGT_Gold;
    hp.m_eGroupType = CD::BonusZoneGroupType::BZGT_HP;
    chip.m_eGroupType = CD::BonusZoneGroupType::BZGT_Item;
    // A value outside the three kinds used above. The entry is still sent with its quantity 5, and
    // only its name falls back to "unknown".
    odd.m_eGroupType = static_cast<CD::BonusZoneGroupType>(9);
    eng::Guid guid;
    // Byte i becomes 0x11 times i: 0x00, 0x11, 0x22 and so on up to 0xff. Each byte differs, so
    // the expected "00112233-4455-6677-8899-aabbccddeeff" would show any swapped or skipped byte
    // in the text form.
    for (size_t i = 0; i < guid.bytes.size(); ++i) guid.bytes[i] = static_cast<uint8_t>(0x10 * (i % 16) + i);

    struct Case {
        const char* name;
        std::function<void(WebNetworkAnalytic&)> send;
        const char* path;
        std::string body;
    };
    using W = WebNetworkAnalytic;
    // Several senders capture the rows and lists above by reference, so the table must not outlive
    // this test body. `path` is relative to the address, and `body` is the whole expected text,
    // member order included.
    const std::vector<Case> cases = {
        {"tab press on the tab shown",
         [](W& c) { c.sendAnalyticClientEnter(UnderMenuType::UMT_Equip, UnderMenuType::UMT_Equip); }, "ae/client_enter",
         AeBody(R"("location":1,"target_location":1)")},
        {"shop tutorial step 2", [](W& c) { c.sendAnalyticClientTutorial(CD::TutorialType::TT_Shop, 2); },
         "ae/client_tutorial",
         AeBody(R"("tutorial_id":"dlv5_tutorial_v1","tutorial_step":"TT_Shop_2","nth_tutorial_step":12)")},
        {"tutorial outside the table",
         [](W& c) { c.sendAnalyticClientTutorial(CD::TutorialType::TT_FirstStageClear, 4); }, "ae/client_tutorial",
         AeBody(R"("tutorial_id":"dlv5_tutorial_v1","tutorial_step":"TT_FirstStageClear_4","nth_tutorial_step":31)")},
        {"stage skill choice of a recommended skill",
         [&](W& c) {
             // 5102 is itself in the recommended list, so "is_recommended" is true. It is also
             // appended to the active skills with its row's level 1, after the owned 5301,
             // although the caller's list does not contain it.
             c.sendAnalyticClientUpgradeSkill(CD::GameModeType::GM_Stage, 3, 7, 5, 5102, 1, false, true,
                                              {s101, s102, s103}, skills, {s102, s103});
         },
         "ae/client_upgrade_skill",
         AeBody(
             R"("game_mode":1,"stage_num":3,"zone_num":7,"in_game_level":5,"selected_skill_index":5102,)"
             R"("shuffle_count":1,"champion_league_id":0,"videoAd":false,"is_double_up_enabled":true,)"
             R"("selectable_skill_list":[5101,5102,5103],"active_skill":[{"skill_index":5301,"upgrade_count":4},)"
             R"({"skill_index":5102,"upgrade_count":1}],"recommended_skill_list":[5102,5103],"is_recommended":true)")},
        {"double level-up extra skill of a recommended group",
         [&](W& c) {
             // 5201 is not in the recommended list, which holds only 5102, but both rows have
             // group 52, and that is enough for "is_recommended" to be true. With no selectable
             // skills the member is still written, as an empty array.
             c.sendAnalyticClientUpgradeSkill(CD::GameModeType::GM_Stage, 3, 7, 6, 5201, 0, true, false, {}, skills,
                                              {s102});
         },
         "ae/client_upgrade_skill",
         AeBody(R"("game_mode":1,"stage_num":3,"zone_num":7,"in_game_level":6,"selected_skill_index":5201,)"
                R"("shuffle_count":0,"champion_league_id":0,"videoAd":true,"is_double_up_enabled":false,)"
                R"("selectable_skill_list":[],"active_skill":[{"skill_index":5301,"upgrade_count":4},)"
                R"({"skill_index":5201,"upgrade_count":1}],"recommended_skill_list":[5102],"is_recommended":true)")},
        {"ordinary choice of another skill, and of a non-player row",
         [&](W& c) {
             // 5900 is an ultimate, so choosing it adds nothing and "active_skill" stays empty.
             // Its group 59 differs from the 52 of the recommended 5102, so the flag is false.
             c.sendAnalyticClientUpgradeSkill(CD::GameModeType::GM_TrialsMain, 2, 1, 2, 5900, 0, false, false, {s101},
                                              {}, {s102});
         },
         "ae/client_upgrade_skill",
         AeBody(R"("game_mode":2,"stage_num":2,"zone_num":1,"in_game_level":2,"selected_skill_index":5900,)"
                R"("shuffle_count":0,"champion_league_id":0,"videoAd":false,"is_double_up_enabled":false,)"
                R"("selectable_skill_list":[5101],"active_skill":[],"recommended_skill_list":[5102],)"
                R"("is_recommended":false)")},
        {"league start skill",
         [&](W& c) {
             // This overload takes the active skills as rows and ends with the league id 77. The
             // null row is skipped, 5103 reports its level 3, and the selected index 0 adds no
             // entry. Members the overload has no argument for go out as false or empty.
             c.sendAnalyticClientUpgradeSkill(CD::GameModeType::GM_ChampionLeague, 0, 0, 1, 0, 2, {s101, s103},
                                              {s103, nullptr}, 77);
         },
         "ae/client_upgrade_skill",
         AeBody(R"("game_mode":50,"stage_num":0,"zone_num":0,"in_game_level":1,"selected_skill_index":0,)"
                R"("shuffle_count":2,"champion_league_id":77,"videoAd":false,"is_double_up_enabled":false,)"
                R"("selectable_skill_list":[5101,5103],"active_skill":[{"skill_index":5103,"upgrade_count":3}],)"
                R"("recommended_skill_list":[],"is_recommended":false)")},
        {"bonus zone pick",
         [&](W& c) {
             // The picked pair is given apart from the offered list and fills "item_type" and
             // "item_quantity", here "hp" and 20. The item kind is written as "chip_random", and
             // the offers keep the order in which they were passed.
             c.sendAnalyticClientSelectBonusZone(CD::GameModeType::GM_Stage, 4,
                                                 {{&gold, 300}, {&hp, 20}, {&chip, 1}, {&odd, 5}}, {&hp, 20}, 2);
         },
         "ae/client_select_bonus_zone",
         AeBody(R"("game_mode":1,"stage_num":4,"item_type":"hp","item_quantity":20,"video_ad_multiplier":2,)"
                R"("bonus_list":[{"bonus":"gold","quantity":300},{"bonus":"hp","quantity":20},)"
                R"({"bonus":"chip_random","quantity":1},{"bonus":"unknown","quantity":5}])")},
        {"shuffle, camel-case, no league id key",
         [&](W& c) {
             // The league id 88 is passed but appears nowhere in the body. Only the outer names
             // are camel-case: the entries inside "arrActiveSkill" keep "skill_index" and
             // "upgrade_count".
             c.sendAnalyticClientShuffleSkill(CD::GameModeType::GM_ChampionLeague, 88, 0, 0, 3, 3, 1, {5101, 5102},
                                              skills, {s103, s201}, {s101});
         },
         "ae/client_shuffle_skill",
         AeBody(R"("gameMode":50,"stageNum":0,"zoneNum":0,"inGameLevel":3,"useContent":3,"pay":1,)"
                R"("arrSelectableSkill":[5101,5102],"arrActiveSkill":[{"skill_index":5301,"upgrade_count":4}],)"
                R"("arrShuffledSkill":[5103,5201],"arrRecommendedSkill":[5101])")},
        {"video ad", [&](W& c) { c.sendAnalyticClientVideoAd("reward", "net", "revive", guid, 0.25); },
         "ae/client_video_ad",
         AeBody(R"("type":"reward","ad_provider":"net","ad_placement":"revive","ad_revenue":0.25,)"
                R"("context_id":"00112233-4455-6677-8899-aabbccddeeff")")},
    };
    // Twice: the second round reuses every pooled record, which must not keep old list entries.
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " round " + std::to_string(round));
            // The backend keeps the requests of all earlier cases, so the count before sending is
            // the index of the one this case adds.
            size_t before = a.backend->Requests().size();
            c.send(*a.client);
            a.Drain();
            // Stops the test when the request is missing, since the next line indexes the list at
            // `before`.
            ASSERT_EQ(a.backend->Requests().size(), before + 1);
            EXPECT_EQ(a.backend->Requests()[before]->url(), std::string("http://ae.test/") + c.path);
            EXPECT_EQ(a.Body(before), c.body);
        }
    }
}

TEST(WebNetworkAnalyticTest, EventsLeaveOneAtATimeInQueueOrder) {
    AnalyticFixture a;
    // The exchange lasts five frames, long enough to see the second event waiting while the first
    // is active.
    a.reply = [](const eng::WebRequest&) { return eng::test::FakeWebReply{eng::WebResult::Success, 200, "", "", 5}; };
    a.client->sendAnalyticClientTutorial(CD::TutorialType::TT_Start, 0);
    a.client->sendAnalyticClientTutorial(CD::TutorialType::TT_Start, 1);
    // Both events are waiting when this frame runs, but only one may start. An active count of one
    // next to a single request shows that the other is held back rather than finished.
    a.f.t.Step();
    EXPECT_EQ(a.backend->Requests().size(), 1u);
    EXPECT_EQ(a.backend->ActiveCount(), 1u);
    a.Drain();
    ASSERT_EQ(a.backend->Requests().size(), 2u);
    EXPECT_NE(a.Body(0).find("TT_Start_0"), std::string::npos);
    EXPECT_NE(a.Body(1).find("TT_Start_1"), std::string::npos);
    // The second left only after the first's five frames.
    EXPECT_GE(a.startFrames[1] - a.startFrames[0], 5);
}

TEST(WebNetworkAnalyticTest, AFullQueueDropsItsOldestEvents) {
    AnalyticFixture a;
    const int extra = 5;
    // No frame is stepped inside the loop, so nothing leaves and the queue really reaches its
    // bound. Each event carries its loop number as the step, which makes the survivors
    // recognisable.
    for (int i = 0; i < static_cast<int>(WebNetworkAnalytic::kMaxQueuedEvents) + extra; ++i)
        a.client->sendAnalyticClientTutorial(CD::TutorialType::TT_Patrol, i);
    EXPECT_EQ(a.client->GetQueuedCount(), WebNetworkAnalytic::kMaxQueuedEvents);
    // Each of the five events beyond the bound pushes out one old event, so steps 0 to 4 are gone
    // and step 5 is the first to be sent.
    EXPECT_EQ(a.client->GetDroppedCount(), static_cast<size_t>(extra));
    a.Drain(5000);
    ASSERT_EQ(a.backend->Requests().size(), WebNetworkAnalytic::kMaxQueuedEvents);
    // The quotes belong to the search text: without them "TT_Patrol_5" would also match step 50.
    EXPECT_NE(a.Body(0).find("\"TT_Patrol_5\""), std::string::npos) << a.Body(0);
    EXPECT_TRUE(a.f.t.log().Contains("the event queue is full"));
}

TEST(WebNetworkAnalyticTest, RefusalsAreDroppedAndFailuresRetriedWithGrowingPauses) {
    AnalyticFixture a(/*address=*/"http://ae.test/");
    int calls = 0;
    a.reply = [&](const eng::WebRequest& request) {
        // The count runs over both events. Call 1 is the enter event and is refused for good,
        // calls 2 and 3 are the tutorial's connection errors, call 4 its 503, and call 5 delivers
        // it.
        ++calls;
        if (request.url().find("client_enter") != std::string::npos)
            return eng::test::FakeWebReply{eng::WebResult::ProtocolError, 400, "", "HTTP 400", 1};
        // The tutorial event: two connection errors, one 503, then delivered.
        if (calls <= 3) return eng::test::FakeWebReply{eng::WebResult::ConnectionError, 0, "", "refused", 1};
        // The result kind is the same ProtocolError as for the 400 above, yet this one must be
        // tried again. The status code is what separates a refusal from a passing failure.
        if (calls == 4) return eng::test::FakeWebReply{eng::WebResult::ProtocolError, 503, "", "HTTP 503", 1};
        return eng::test::FakeWebReply{eng::WebResult::Success, 200, "", "", 1};
    };
    a.client->sendAnalyticClientEnter(UnderMenuType::UMT_Shop, UnderMenuType::UMT_Lobby);
    a.client->sendAnalyticClientTutorial(CD::TutorialType::TT_Equip, 0);
    // The pauses add up to 1 + 2 + 4 = 7 seconds, about 420 frames at 60 a second, so the limit
    // leaves ample room.
    a.Drain(2000);
    ASSERT_EQ(a.backend->Requests().size(), 5u);
    // Only the refused enter event counts as dropped. An event that is retried and then delivered
    // does not.
    EXPECT_EQ(a.client->GetDroppedCount(), 1u);
    EXPECT_TRUE(a.f.t.log().Contains("refused with HTTP 400; dropped"));
    // Pauses between the tutorial's attempts: 1 s, 2 s, 4 s of real time (60 frames a second).
    const int64_t perSecond = 60;
    // Entry 0 is the enter event, so the tutorial's attempts start at entry 1. The tolerance of
    // three frames covers the frame the failed exchange itself takes and the rounding of the pause
    // to whole frames.
    EXPECT_NEAR(a.startFrames[2] - a.startFrames[1], 1 * perSecond, 3);
    EXPECT_NEAR(a.startFrames[3] - a.startFrames[2], 2 * perSecond, 3);
    EXPECT_NEAR(a.startFrames[4] - a.startFrames[3], 4 * perSecond, 3);
}

TEST(WebNetworkAnalyticTest, WithoutAnAddressNothingIsQueuedOrSent) {
    AnalyticFixture a("");
    EXPECT_FALSE(a.client->IsUsableAE());
    a.client->sendAnalyticClientEnter(UnderMenuType::UMT_Shop, UnderMenuType::UMT_Lobby);
    // The event is discarded on the call, not stored for a later address. The frames stepped below
    // would show a send that was merely late.
    EXPECT_EQ(a.client->GetQueuedCount(), 0u);
    a.f.t.Step(5);
    EXPECT_TRUE(a.backend->Requests().empty());
}

TEST(WebNetworkAnalyticTest, TutorialStepNumbersAndBonusKinds) {
    using W = WebNetworkAnalytic;
    struct Step {
        CD::TutorialType type;
        int32_t step, number;
    };
    // Numbers start at 1 and run on from one tutorial to the next: TT_Start step 2 is 3, and
    // TT_Upgrade step 0 follows with 4. TT_Shop step 6 is 16 and TT_Equip begins at 17. A type
    // outside the table gets 31 whatever its step.
    for (const Step& s : {Step{CD::TutorialType::TT_Start, 0, 1}, Step{CD::TutorialType::TT_Start, 2, 3},
                          Step{CD::TutorialType::TT_Upgrade, 0, 4}, Step{CD::TutorialType::TT_Upgrade, 5, 9},
                          Step{CD::TutorialType::TT_Shop, 6, 16}, Step{CD::TutorialType::TT_Equip, 0, 17},
                          Step{CD::TutorialType::TT_Patrol, 6, 30}, Step{CD::TutorialType::TT_None, 3, 31}})
        EXPECT_EQ(W::calTotalTutorialStep(s.type, s.step), s.number) << static_cast<int>(s.type) << "/" << s.step;
    // A null row is accepted and named like a row of an unlisted kind.
    EXPECT_EQ(W::GetBonusZoneItemKindToString(nullptr), "unknown");
}

}  // namespace
