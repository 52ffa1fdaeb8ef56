/*
 * Builds a whole running game around a fake server and a scripted ad SDK, and undoes it again on
 * destruction. The constructor loads the content tables, hooks up the back end, enters an empty
 * "Battle" scene, then starts ads, network and player model in that order. A test next calls
 * Login, adds rows and gives them to the player. Each request is answered from the public reply
 * fields as they stand at that moment, and Requests and Bodies read the traffic back. The data
 * tables and services are process-wide, so one bed should live at a time.
 */
#pragma once
// The skill popups' test bed: the sample content with a few skill rows of
// the test's own, the game's popup templates, the player model logged in
// with a stage record and rubies, a craft that owns skills, a scripted ad
// SDK, and a fake game server that answers "game/shuffle" with a reply the
// test sets and records every body it is sent (analytics included).

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Script/Common/Ads.h"
#include "Script/Common/GamePopupManager.h"
#include "Script/Common/GamePopupTemplates.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataGameInfo.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Data/rtDataSkill.h"
#include "Script/Game/Info/StageGamePlayInfo.h"
#include "Script/Game/Skill/SkillManager.h"
#include "Script/Game/UI/SkillPopupTemplates.h"
#include "Script/Game/Unit/UnitPlayer.h"
#include "Script/GameServices.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Network/WebNetworkAnalytic.h"
#include "Script/Network/WebNetworkGame.h"
#include "Script/Network/WebNetworkServices.h"
#include "Script/Resource/GameResourceManager.h"
#include "framework/core/Security.h"
#include "platform/AdMediation.h"
#include "platform/testing/FakeWebBackend.h"
#include "platform/testing/ScriptedAdMediation.h"
#include "platform/testing/TestEngine.h"
#include "tests/game/SampleContentOptions.h"
#include "tests/support/ProtocolTestServer.h"

namespace skilltest {

using tamrelData::rtDataEnum::TABLE;
namespace CD = tamrelData::CommDefine;
using Row = qlData::rtDataSkillPlayer;

// Test skill groups: 90 + n, rows 9000 + 10 x group + level.
constexpr int32_t kGroupBase = 90;

class SkillOfferBed {
public:
    // The folder prefix goes to the sample options, which are also handed m_folder; the destructor
    // deletes that folder.
    explicit SkillOfferBed(const std::string& folderPrefix) {
        eng::test::TestEngineOptions options = tamrel_test::SampleContentOptions(folderPrefix, m_folder);
        options.frameStep = 0.05f;
        // Sealing the replies and deciphering the recorded bodies use this same key, so the three
        // places must change together.
        options.settings.Set("/security/requestKey", tamrel_test::kTestRequestKey);
        // Both host names end in ".test/" because Requests cuts the path out after that text.
        options.settings.Set("/network/gameServerAddress", std::string("http://game.test/"));
        options.settings.Set("/network/analyticsAddress", std::string("http://ae.test/"));
        m_test = std::make_unique<eng::test::TestEngine>(std::move(options));
        (*m_test)->device().systemLanguage = "English";
        // The tables are static and may still hold rows from an earlier test, so they are emptied
        // before the load.
        QLDataManager::Clear();
        TamrelDataManager::Unload();
        EXPECT_TRUE(QLDataManager::LoadLocalData()) << "build the content target first";
        // The lambda holds this and reads shuffleEnvelope and replyFrames per request, so a test
        // can change the reply between two calls. A url without "game/shuffle" gets an empty
        // success.
        auto backend = std::make_unique<eng::test::FakeWebBackend>([this](const eng::WebRequest& request) {
            std::string envelope = R"({"code":0,"data":{}})";
            if (request.url().find("game/shuffle") != std::string::npos) envelope = shuffleEnvelope;
            return eng::test::FakeWebReply{
                eng::WebResult::Success, 200,
                tamrel_test::ProtocolTestServer::Seal(envelope, tamrel_test::kTestRequestKey), "", replyFrames};
        });
        // The raw pointer is taken before the move, since the engine owns the back end from then
        // on.
        m_backend = backend.get();
        (*m_test)->SetWebBackend(std::move(backend));
        RegisterGamePopupTemplates((*m_test)->resources());
        RegisterSkillPopupTemplates((*m_test)->resources());
        (*m_test)->RegisterScene("Battle", [](eng::Engine&) {});
        GameResourceManager::Instance()->InitAndRegister();
        game::InstallGameServices();
        (*m_test)->LoadSceneNow("Battle");
        // The scripted SDK has to be in place before Ads starts, and its own start-up is finished
        // by hand just after.
        eng::AdMediation::Install(sdk);
        Ads::Instance()->Init();
        sdk->FinishInitialize();
        WebNetworkGame::Instance()->Init("", 1500);
        WebNetworkAnalytic::Instance();
        model = PlayerGameInfo::Instance();
        model->Init(true);
        model->SetTitleLoaded(true);
        // These replace loaded settings, so they must come after LoadLocalData; tests can then
        // count on 10 and 20 whatever the content says.
        QLDataManager::m_GameSetting.m_arrShufflePayRubyCount = {10, 20};
        QLDataManager::m_GameSetting.m_strShuffleAdsPlacement = "stage_shuffle";
        QLDataManager::m_GameSetting.m_strDoubleSkillLevelUpPlacement = "double_level_up";
        eng::SceneObject* craft = (*m_test)->CreateObject("Player");
        player = craft->AddComponent<UnitPlayer>();
        m_test->Step();
    }
    // The engine is reset by hand because members die only after this body has run, which would be
    // after the tables were cleared and the folder deleted.
    ~SkillOfferBed() {
        WebNetworkServices::Clear();
        eng::AdMediation::Install(nullptr);
        m_test.reset();
        QLDataManager::Clear();
        TamrelDataManager::Unload();
        std::filesystem::remove_all(m_folder);
    }

