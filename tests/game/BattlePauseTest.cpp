// The pause popups over the battle canvas and the surrender the stage and
// trials roots send from them (against a fake game server on the bed's
// engine): the skill rows, the rewards, the sound toggle, one request per
// tap while it runs, a failure that leaves the popup usable.

#include <gtest/gtest.h>

#include <memory>

#include "BattleHudTestSupport.h"
#include "Script/Common/GamePopupManager.h"
#include "Script/Common/Option.h"
#include "Script/Common/UIResultListItem.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Data/rtDataSkill.h"
#include "Script/Game/Info/StageGamePlayInfo.h"
#include "Script/Game/Info/TrialsMainGamePlayInfo.h"
#include "Script/Game/Skill/Skill.h"
#include "Script/Game/UI/UIGamePause.h"
#include "Script/Game/UI/UISkillIconItem.h"
#include "WebNetworkTestSupport.h"
#include "platform/UIRect.h"

namespace {

using tamrelData::CommDefine::SkillCategory;
using tamrelData::rtDataEnum::TABLE;

// The battle canvas with the built content loaded in English, a stage run on
// the first stage, and the game server client on a fake backend that answers
// every request with `code` after a frame.
class PauseBed {
public:
    // The lambdas below capture this, so the bed has to stay where it was built. If the content
    // does not load, the constructor returns early with mode, craft and backend still null, which
    // is why the tests assert on mode before they touch anything else.
    explicit PauseBed(const char* canvas = "UI_GameStage") : b(Load(canvas)) {
        // Set before the tables load and the canvas is localized, because the tests compare
        // English label texts such as "Zone 2/5".
        b.bed.engine().device().systemLanguage = "English";
        if (!QLDataManager::LoadLocalData()) return;
        b.ui->SetLocalize();
        craft = b.bed.engine().CreateObject("Craft")->AddComponent<hudtest::HudCraft>();
        mode = dynamic_cast<const qlData::rtDataMode*>(QLDataManager::GetMethod()->GetData(TABLE::ModeStage, 1));
        record.Init(craft, mode);
        b.ui->SetInfo(&record, b.bed.cameraControl().GetCamera());
        b.ui->SetUnitPlayer(craft);
        // Both callbacks just record. pauses keeps order and repeats, so a test can tell one pause
        // call from two.
        b.ui->SetEvent([this](bool paused) { pauses.push_back(paused); }, [this] { ++lobbies; });

        eng::Engine& e = b.bed.engine();
        e.settings().Set("/security/requestKey", tamrel_test::kTestRequestKey);
        e.settings().Set("/network/gameServerAddress", "http://game.test/");
        // The handler reads code when a request is answered, not when the bed is built, so a test
        // can change the outcome between two taps.
        auto fake = std::make_unique<eng::test::FakeWebBackend>([this](const eng::WebRequest&) {
            std::string body = tamrel_test::ProtocolTestServer::Seal(
                R"({"code":)" + std::to_string(code) + R"(,"data":{}})", tamrel_test::kTestRequestKey);
            // The transport reports success with status 200 whatever code is. A failure in these
            // tests is therefore the game server refusing, not a broken connection.
            return eng::test::FakeWebReply{eng::WebResult::Success, 200, body, "", 1};
        });
        // The raw pointer is taken before the move hands ownership to the engine; afterwards it
        // serves to inspect the recorded requests.
        backend = fake.get();
        e.SetWebBackend(std::move(fake));
        WebNetworkServices::SetPlayerInfo(std::make_shared<nettest::RecordingPlayerInfo>());
        WebNetworkServices::SetPopup(popup);
        WebNetworkServices::SetStatusInfo(std::make_shared<nettest::FixedStatus>());
        WebNetworkGame::Instance()->Init("", 1500);
        b.bed.Step();
    }
    // The services and both data managers are process-wide, so they are emptied for the next test.
    // This body runs before the members are destroyed, so the engine still exists while they let
    // go.
    ~PauseBed() {
        WebNetworkServices::Clear();
        TamrelDataManager::Unload();
        QLDataManager::Clear();
    }

    // The deciphered body of the n-th request.
    JsonValue Body(size_t n) const {
        // Looks for the form field named "data", whose value is the encrypted JSON. A request
        // without that field gives an empty JsonValue, and an n past the last request throws from
        // at().
        for (const auto& [name, value] : backend->Requests().at(n)->fields())
            if (name == "data") return JsonValue::parse(Security::AESDecrypt256(value, tamrel_test::kTestRequestKey));
        return {};
    }
    size_t Requests() const { return backend->Requests().size(); }
    template <class T>
    T* Open(int id) {
        // Null when the popup found is not a T, so callers assert on the result before using it.
        return dynamic_cast<T*>(GamePopupManager::Instance()->GetPopup(id));
    }

