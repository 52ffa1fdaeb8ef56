// The stage popups over the sample content with their real templates, the
// game's popup manager and the server client on a fake backend answering by
// path: the bonus zone's amounts, selection and doubling, the revive
// buttons and requests, the zone clear's gauge and offers, and the result's
// slots and gold doubling.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "Script/Common/Ads.h"
#include "Script/Common/GamePopupManager.h"
#include "Script/Common/GamePopupTemplates.h"
#include "Script/Common/UIMessageBoxGame.h"
#include "Script/Common/UIResultListItem.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataGameInfo.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Data/rtDataSkill.h"
#include "Script/Game/Info/StageGamePlayInfo.h"
#include "Script/Game/Skill/SkillMarkers.h"
#include "Script/Game/UI/StagePopupRules.h"
#include "Script/Game/UI/StagePopupTemplates.h"
#include "Script/Game/UI/UIGameBonusZone.h"
#include "Script/Game/UI/UIGameBonusZoneItem.h"
#include "Script/Game/UI/UIGameContinue.h"
#include "Script/Game/UI/UIGameResult.h"
#include "Script/Game/UI/UIGameZoneClear.h"
#include "Script/Game/Unit/Unit.h"
#include "Script/GameServices.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/UILobbyTopInfo.h"
#include "Script/Network/WebNetworkGame.h"
#include "Script/Network/WebNetworkServices.h"
#include "Script/Resource/GameResourceManager.h"
#include "platform/testing/FakeWebBackend.h"
#include "platform/testing/ScriptedAdMediation.h"
#include "platform/testing/ScriptedRandom.h"
#include "tests/game/SampleContentOptions.h"
#include "tests/support/ProtocolTestServer.h"