    eng::test::TestEngine& test() { return *m_test; }

    // Logs in with the progress stage, the shuffle pair and the rubies.
    void Login(int32_t progressStageIndex, int32_t shuffleState, int32_t payCount, int64_t rubies) {
        // The model is initialised afresh, so a second Login in one test starts from a new player.
        model->Init(true);
        model->SetTitleLoaded(true);
        model->SetMyInfo(SerializerJson::ParseJson(
            R"({"user":{"loginId":"L1","level":2},"accessToken":"tok","items":[{"id":2,"idx":2,"itemType":3,"count":)" +
            std::to_string(rubies) + R"(}],"userGameStage":{"stageIdx":)" + std::to_string(progressStageIndex) +
            R"(,"shuffleState":)" + std::to_string(shuffleState) + R"(,"shufflePayCount":)" + std::to_string(payCount) +
            "}}"));
    }
    // Sends only the two shuffle fields through the update path, with no new login, unlike Login.
    void SetShuffleState(int32_t state, int32_t payCount) {
        model->UpdateGameInfo(SerializerJson::ParseJson(R"({"userGameStage":{"shuffleState":)" + std::to_string(state) +
                                                        R"(,"shufflePayCount":)" + std::to_string(payCount) + "}}"));
    }
    void MakeAdFree() {
        // The row index 1 matches indexMembership 1 in the reply below. The assignment replaces
        // the whole membership table, not just one row.
        auto row = std::make_shared<qlData::rtDataMembership>();
        row->Index = 1;
        row->m_eAbilityType_1 = CD::MembershipAbilityType::MAT_AdFree;
        row->m_nAbilityValue_1 = 1;
        QLDataManager::m_listMembership = {row};
        model->SetBMInfo(SerializerJson::ParseJson(
            R"({"arrMembership":[{"indexMembership":1,"membershipType":1,"rewardNextAt":"2099-01-01T00:00:00Z"}]})"));
    }

    // A test skill row (a marker kind, so owning it needs nothing else).
    const Row* AddRow(int32_t group, int32_t level, int32_t ftueOrder = 0) {
        // Group 91, level 2 gives row 9912. Levels must stay below 10, as group 90 at level 10
        // would get 9910, the number of group 91 at level 0.
        auto* row = QLDataManager::GetMethod()->AllocRow<Row>(TABLE::SkillPlayer, 9000 + 10 * group + level);
        row->m_strViewName = "$strKey_Skill_GoldRush";
        row->m_eSkillCategory = CD::SkillCategory::SC_Player;
        row->m_eSkillType = CD::SkillType::ST_StageGoldGain;
        row->m_nGroupId = group;
        row->m_nLevel = level;
        row->m_nFTUEOrder = ftueOrder;
        return row;
    }
    const Row* Find(int32_t group, int32_t level) { return QLDataManager::GetDataSkillPlayerLevel(group, level); }
    void Own(const Row* row, const SkillItemValue* value = nullptr) { player->GetSkillManager().AddSkill(row, value); }

    // A stage row of that number (its index is 9000 + number), and the run's record of it.
    const qlData::rtDataStage* Stage(int32_t number) {
        // The reference points at the map slot, which starts null, so the row is allocated on the
        // first call only. Stage 5 becomes row 9005 and later calls return the same pointer.
        const qlData::rtDataStage*& row = m_stages[number];
        if (!row) {
            auto* made = QLDataManager::GetMethod()->AllocRow<qlData::rtDataStage>(TABLE::ModeStage, 9000 + number);
            made->m_nStageNum = number;
            row = made;
        }
        return row;
    }
    // Each call gives the caller a new record, while records of the same stage share one row.
    std::unique_ptr<StageGamePlayInfo> Record(int32_t stageNumber) {
        auto info = std::make_unique<StageGamePlayInfo>();
        info->Init(player, Stage(stageNumber));
        return info;
    }

    // Every request the fake server saw, as (path, deciphered body).
    std::vector<std::pair<std::string, JsonValue>> Requests() const {
        std::vector<std::pair<std::string, JsonValue>> out;
        for (const auto& request : m_backend->Requests()) {
            // Only the "data" field is deciphered; a request without one leaves no entry in the
            // list.
            for (const auto& [name, value] : request->fields()) {
                if (name != "data") continue;
                std::string url = request->url();
                out.emplace_back(url.substr(url.find(".test/") + 6),
                                 JsonValue::parse(Security::AESDecrypt256(value, tamrel_test::kTestRequestKey)));
            }
        }
        return out;
    }
    std::vector<JsonValue> Bodies(const std::string& path) const {
        std::vector<JsonValue> out;
        // The path must match in full, whereas the fake server looks for its text anywhere in the
        // url.
        for (auto& [p, body] : Requests())
            if (p == path) out.push_back(body);
        return out;
    }

    // Plain JSON; it is sealed when a request is answered, so tests write it unencrypted.
    std::string shuffleEnvelope = R"({"code":0,"data":{"userGameStage":{"shuffleState":1,"shufflePayCount":0}}})";
    int replyFrames = 1;
    std::shared_ptr<eng::test::ScriptedAdMediation> sdk = std::make_shared<eng::test::ScriptedAdMediation>();
    PlayerGameInfo* model = nullptr;
    UnitPlayer* player = nullptr;

private:
    std::filesystem::path m_folder;
    std::unique_ptr<eng::test::TestEngine> m_test;
    // Not owned: it points into the back end held by the engine, so it is valid only while m_test
    // lives.
    eng::test::FakeWebBackend* m_backend = nullptr;
    std::map<int32_t, const qlData::rtDataStage*> m_stages;
};

}  // namespace skilltest