    hudtest::BattleUiBed b;
    hudtest::HudCraft* craft = nullptr;
    const qlData::rtDataMode* mode = nullptr;
    StageGamePlayInfo record;
    std::vector<bool> pauses;
    int lobbies = 0;
    // The tests use 0 for an accepted request and 8 for a refused one.
    int code = 0;
    eng::test::FakeWebBackend* backend = nullptr;
    std::shared_ptr<nettest::RecordingPopup> popup = std::make_shared<nettest::RecordingPopup>();

private:
    // Returns its argument unchanged. It is called from b's initializer so that tables left by an
    // earlier test are dropped before the bed and its canvas are built, which the constructor body
    // would be too late for.
    static const char* Load(const char* canvas) {
        TamrelDataManager::Unload();
        QLDataManager::Clear();
        return canvas;
    }
};

// Player-skill rows of the given levels, plus one ultimate row, which the popup leaves out.
struct SkillRows {
    // Levels follow the position: players = 7 gives levels 1 to 7, so the last player icon must
    // read "Lv.7". The ultimate row comes after them, making eight entries in the list.
    explicit SkillRows(int players) {
        for (int i = 0; i < players; ++i) {
            auto row = std::make_unique<qlData::rtDataSkillPlayer>(TABLE::SkillPlayer, 90000 + i);
            row->m_eSkillCategory = SkillCategory::SC_Player;
            row->m_nLevel = i + 1;
            rows.push_back(std::move(row));
        }
        auto ultimate = std::make_unique<qlData::rtDataSkillUltimate>(TABLE::SkillUltimate, 91000);
        ultimate->m_eSkillCategory = SkillCategory::SC_Ultimate;
        rows.push_back(std::move(ultimate));
        // A Skill is given a plain pointer to its row. The rows are held by unique_ptr, so their
        // addresses survive growth of the vector, and rows is declared before list, so the skills
        // are destroyed first.
        for (const auto& row : rows) list.push_back(std::make_shared<Skill>(nullptr, row.get()));
    }
    std::vector<std::unique_ptr<qlData::rtDataSkill>> rows;
    UIGamePause::SkillList list;
};

TEST(BattlePause, SevenSkillsMakeRowsOfSixAndOneAndRewardsListGoldThenBonusItems) {
    PauseBed p;
    ASSERT_NE(p.mode, nullptr) << "build the content target first";
    p.b.ui->OnChangeZone(2, 5);
    // Plain and bonus gold share one reward slot: 30 + 20 must show as 50 below.
    p.record.AddGoldCount(30);
    p.record.AddBonusGoldCount(20);
    p.record.AddBonusItem(1, 5);

    p.b.ui->OnClickPause();
    auto* pause = p.Open<UIGameStagePause>(PopupId(GAME_UI_ID::UI_GAME_PAUSE));
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(pause->IsOpened());
    EXPECT_EQ(p.pauses, (std::vector<bool>{true}));
    EXPECT_EQ(pause->m_textZoneCount->text(), "Zone 2/5");
    EXPECT_EQ(pause->m_textStageNum->text(), "Stage " + std::to_string(p.mode->m_nStageNum));

    SkillRows skills(7);
    // Refills the popup while it is open, now with eight entries of which seven may show.
    pause->SetInfo(static_cast<UIStageGameManager*>(p.b.ui)->GetStageGamePlayInfo(), skills.list);
    size_t shown = 0;
    // Counts active icons rather than the list's size, since the list may also hold hidden ones.
    for (const auto& icon : pause->m_listUISkillIconItem)
        if (icon->sceneObject()->activeSelf()) ++shown;
    EXPECT_EQ(shown, 7u);
    const eng::Vector2 first = pause->m_rectTranSkillPosition;
    // Six icons fit a row, 104 apart. Index 5 ends the first row at 5 * 104 = 520 to the right;
    // index 6 wraps back to the first x, 105 lower.
    const struct {
        size_t n;
        eng::Vector2 at;
    } places[] = {{0, first}, {5, {first.x + 5 * 104, first.y}}, {6, {first.x, first.y - 105}}};
    for (const auto& place : places) {
        const eng::Vector2 at =
            eng::UIRect::Of(pause->m_listUISkillIconItem[place.n]->sceneObject())->anchoredPosition();
        EXPECT_FLOAT_EQ(at.x, place.at.x) << place.n;
        EXPECT_FLOAT_EQ(at.y, place.at.y) << place.n;
    }
    EXPECT_EQ(pause->m_listUISkillIconItem[6]->m_textLevel->text(), "Lv.7");

    ASSERT_GE(pause->m_listUIRewardItem.size(), 2u);
    const auto* gold = QLDataManager::GetDataItemCurrency(tamrelData::CommDefine::CurrencyType::CT_Gold);
    EXPECT_EQ(pause->m_listUIRewardItem[0]->GetDataItem(), gold);
    EXPECT_EQ(pause->m_listUIRewardItem[0]->GetItemCount(), 50);
    EXPECT_EQ(pause->m_listUIRewardItem[1]->GetDataItem()->Index, 1);
    EXPECT_EQ(pause->m_listUIRewardItem[1]->GetItemCount(), 5);

    // Resume: unpaused and closed (filling it again paused again).
    pause->OnClickResume();
    EXPECT_EQ(p.pauses, (std::vector<bool>{true, true, false}));
    // Closing may take some frames, so the popup gets 30 before the check.
    p.b.bed.Step(30);
    EXPECT_FALSE(pause->IsOpened());
}

TEST(BattlePause, ARunWithoutGoldOrItemsShowsNoRewardAndTheSoundToggleRoundTrips) {
    PauseBed p;
    ASSERT_NE(p.mode, nullptr) << "build the content target first";
    // The volumes are static and outlive a test, so they get a known value before the popup reads
    // them, and are put back to 1 at the end.
    Option::AudioBGMVolume(1);
    Option::AudioEffectVolume(1);
    p.b.ui->OnClickPause();
    auto* pause = p.Open<UIGameStagePause>(PopupId(GAME_UI_ID::UI_GAME_PAUSE));
    ASSERT_NE(pause, nullptr);
    for (const auto& slot : pause->m_listUIRewardItem) EXPECT_FALSE(slot->sceneObject()->activeSelf());
    EXPECT_TRUE(pause->m_btnMusic->IsActive());

    pause->OnClickMusicButton();
    EXPECT_FALSE(pause->m_btnMusic->IsActive());
    EXPECT_EQ(Option::AudioBGMVolume(), 0);
    EXPECT_EQ(Option::AudioEffectVolume(), 0);
    pause->OnClickMusicButton();
    EXPECT_TRUE(pause->m_btnMusic->IsActive());
    EXPECT_EQ(Option::AudioBGMVolume(), 1);
    EXPECT_EQ(Option::AudioEffectVolume(), 1);
    // Read from the preferences as well, which shows that the toggle stores the volumes and does
    // not just change them in memory.
    EXPECT_EQ(eng::Prefs().GetFloat(Option::OPTION_AUDIO_BGM_KEY), 1);
    EXPECT_EQ(eng::Prefs().GetFloat(Option::OPTION_AUDIO_SFX_KEY), 1);
    // Reopened with both volumes at 0 the button shows off.
    Option::AudioBGMVolume(0);
    Option::AudioEffectVolume(0);
    pause->SetInfo(static_cast<UIStageGameManager*>(p.b.ui)->GetStageGamePlayInfo(), {});
    EXPECT_FALSE(pause->m_btnMusic->IsActive());
    Option::AudioBGMVolume(1);
    Option::AudioEffectVolume(1);
}

TEST(BattlePause, GoingToTheLobbySurrendersOnceAndLeavesOnlyWhenTheServerAccepts) {
    PauseBed p;
    ASSERT_NE(p.mode, nullptr) << "build the content target first";
    p.record.AddGetExp(40);
    // The fraction is deliberate: the surrender must carry 512, where rounding would give 513.
    p.craft->hp = 512.8;
    // The canvas and the record are told of the zone in separate calls; the request body must then
    // carry zone 3.
    p.b.ui->OnChangeZone(3, 5);
    p.record.OnChangeZone(3);
    p.b.ui->OnClickPause();
    auto* pause = p.Open<UIGameStagePause>(PopupId(GAME_UI_ID::UI_GAME_PAUSE));
    ASSERT_NE(pause, nullptr);

    // A failure: the loading popup closes, the pause popup stays usable, nothing is left.
    p.code = 8;
    // Two taps with no frame between them: the first starts the request, and the second arrives
    // while it runs and must send nothing.
    pause->OnClickGoToLobby();
    pause->OnClickGoToLobby();
    // Checked before stepping, because the reply comes a frame later and closes the loading popup.
    EXPECT_TRUE(GamePopupManager::IsOpenedLoading());
    p.b.bed.Step(5);
    EXPECT_EQ(p.Requests(), 1u);
    EXPECT_FALSE(GamePopupManager::IsOpenedLoading());
    EXPECT_TRUE(pause->IsOpened());
    EXPECT_EQ(p.lobbies, 0);

    // A second tap sends again; the accepted surrender leaves for the lobby once.
    p.code = 0;
    pause->OnClickGoToLobby();
    pause->OnClickGoToLobby();
    p.b.bed.Step(5);
    // Fatal on a mismatch, since the lines below index the second request.
    ASSERT_EQ(p.Requests(), 2u);
    EXPECT_EQ(p.lobbies, 1);
    EXPECT_FALSE(GamePopupManager::IsOpenedLoading());
    EXPECT_NE(p.backend->Requests()[1]->url().find("game/stage/surrender"), std::string::npos);
    // Index 1 is the accepted request; index 0 is the refused one.
    const JsonValue body = p.Body(1);
    EXPECT_EQ(body["stageNum"], p.mode->m_nStageNum);
    EXPECT_EQ(body["zoneNum"], 3);
    EXPECT_EQ(body["gameResult"], 3);
    EXPECT_EQ(body["inGameExp"], 40);
    EXPECT_EQ(body["earnedInGameExp"], 0);
    EXPECT_EQ(body["remainHp"], 512);
}

}  // namespace