namespace {

namespace CD = tamrelData::CommDefine;
using namespace stagepopup;

constexpr const char* kAddress = "http://game.test/";

// ---- The rules on their own ----

TEST(StagePopupRules, BonusAmountsAreMultiplesOfTheGapBelowTheRangesEnd) {
    struct Case {
        int32_t min, max, gap;
        std::vector<int32_t> allowed;
    } cases[] = {
        {100, 300, 50, {100, 150, 200, 250}},  // 300 itself is never drawn
        {1, 3, 1, {1, 2, 3}},
        {40, 45, 50, {0}},   // an empty range gives its low end
        {100, 300, 0, {0}},  // a gap of 0 gives 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max) + " gap " + std::to_string(c.gap));
        std::set<int32_t> seen;
        // Every draw of the range, lowest to highest.
        for (int k = 0; k < 8; ++k) {
            // The lambda replaces the random source. It returns the kth value of the half-open
            // range from a to b, held at b - 1, so the eight passes cover a range of up to eight
            // values: for 2 to 6 they give 2, 3, 4, 5 and then 5 again.
            int32_t v = RollBonusAmount(c.min, c.max, c.gap, [k](int a, int b) { return std::min(a + k, b - 1); });
            // The set drops the repeated draws and sorts the rest, so it can be compared with the
            // expected list directly.
            seen.insert(v);
        }
        EXPECT_EQ(std::vector<int32_t>(seen.begin(), seen.end()), c.allowed);
    }
}

TEST(StagePopupRules, HealingIsTheSinglePrecisionHundredthOfTheShare) {
    EXPECT_EQ(BonusHealAmount(1000, 30), 299);  // 299.99999..., truncated
    EXPECT_EQ(BonusHealPercent(30, 0), 30);
    EXPECT_EQ(BonusHealPercent(30, 5999), 35);  // the heal-plus skill's thousandths, truncated
    // Truncation happens twice. The percent is cut to 35 first, and then 35 percent of 1000 in
    // single precision falls just under 350 and is cut to 349.
    EXPECT_EQ(BonusHealAmount(1000, BonusHealPercent(30, 5999)), 349);
    EXPECT_EQ(BonusHealAmount(0, 30), 0);
}

TEST(StagePopupRules, ReviveButtonsFollowTheStagesReviveSet) {
    struct Case {
        // The state is a set of bits: 2 takes away the ad button, 8 takes away the ruby button,
        // and 10 is both. Two buttons sit at -150 and 150, and a button left alone moves to the
        // middle.
        int64_t state;
        bool ads, ruby;
        float adsX, rubyX;
    } cases[] = {{0, true, true, -150, 150}, {2, false, true, 0, 0}, {8, true, false, 0, 0}, {10, false, false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        ContinueButtons b = ContinueLayout(c.state);
        EXPECT_EQ(b.ads, c.ads);
        EXPECT_EQ(b.ruby, c.ruby);
        // The position means something just for a button that is shown, so it is not compared for
        // a hidden one.
        if (b.ads) EXPECT_EQ(b.adsX, c.adsX);
        if (b.ruby) EXPECT_EQ(b.rubyX, c.rubyX);
    }
}

TEST(StagePopupRules, ResultSlotsSitInCentredRowsOfFive) {
    // Eight used slots (experience and seven changes): 5 + 3, each row centred as a row of five.
    std::vector<std::pair<float, float>> places;
    // Slot 6 of 8 is the second in the second row: (1 - 2) * 120 = -120 across and -120 down. The
    // short second row starts at the same left edge as the full one.
    for (int i = 0; i < 8; ++i) places.emplace_back(ResultSlotPlace(8, i).x, ResultSlotPlace(8, i).y);
    EXPECT_EQ(places, (std::vector<std::pair<float, float>>{
                          {-240, 0}, {-120, 0}, {0, 0}, {120, 0}, {240, 0}, {-240, -120}, {-120, -120}, {0, -120}}));
    EXPECT_EQ(ResultSlotPlace(3, 1).x, 0);  // fewer than five centre on their own count
}

// ---- The popups ----

// A craft with the hit points and the skills the popups read.
struct StandInCraft : Unit {
    double maxHp = 1000;
    // The skills are not owned. Each test keeps its own skill objects alive for as long as the
    // popup may ask for them, and a type missing from the map reads as null.
    std::map<CD::SkillType, Skill*> skills;
    UnitType GetUnitType() const override { return UnitType::UT_Player; }
    void CreateInfo() override {}
    double GetMaxHp() const override { return maxHp; }
    Skill* GetSkill(CD::SkillType type) const override {
        auto it = skills.find(type);
        return it == skills.end() ? nullptr : it->second;
    }
};

class StagePopupsTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::test::TestEngineOptions o = tamrel_test::SampleContentOptions("tamrel_stagepopups_", folder);
        // The same key seals the replies of the fake backend below. If the two differed, the
        // client could not open any answer.
        o.settings.Set("/security/requestKey", tamrel_test::kTestRequestKey);
        o.settings.Set("/network/gameServerAddress", std::string(kAddress));
        o.settings.Set("/network/analyticsAddress", std::string("http://ae.test/"));
        t = std::make_unique<eng::test::TestEngine>(std::move(o));
        (*t)->device().systemLanguage = "English";
        QLDataManager::Clear();
        TamrelDataManager::Unload();
        ASSERT_TRUE(QLDataManager::LoadLocalData()) << "build the content target first";
        (*t)->SetWebBackend(std::make_unique<eng::test::FakeWebBackend>([this](const eng::WebRequest& r) {
            const std::string& url = r.url();
            std::string path = url.substr(url.find('/', url.find("//") + 2) + 1);
            paths.push_back(path);
            // The reply is looked up when the request arrives, so a test can set or change it
            // after SetUp. A path without an entry gets a plain success with empty data.
            auto it = replies.find(path);
            std::string envelope = it == replies.end() ? R"({"code":0,"data":{}})" : it->second;
            // The transport succeeds each time with status 200. A refusal is expressed by the code
            // inside the sealed envelope, which is the layer these tests exercise.
            return eng::test::FakeWebReply{
                eng::WebResult::Success, 200,
                tamrel_test::ProtocolTestServer::Seal(envelope, tamrel_test::kTestRequestKey), "", 1};
        }));
        (*t)->RegisterScene("Battle", [](eng::Engine&) {});
        // Both sets of templates are needed: the stage popups themselves, and the common popups
        // such as the toast and the message box that they bring up.
        RegisterGamePopupTemplates((*t)->resources());
        RegisterStagePopupTemplates((*t)->resources());
        (*t)->LoadSceneNow("Battle");
        t->Step();
        GameResourceManager::Instance()->InitAndRegister();
        game::InstallGameServices();
        player = PlayerGameInfo::Instance();
        player->Init(true);
        player->SetTitleLoaded(true);
        Login(100, 0);
        WebNetworkGame::Instance()->Init("", 1500);
        WebNetworkGame::Instance()->SetAccessToken("tok");
        // The settings are static and outlive the test, so a copy is taken before the values below
        // are changed, and TearDown puts it back.
        setting = QLDataManager::m_GameSetting;
        // Several tests rest on this price: 30 rubies are just enough, 29 are one short, and the
        // label must read "x30".
        QLDataManager::m_GameSetting.m_nRebirthPayRubyCount = 30;
        // These placement names tie a button to its advertisement. The scripted ad provider must
        // have the same name ready, as the ad revive test does with "revive".
        QLDataManager::m_GameSetting.m_strRebirthAdsPlacement = "revive";
        QLDataManager::m_GameSetting.m_strGameStageBonus2xPlacement = "bonus";
        QLDataManager::m_GameSetting.m_strGameStageResultReward2xPlacement = "gold";
    }
    void TearDown() override {
        QLDataManager::m_GameSetting = setting;
        // The services are cleared while the engine still exists, and the folder is removed last,
        // once the engine that was set up with it is gone.
        WebNetworkServices::Clear();
        t.reset();
        QLDataManager::Clear();
        TamrelDataManager::Unload();
        std::filesystem::remove_all(folder);
    }
    void Login(int64_t rubies, int64_t rebirthState) {
        // Starts the player over, so a test can log in again with another balance or revive state.
        // Item 2 holds the rubies and item 4 the gold, fixed at 1000.
        player->Init(true);
        player->SetMyInfo(SerializerJson::ParseJson(
            R"({"user":{"loginId":"L1","level":2},"accessToken":"tok","userGameStage":{"stageIdx":1,"rebirthState":)" +
            std::to_string(rebirthState) + R"(},"items":[{"id":2,"idx":2,"itemType":3,"count":)" +
            std::to_string(rubies) + R"(},{"id":4,"idx":4,"itemType":3,"count":1000}]})"));
    }
    template <class P>
    P* Open(GAME_UI_ID id) {
        // Gives null when the popup did not open or is of another type, which is why callers
        // assert the result before using it.
        return dynamic_cast<P*>(GamePopupManager::Instance()->OpenPopup(PopupId(id)));
    }
    void Seconds(float s) { t->StepSeconds(s); }
    // Counts the requests that reached the backend, matching the whole path. The list covers the
    // entire test unless the test clears it.
    int Sent(const std::string& path) const { return static_cast<int>(std::count(paths.begin(), paths.end(), path)); }
    std::string Toast() {
        // The toast is fetched by its popup number. A closed toast gives an empty string, so old
        // text is not mistaken for a new message.
        auto* toast = dynamic_cast<UIToastMessage*>(GamePopupManager::Instance()->GetPopup(101));
        return toast && toast->IsOpened() && !toast->m_arrTextMsg.empty() && toast->m_arrTextMsg[0]
                   ? toast->m_arrTextMsg[0]->text()
                   : "";
    }
    static std::string Text(const char* key) { return TamrelDataManager::ToLocalize(key); }
    static bool Shown(const eng::SceneObject* o) { return o && o->activeInHierarchy(); }
    static bool Shown(const eng::Ref<eng::SceneObject>& ref) {
        const eng::SceneObject* o = ref.Get();
        // A missing reference counts as hidden. The hierarchy flag also takes in the parents, so
        // an active object under a hidden panel is not shown.
        return o && o->activeInHierarchy();
    }
    template <class R>
    static bool Shown(const R& ref) {
        // Serves references to components, which are reached through their scene object. For a
        // reference to a scene object itself the overload above is chosen, as a non-template wins
        // over an equally good template.
        return ref && ref->sceneObject()->activeInHierarchy();
    }

    std::filesystem::path folder;
    std::unique_ptr<eng::test::TestEngine> t;
    std::map<std::string, std::string> replies;
    std::vector<std::string> paths;
    PlayerGameInfo* player = nullptr;
    qlData::rtDataGameSetting setting;
};

TEST_F(StagePopupsTest, BonusZoneCardsSelectToggleAndTheClaimPassesTheAmountOnce) {
    auto* popup = Open<UIGameBonusZone>(GAME_UI_ID::UI_GAME_BONUS_ZONE);
    ASSERT_TRUE(popup);
    std::vector<std::pair<const qlData::rtDataBonusZone*, int32_t>> claims;
    popup->SetEvent([&](const qlData::rtDataBonusZone* row, int32_t count) { claims.emplace_back(row, count); });
    popup->SetInfo(nullptr, CD::GameModeType::GM_Stage, 1);
    Seconds(1.0f);  // the open clip, then the cards one by one
    auto& cards = popup->m_listUIGameBonusZoneItem;
    ASSERT_EQ(cards.size(), 3u);
    std::vector<float> xs;
    for (auto& c : cards) {
        EXPECT_TRUE(Shown(c));
        xs.push_back(eng::UIRect::Of(c->sceneObject())->anchoredPosition().x);
    }
    EXPECT_EQ(xs, (std::vector<float>{-230, 0, 230}));
    const int32_t gold = cards[0]->GetBonusZoneItemInfo().second;
    // The roll differs from run to run, so the test checks the rule, a multiple of 50 from 100 to
    // 500, and reuses the rolled value for the claim below.
    EXPECT_TRUE(gold >= 100 && gold <= 500 && gold % 50 == 0) << gold;
    // A brace left in the text would mean that a placeholder of the localized description was not
    // filled in.
    EXPECT_EQ(cards[0]->m_textDescription->text().find('{'), std::string::npos);

    // Nothing claims before a selection; a second tap on the same card deselects it.
    popup->OnClickClaim();
    EXPECT_FALSE(Shown(popup->m_objClaim));
    cards[0]->OnClickSelect();
    EXPECT_TRUE(Shown(popup->m_objClaim) && Shown(popup->m_objAds));
    cards[0]->OnClickSelect();
    // The claim and ad buttons follow the selection together, and with nothing selected their
    // greyed versions take their place.
    EXPECT_FALSE(Shown(popup->m_objClaim) || Shown(popup->m_objAds));
    EXPECT_TRUE(Shown(popup->m_objClaimOff) && Shown(popup->m_objAdsOff));
    cards[2]->OnClickSelect();
    cards[0]->OnClickSelect();  // another card takes the selection over
    EXPECT_FALSE(cards[2]->IsSelected());
    popup->OnClickClaim();
    popup->OnClickClaim();  // a second tap while closing does nothing
    Seconds(1.0f);
    // Claim was pressed three times: once with nothing selected and twice at the end. One callback
    // shows that both the early press and the repeated one were ignored.
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].second, gold);
    EXPECT_EQ(Sent("ae/client_select_bonus_zone"), 1);
}

TEST_F(StagePopupsTest, BonusZoneHealingCardTakesTheCraftsHitPointsAndTheHealPlusSkill) {
    auto* craft = (*t)->CreateObject("Craft")->AddComponent<StandInCraft>();
    Skill plus(craft, nullptr);
    SkillItemValue value;
    // The skill value is in thousandths of a percent, so 5000 adds 5: a 10 percent card becomes
    // 15.
    value.m_nValue1 = 5000;
    plus.SetSkillItemValue(&value);
    for (bool withSkill : {false, true}) {
        SCOPED_TRACE(withSkill);
        craft->skills.clear();
        if (withSkill) craft->skills[CD::SkillType::ST_UseHPHealSkillPlusValue] = &plus;
        auto* popup = Open<UIGameBonusZone>(GAME_UI_ID::UI_GAME_BONUS_ZONE);
        ASSERT_TRUE(popup);
        popup->SetInfo(craft, CD::GameModeType::GM_Stage, 1);
        // The second card is the healing one in the sample data. Its amount is computed from the
        // craft's hit points, which is why this test passes a craft and the others can pass null.
        UIGameBonusZoneItem* heal = popup->m_listUIGameBonusZoneItem[1].Get();
        const int32_t amount = heal->GetBonusZoneItemInfo().second;
        // The sample healing row gives 10, 20 or 30 percent (+5 with the skill) of 1000.
        std::set<int32_t> allowed = withSkill ? std::set<int32_t>{149, 249, 349} : std::set<int32_t>{99, 199, 299};
        EXPECT_TRUE(allowed.count(amount)) << amount;
        // Recovers the percent from the truncated amount: (149 + 1) / 10 = 15, and (99 + 1) / 10 =
        // 10. The text must show the percent with the skill's bonus included.
        EXPECT_NE(heal->m_textDescription->text().find(std::to_string((amount + 1) / 10)), std::string::npos)
            << heal->m_textDescription->text();
        // The next pass opens the same popup again, so this one is closed and given time to
        // finish.
        popup->Close();
        Seconds(0.5f);
    }
}

TEST_F(StagePopupsTest, BonusZoneDoublingPassesTwiceOnlyWhenTheServerConfirms) {
    for (bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "confirmed");
        replies["game/stage/bonus_2x"] = refused ? R"({"code":1007})" : R"({"code":0,"data":{}})";
        // The popup is opened twice in this test, and the request counts below are meant for one
        // pass each.
        paths.clear();
        auto* popup = Open<UIGameBonusZone>(GAME_UI_ID::UI_GAME_BONUS_ZONE);
        ASSERT_TRUE(popup);
        std::vector<int32_t> claims;
        popup->SetEvent([&](const qlData::rtDataBonusZone*, int32_t count) { claims.push_back(count); });
        popup->SetInfo(nullptr, CD::GameModeType::GM_Stage, 1);
        Seconds(1.0f);
        UIGameBonusZoneItem* card = popup->m_listUIGameBonusZoneItem[2].Get();
        card->OnClickSelect();
        const int32_t amount = card->GetBonusZoneItemInfo().second;
        // Two calls in a row must send one request: the second arrives while the first is still
        // waiting for its reply.
        popup->AdsBonus2X();
        popup->AdsBonus2X();  // one request
        Seconds(1.0f);
        EXPECT_EQ(Sent("game/stage/bonus_2x"), 1);
        if (refused) {
            EXPECT_TRUE(claims.empty());
            // After a refusal the multiplier is still 1 and the card is still selected, so the
            // player can take the plain amount without choosing again.
            EXPECT_EQ(popup->GetMultiplier(), 1);
            popup->OnClickClaim();
            Seconds(1.0f);
            // A refusal may bring up a message box over the popup. It is dismissed if it is there,
            // before the claims are checked.
            if (auto* box =
                    dynamic_cast<UIMessageBoxGame*>(GamePopupManager::Instance()->GetPopupSystem().GetOpenPopup(1))) {
                box->OnClickOK();
                Seconds(0.5f);
            }
        }
        ASSERT_EQ(claims.size(), 1u);
        EXPECT_EQ(claims[0], (refused ? 1 : 2) * amount);
        // Both ways out, the doubled claim and the plain one after a refusal, report the selection
        // once.
        EXPECT_EQ(Sent("ae/client_select_bonus_zone"), 1);
    }
}

// The sample content's first stage row.
const qlData::rtDataStage* FirstStage() {
    const tamrelData::rtDataMethod* method = QLDataManager::GetMethod();
    const tamrelData::rtDataRowMap* rows =
        method ? method->GetTable(tamrelData::rtDataEnum::TABLE::ModeStage) : nullptr;
    // Rows of other types in the table are skipped. The result is null when the tables are not
    // loaded or hold no such row.
    if (rows)
        for (const auto& entry : *rows)
            if (const auto* stage = dynamic_cast<const qlData::rtDataStage*>(entry.second)) return stage;
    return nullptr;
}

struct ContinueRun {
    StageGamePlayInfo record;
    // Reads the stage row when it is constructed, so it has to be created inside a test body,
    // after SetUp has loaded the tables.
    ContinueRun() { record.Init(nullptr, FirstStage()); }
};

TEST_F(StagePopupsTest, ReviveShowsTheButtonsTheReviveSetLeavesAndTheRubyPrice) {
    struct Case {
        int64_t state;
        bool ads, ruby;
    } cases[] = {{0, true, true}, {2, false, true}, {8, true, false}, {10, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // Having exactly the price must count as enough, so the active look of the ruby button is
        // expected whenever that button is shown.
        Login(30, c.state);  // exactly the price
        ContinueRun run;
        auto* popup = Open<UIGameContinue>(GAME_UI_ID::UI_GAME_CONTINUE);
        ASSERT_TRUE(popup);
        popup->SetInfo(CD::GameModeType::GM_Stage, 2, CD::ZoneType::ZT_Normal, &run.record, nullptr, nullptr);
        EXPECT_EQ(Shown(popup->m_rectTranBtnAds), c.ads);
        EXPECT_EQ(Shown(popup->m_rectTranBtnRuby), c.ruby);
        EXPECT_TRUE(Shown(popup->m_objBtnRubyActive) || !c.ruby);
        EXPECT_EQ(popup->m_arrTextPayRubyCount[0]->text(), "x30");
        popup->OnClickExit();
        // Lets the closing finish before the next case opens the same popup with another state.
        Seconds(0.5f);
    }
}

TEST_F(StagePopupsTest, ReviveWithTooFewRubiesSendsNothingAndARefusalResumesTheCountdown) {
    Login(29, 0);
    ContinueRun run;
    auto* popup = Open<UIGameContinue>(GAME_UI_ID::UI_GAME_CONTINUE);
    ASSERT_TRUE(popup);
    int gameOver = 0;
    popup->SetEvent([](SkillRebirth*) { FAIL() << "no revive"; }, [&] { ++gameOver; });
    popup->SetInfo(CD::GameModeType::GM_Stage, 2, CD::ZoneType::ZT_Normal, &run.record, nullptr, nullptr);
    // With 29 rubies the button is still there but looks inactive. Pressing it explains the
    // problem with a toast instead of sending a request.
    EXPECT_TRUE(Shown(popup->m_objBtnRubyInactive));
    popup->OnClickContinue();
    Seconds(0.2f);
    EXPECT_EQ(Sent("game/stage/rebirth"), 0);
    EXPECT_TRUE(t->log().Contains("OnClickContinue Rebirth Pay Ruby Count : 29 (30)"));
    EXPECT_EQ(Toast(), Text("$strKey_NetworkError_Msg_ECT_WEB_ITEM_NOT_ENOUGH"));
    EXPECT_FALSE(popup->IsCountDownHeld());

    // Refusals: the not-enough code says so, any other code its own text; both resume.
    Login(100, 0);
    // 2001 is the code for too few items and shares the text of the local check above. 1002 goes
    // through the general table of error texts.
    for (auto [code, text] : {std::pair{1002, GamePopupManager::GetErrorText(1002)},
                              {2001, Text("$strKey_NetworkError_Msg_ECT_WEB_ITEM_NOT_ENOUGH")}}) {
        SCOPED_TRACE(code);
        replies["game/stage/rebirth"] = R"({"code":)" + std::to_string(code) + "}";
        // The counter runs over the whole loop, so each case compares with the number sent before
        // its own press.
        const int before = Sent("game/stage/rebirth");
        popup->OnClickContinue();
        EXPECT_TRUE(popup->IsCountDownHeld());  // held while the request is out
        popup->OnClickContinue();               // one request
        Seconds(0.3f);
        EXPECT_EQ(Sent("game/stage/rebirth"), before + 1);
        EXPECT_FALSE(popup->IsCountDownHeld());
        EXPECT_EQ(Toast(), text);
        EXPECT_TRUE(t->log().Contains("SendRebirth FAIL"));
    }
    EXPECT_TRUE(popup->IsOpened());
    // Longer than the countdown, which has been running again since the last refusal. The
    // game-over callback must come once, from this end alone.
    Seconds(11.0f);  // the countdown's end is a game over
    EXPECT_FALSE(popup->IsOpened());
    EXPECT_EQ(gameOver, 1);
}

TEST_F(StagePopupsTest, AGrantedReviveMergesTheReplyUsesARevivalAndEndsWithTheReviveCallback) {
    replies["game/stage/rebirth"] =
        R"({"code":0,"data":{"userGameStage":{"rebirthState":8},"items":[{"id":2,"idx":2,"itemType":3,"count":70}]}})";
    ContinueRun run;
    SkillRebirth rebirth(nullptr, nullptr);
    // With two revivals left, a drop to 1 shows that exactly one was used.
    rebirth.m_nUsableRebirth = 2;
    auto* popup = Open<UIGameContinue>(GAME_UI_ID::UI_GAME_CONTINUE);
    ASSERT_TRUE(popup);
    std::vector<SkillRebirth*> revived;
    popup->SetEvent([&](SkillRebirth* s) { revived.push_back(s); }, [] { FAIL() << "no game over"; });
    popup->SetInfo(CD::GameModeType::GM_Stage, 2, CD::ZoneType::ZT_Normal, &run.record, nullptr, &rebirth);
    popup->OnClickContinue();
    Seconds(0.6f);
    EXPECT_EQ(revived, std::vector<SkillRebirth*>{&rebirth});
    EXPECT_EQ(rebirth.m_nUsableRebirth, 1);
    EXPECT_EQ(player->GetItemCurrencyCount(CD::CurrencyType::CT_Ruby), 70);
    // State 8 is the one that hides the ruby button, so the merged reply also decides what the
    // next revive offers.
    EXPECT_EQ(player->GetUserGameStageInfo()->m_nRebirthStage, 8);
}

TEST_F(StagePopupsTest, AnAdReviveHoldsTheCountdownWhileTheAdShowsAndSendsOnlyForAWatchedAd) {
    auto sdk = std::make_shared<eng::test::ScriptedAdMediation>();
    // The scripted provider has to be installed before Ads starts up, and FinishInitialize then
    // completes that start, so that the ad counts as ready when the button is pressed.
    eng::AdMediation::Install(sdk);
    Ads* ads = Ads::Instance();
    ads->Init();
    sdk->FinishInitialize();
    sdk->readyRewarded = {"revive"};
    replies["game/stage/rebirth"] = R"({"code":0,"data":{"userGameStage":{"rebirthState":2}}})";
    ContinueRun run;
    SkillRebirth rebirth(nullptr, nullptr);
    rebirth.m_nUsableRebirth = 2;
    auto* popup = Open<UIGameContinue>(GAME_UI_ID::UI_GAME_CONTINUE);
    ASSERT_TRUE(popup);
    int revived = 0;
    popup->SetEvent([&](SkillRebirth*) { ++revived; }, [] { FAIL() << "no game over"; });
    popup->SetInfo(CD::GameModeType::GM_Stage, 2, CD::ZoneType::ZT_Normal, &run.record, nullptr, &rebirth);

    popup->OnClickAd();
    EXPECT_TRUE(popup->IsCountDownHeld());
    Seconds(12.0f);  // longer than the countdown: held, so still open
    EXPECT_TRUE(popup->IsOpened());
    // Hidden without a reward event means that the ad was not watched to its end: the countdown
    // goes on, nothing is sent, and the button can be tried again.
    sdk->callbacks.onRewardedHidden("revive");  // closed before its reward
    Seconds(0.1f);
    EXPECT_FALSE(popup->IsCountDownHeld());
    EXPECT_EQ(Sent("game/stage/rebirth"), 0);

    popup->OnClickAd();
    // This time the events come in the full order: displayed, reward received, hidden. One request
    // follows, although the ad was opened twice.
    sdk->callbacks.onRewardedDisplayed("revive");
    sdk->callbacks.onRewardedReceived("revive", {"coin", 1});
    sdk->callbacks.onRewardedHidden("revive");
    Seconds(0.6f);
    EXPECT_EQ(Sent("game/stage/rebirth"), 1);
    EXPECT_EQ(revived, 1);
    EXPECT_EQ(rebirth.m_nUsableRebirth, 1);
    // The installed provider is global, so it is taken out again for the tests that follow.
    eng::AdMediation::Install(nullptr);
}

// Records what the zone-clear popup asks of the skill offer.
struct RecordingOffer : IZoneClearSkillOffer {
    int offers = 0, shows = 0, doubleOpens = 0;
    bool doubleUp = false;
    int candidates = 100;
    std::function<void()> nextZone;
    bool MakeOffer() override {
        // The number of offers left is used up by one per call: with 0 the first call already
        // fails, and with 1 the second does. The default of 100 is far more than any test here
        // uses.
        if (candidates-- <= 0) return false;
        ++offers;
        return true;
    }
    void ShowOffer() override { ++shows; }
    // Reports back at once, so the popup's next step does not wait for a card animation.
    void CloseCards(std::function<void()> done) override { done(); }
    bool CheckSkillDoubleLevelUpable(SkillRow) override { return doubleUp; }
    void OpenDoubleLevelUp(SkillRow, std::function<void(SkillRow)>, std::function<void()> next) override {
        ++doubleOpens;
        // The continuation is kept instead of being run. The test calls it itself, which shows
        // that the popup has handed over the step to the next zone.
        nextZone = std::move(next);
    }
    void SendUpgradeAnalytic(SkillRow, bool) override {}
};

class ZoneClearTest : public StagePopupsTest {
protected:
    // Opens the popup on a run that gained `gain` experience at level `level`
    // (its experience at the level's start); picks are applied as the game flow does.
    void Play(int32_t level, int32_t gain) {
        craft = (*t)->CreateObject("Craft")->AddComponent<StandInCraft>();
        craft->skills[CD::SkillType::ST_FirstAid] = &firstAid;
        record.Init(nullptr, FirstStage());
        for (int32_t l = 1; l < level; ++l) record.OnSkillLevelUp();
        // The difference is the total at which the current level begins. At level 1 both values
        // are equal and nothing is added, so the gauge reads 0/20.
        record.AddGetExp(record.GetMaxExp() - record.GetNeedExp());
        // Marks the experience so far as already shown. What is added after this is what the popup
        // fills in and turns into offers.
        record.SetExpApply();
        record.AddGetExp(gain);
        popup = Open<UIGameZoneClear>(GAME_UI_ID::UI_GAME_ZONE_CLEAR);
        ASSERT_TRUE(popup);
        // The offer and the callbacks are set before SetInfo, which starts the popup's sequence.
        popup->SetOffer(offer);
        popup->SetEvent(
            [this](UIGameZoneClear* p, IZoneClearSkillOffer::SkillRow) {
                // The callback must pass control back with OnNextSkillLevelUp. Without it the
                // popup would stay on the first pick and neither make the next offer nor close.
                ++levelUps;
                p->OnNextSkillLevelUp();
            },
            [this] { ++expUpdates; }, [this] { ++nextZones; });
        popup->SetInfo(CD::GameModeType::GM_Stage, 1, craft, &record);
    }
    StandInCraft* craft = nullptr;
    StageGamePlayInfo record;
    std::shared_ptr<RecordingOffer> offer = std::make_shared<RecordingOffer>();
    SkillFirstAid firstAid{nullptr, nullptr};
    UIGameZoneClear* popup = nullptr;
    int levelUps = 0, expUpdates = 0, nextZones = 0;
};

TEST_F(ZoneClearTest, NoExperienceClosesWithoutAnOffer) {
    // Starts from a value other than 0, so the 0 below proves that the popup resets the count even
    // when no level is gained.
    firstAid.SetLevelUpCount(3);
    Play(1, 0);
    EXPECT_EQ(popup->m_textExp->text(), "0/20");  // the start of a level: empty
    Seconds(1.0f);
    EXPECT_FALSE(popup->IsOpened());
    EXPECT_EQ(offer->offers, 0);
    EXPECT_EQ(firstAid.GetLevelUpCount(), 0);
    EXPECT_EQ(expUpdates, 0);
    EXPECT_EQ(nextZones, 1);
}

TEST_F(ZoneClearTest, TwoLevelsGiveTwoOffersAndTheDoubleLevelUpOnlyAtTheLast) {
    // The double level-up is available from the start, yet the first of the two picks must not use
    // it.
    offer->doubleUp = true;
    Play(1, 55);    // 20 + 30 = two levels, 5 into level 3
    Seconds(2.0f);  // open, 0.2 s, the fill, 0.5 s, the skill part's open
    EXPECT_EQ(popup->GetSkillLevelUpCount(), 2);
    EXPECT_EQ(firstAid.GetLevelUpCount(), 2);  // before the first offer
    EXPECT_EQ(record.GetLevel(), 3);
    EXPECT_EQ(popup->m_textExp->text(), "5/40");
    EXPECT_EQ(expUpdates, 1);
    EXPECT_EQ(offer->offers, 1);
    EXPECT_EQ(offer->shows, 1);  // after "ZoneClear_Popup_Open"
    EXPECT_EQ(popup->GetPhase(), ZoneClearPhase::ZCP_SkillSelect);

    popup->OnClickSkillSelectItem(nullptr);  // the first pick is a plain level-up
    EXPECT_EQ(levelUps, 1);
    EXPECT_EQ(offer->doubleOpens, 0);
    EXPECT_EQ(offer->offers, 2);
    popup->OnClickSkillSelectItem(nullptr);  // the last hands over to the double level-up
    EXPECT_EQ(offer->doubleOpens, 1);
    // Still 1: the last pick goes to the double level-up instead of the ordinary callback, so a
    // level-up is not applied twice.
    EXPECT_EQ(levelUps, 1);
    Seconds(0.5f);
    EXPECT_FALSE(popup->IsOpened());
    EXPECT_EQ(nextZones, 0);  // the double level-up popup owns it now
    ASSERT_TRUE(offer->nextZone);
    offer->nextZone();
    EXPECT_EQ(nextZones, 1);
}

TEST_F(ZoneClearTest, AtTheTopRowALargeGainCountsOnlyTheRowsLeft) {
    // Level 14 leaves one more row in the sample table. However large the gain, it is worth one
    // level-up and one offer.
    Play(14, 100000);
    Seconds(2.0f);
    EXPECT_EQ(popup->GetSkillLevelUpCount(), 1);  // 14 -> 15, then the gauge stays full
    EXPECT_EQ(record.GetLevel(), 15);
    EXPECT_EQ(popup->m_imgExpGauge->fillAmount(), 1.0f);
    popup->OnClickSkillSelectItem(nullptr);
    Seconds(0.5f);
    EXPECT_EQ(offer->offers, 1);
    EXPECT_FALSE(popup->IsOpened());
    EXPECT_EQ(nextZones, 1);
}

TEST_F(ZoneClearTest, NoCandidateLeftClosesAndGoesOn) {
    offer->candidates = 0;
    // 25 experience is enough for one level, so an offer is owed. With no candidate to show, the
    // popup must close and go on instead of waiting for a pick.
    Play(1, 25);
    Seconds(2.0f);
    EXPECT_FALSE(popup->IsOpened());
    EXPECT_EQ(nextZones, 1);
}

TEST_F(StagePopupsTest, LeagueZoneClearWaitsLongerAndAlwaysFills) {
    ContinueRun run;
    StageGamePlayInfo& record = run.record;
    auto* popup = Open<UIGameChampionLeagueZoneClear>(GAME_UI_ID::UI_GAME_CHAMPION_LEAGUE_ZONE_CLEAR);
    ASSERT_TRUE(popup);
    auto offer = std::make_shared<RecordingOffer>();
    offer->doubleUp = true;
    popup->SetOffer(offer);
    int expUpdates = 0, nextZones = 0;
    popup->SetEvent([](UIGameZoneClear* p, IZoneClearSkillOffer::SkillRow) { p->OnNextSkillLevelUp(); },
                    [&] { ++expUpdates; }, [&] { ++nextZones; });
    // Runs without a craft and with no experience gained, which would make the ordinary popup
    // close without filling its gauge.
    popup->SetInfo(CD::GameModeType::GM_ChampionLeague, 1, nullptr, &record);
    Seconds(1.1f);
    EXPECT_EQ(expUpdates, 0);  // one second before the fill
    Seconds(0.3f);
    EXPECT_EQ(expUpdates, 1);  // it fills with nothing gained too
    // Nobody picks a card here. The popup has to close by itself and move on to the next zone
    // once.
    Seconds(2.5f);
    EXPECT_FALSE(popup->IsOpened());
    EXPECT_EQ(nextZones, 1);
}

std::string Change(int idx, int count) {
    return R"({"id":)" + std::to_string(idx) + R"(,"idx":)" + std::to_string(idx) + R"(,"itemType":3,"count":)" +
           std::to_string(count) + "}";
}

TEST_F(StagePopupsTest, ResultListsTheRewardsInRowsOfFiveAndAddsTheDoubledGold) {
    // Seven changes: gold, rubies and five chips.
    std::vector<ChangeItemInfo> changes = {{4, 4, 500, CD::ItemType::IT_Currency},
                                           {2, 2, 10, CD::ItemType::IT_Currency}};
    for (int i = 0; i < 5; ++i) changes.push_back({0, 2001 + i, 1, CD::ItemType::IT_Chip});
    auto* popup = Open<UIGameResult>(GAME_UI_ID::UI_GAME_RESULT);
    ASSERT_TRUE(popup);
    int lobby = 0;
    popup->SetEvent([&] { ++lobby; });
    popup->SetInfo(3, 5, changes, 150, CD::GameResultType::GRT_Fail);
    EXPECT_FALSE(Shown(popup->m_objSuccess));
    EXPECT_TRUE(Shown(popup->m_objFaile));
    EXPECT_EQ(popup->m_arrTextZone[0]->text(), "Zone 3/5");
    std::vector<UIResultListItem*> slots = popup->GetShownSlots();
    // The experience takes the first slot and the seven changes follow, which fills one row of
    // five and three places of the next.
    ASSERT_EQ(slots.size(), 8u);
    std::vector<float> ys;
    for (UIResultListItem* s : slots) ys.push_back(eng::UIRect::Of(s->sceneObject())->anchoredPosition().y);
    EXPECT_EQ(ys, (std::vector<float>{0, 0, 0, 0, 0, -120, -120, -120}));
    EXPECT_EQ(popup->GetGoldCount(), 500);
    EXPECT_TRUE(Shown(popup->m_objDoubleRewardAds));

    // The reply carries the new balance, not the amount added. With 1000 gold from the login
    // below, a balance of 2000 means that 1000 was added, so the slot goes from 500 to 1500.
    replies["game/stage/reward_2x"] = R"({"code":0,"data":{"items":[)" + Change(4, 2000) + "]}}";
    Login(100, 0);  // gold 1000 before the doubling
    popup->AdsReward2X();
    popup->OnClickDoubleRewardAds();  // once
    // The button disappears at once, before the reply arrives, so the offer cannot be used again
    // in the meantime.
    EXPECT_FALSE(Shown(popup->m_objDoubleRewardAds));
    Seconds(0.3f);
    EXPECT_EQ(Sent("game/stage/reward_2x"), 1);
    EXPECT_EQ(slots[1]->GetItemCount(), 500 + 1000);  // the server's added gold
    popup->OnClickBackToLobby();
    EXPECT_EQ(lobby, 1);
    // The popup just reports the press. Closing it and leaving for the lobby is up to whoever set
    // the callback.
    EXPECT_TRUE(popup->IsOpened());
}

TEST_F(StagePopupsTest, ADoubledGoldReplyWithoutGoldLeavesTheSlotAndSaysSo) {
    replies["game/stage/reward_2x"] = R"({"code":0,"data":{}})";
    auto* popup = Open<UIGameResult>(GAME_UI_ID::UI_GAME_RESULT);
    ASSERT_TRUE(popup);
    popup->SetInfo(5, 5, {{4, 4, 500, CD::ItemType::IT_Currency}}, 0, CD::GameResultType::GRT_Clear);
    EXPECT_TRUE(Shown(popup->m_objSuccess));
    popup->AdsReward2X();
    Seconds(0.3f);
    // The gold is in slot 1 even though no experience was gained, because the experience slot is
    // kept. Its amount stays as it was, since the reply gives no new balance.
    EXPECT_EQ(popup->GetShownSlots()[1]->GetItemCount(), 500);
    EXPECT_TRUE(t->log().Contains("reply holds no gold change"));
}

// The lobby's top bar asks for the energy charge once its countdown ends; a
// reply that leaves the countdown where it was (a stale or hostile answer)
// must not turn that into one request a frame.
TEST_F(StagePopupsTest, AnEnergyChargeReplyThatMovesNothingIsNotAskedAgainEveryFrame) {
    // Changed in the static settings, and put back by TearDown from the saved copy.
    QLDataManager::m_GameSetting.m_nEnergyChargeMaxCount = 30;
    replies["item/energyCharge"] = R"({"code":0,"data":{}})";
    eng::SceneObject* bar = (*t)->CreateObject("TopInfo");
    bar->AddComponent<UILobbyTopInfo>();
    Seconds(1.0f);
    const int sent = Sent("item/energyCharge");
    // The lower bound matters too: without it the test would also pass for a bar that did not ask
    // at all. The upper one leaves room for a retry but not for one request a frame over a second
    // of frames.
    EXPECT_GE(sent, 1);
    EXPECT_LE(sent, 2);
}

}  // namespace
