// The trials and league popups as a player meets them: each opened over the
// battle background with the game's own templates and the sample content,
// drawn once its open clip (and, for the league result, its count-up) has
// ended, written as a picture with its widget list and checked by that list.

#include <gtest/gtest.h>

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/GamePopupTemplates.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataGameInfo.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Game/Background/BackgroundTemplates.h"
#include "Script/Game/Background/StageBackground.h"
#include "Script/Game/Info/ChampionLeagueGamePlayInfo.h"
#include "Script/Game/Level/Levelnfo.h"
#include "Script/Game/UI/ModePopupTemplates.h"
#include "Script/Game/UI/SkillPopupTemplates.h"
#include "Script/Game/UI/StagePopupTemplates.h"
#include "Script/Game/UI/UIGameChampionLeagueCondition.h"
#include "Script/Game/UI/UIGameChampionLeagueConditionItem.h"
#include "Script/Game/UI/UIGameChampionLeagueResult.h"
#include "Script/Game/UI/UIGameChampionLeagueStartSkill.h"
#include "Script/Game/UI/UIGameChampionLeagueStartSkillItem.h"
#include "Script/Game/UI/UIGameTrialsMainStageCondition.h"
#include "Script/Game/UI/UIGameTrialsMainStageResult.h"
#include "Script/GameServices.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Resource/GameResourceManager.h"
#include "framework/core/SerializerJson.h"
#include "framework/ui/UICountAnimation.h"
#include "tests/pictures/PopupPictureCheck.h"

namespace {

namespace CD = tamrelData::CommDefine;
using tamrelData::rtDataEnum::TABLE;

// Runs the league and trials popups inside a simulated battle scene. The constructor loads the
// local tables, registers the popup templates, builds a player from JSON and puts the background
// of league row 201 behind everything. A test then opens a popup through the shared manager, fills
// it with SetInfo, steps simulated time until its animations have run, and checks its state or
// writes a picture. Setup order matters: tables and templates must be in place before the player,
// background and popups that draw on them. LeagueStartSkillRules reuses this scene and adds
// callbacks that record what the popup reports back.
class ModePopupPictures : public ::testing::Test {
protected:
    ModePopupPictures() {
        bed.engine().device().systemLanguage = "English";
        // The tables are reached through static managers shared by the whole process, so whatever
        // an earlier test left there is dropped before loading.
        QLDataManager::Clear();
        TamrelDataManager::Unload();
        loaded = QLDataManager::LoadLocalData();
        // Templates go into this bed's own resource store, and gtest builds a new fixture for each
        // test, so they have to be registered again every time.
        eng::Resources& store = bed.engine().resources();
        RegisterStageBackgroundTemplates(store);
        RegisterGamePopupTemplates(store);
        RegisterSkillPopupTemplates(store);
        RegisterStagePopupTemplates(store);
        RegisterModePopupTemplates(store);
        GameResourceManager::Instance()->InitAndRegister();
        game::InstallGameServices();
        player = PlayerGameInfo::Instance();
        player->Init(true);
        player->SetTitleLoaded(true);
        // The adjacent raw strings join into one JSON document, so the commas at the end of each
        // piece are part of the data.
        player->SetMyInfo(SerializerJson::ParseJson(
            R"({"user":{"loginId":"L1","level":2},"accessToken":"tok","userGameStage":{"stageIdx":1,"rebirthState":0},)"
            R"("userChampionLeague":{"shuffleState":0,"shufflePayCount":0},)"
            R"("items":[{"id":2,"idx":2,"itemType":3,"count":120}]})"));
        player->SetChampionLeagueInfo(SerializerJson::ParseJson(R"({"gameChampionLeague":{"stageIdx":201}})"));
        // The cast gives null both for a missing row and for a row of another type.
        league = dynamic_cast<const qlData::rtDataMode*>(
            QLDataManager::GetMethod()->GetData(TABLE::ModeStageChampionLeague, 201));
        // The camera is assigned before the first step, so the new component already has it when
        // its first frame runs.
        auto* background = bed.engine().CreateObject("StageBackground")->AddComponent<StageBackground>();
        background->m_camera = bed.cameraControl().GetCamera();
        bed.Step();
        // A null league row stops the expression before SetInfoForInGame and leaves the flag
        // false, so the picture tests end at their first assertion instead of crashing.
        backgroundShown = league && background->SetInfoForInGame(&bed.cameraControl(), league, false);
        bed.StepSeconds(1.0f);
    }
    // The body runs before the members are destroyed, so the tables are dropped while the engine
    // in `bed` still exists.
    ~ModePopupPictures() override {
        QLDataManager::Clear();
        TamrelDataManager::Unload();
    }
    template <class P>
    P* Open(GAME_UI_ID id) {
        // Null means either that nothing opened or that the opened popup is not a P; callers
        // assert on the result before using it.
        return dynamic_cast<P*>(GamePopupManager::Instance()->OpenPopup(PopupId(id)));
    }

    // Declared first, so it is built before the other members and destroyed after them, including
    // those of derived fixtures.
    battletest::BattleTestBed bed{battletest::BattleTestBedOptions{450, 800}};
    // Setup results are kept as flags because gtest's ASSERT macros cannot be used in a
    // constructor; each test asserts the ones it depends on.
    bool loaded = false, backgroundShown = false;
    PlayerGameInfo* player = nullptr;
    const qlData::rtDataMode* league = nullptr;
};

TEST_F(ModePopupPictures, TrialsCondition) {
    ASSERT_TRUE(loaded && backgroundShown);
    const auto* trial = dynamic_cast<const qlData::rtDataTrialsMainStage*>(
        QLDataManager::GetMethod()->GetData(TABLE::TrialsMainStage, 2));
    ASSERT_TRUE(trial);
    auto* popup = Open<UIGameTrialsMainStageCondition>(GAME_UI_ID::UI_GAME_TRIALS_MAIN_STAGE_CONDITION);
    ASSERT_TRUE(popup);
    popup->SetInfo(trial);
    bed.StepSeconds(0.5f);
    // The expected number comes from the row's own skill list, so the check follows the table when
    // its content changes.
    ASSERT_EQ(popup->GetShownLines().size(), trial->linkSkill.ToList().size());
    popuppicture::Picture(bed, "trials_119.png", popup);
}

TEST_F(ModePopupPictures, TrialsResult) {
    ASSERT_TRUE(loaded && backgroundShown);
    auto* popup = Open<UIGameTrialsMainStageResult>(GAME_UI_ID::UI_GAME_TRIALS_MAIN_STAGE_RESULT);
    ASSERT_TRUE(popup);
    popup->SetInfo(2, 3, CD::GameResultType::GRT_Fail);
    bed.StepSeconds(0.5f);
    EXPECT_FALSE(popup->m_objSuccess->activeSelf());
    popuppicture::Picture(bed, "trials_121.png", popup);
}

TEST_F(ModePopupPictures, LeagueCondition) {
    ASSERT_TRUE(loaded && backgroundShown);
    auto* popup = Open<UIGameChampionLeagueCondition>(GAME_UI_ID::UI_GAME_CHAMPION_LEAGUE_CONDITION);
    ASSERT_TRUE(popup);
    popup->SetInfo();
    bed.StepSeconds(0.5f);
    // A fatal check comes first because the next two lines dereference both pointers.
    ASSERT_TRUE(popup->GetLine(0) && popup->GetLine(1));
    EXPECT_TRUE(popup->GetLine(0)->sceneObject()->activeSelf());
    EXPECT_TRUE(popup->GetLine(1)->sceneObject()->activeSelf());
    popuppicture::Picture(bed, "league_122.png", popup);
}

TEST_F(ModePopupPictures, LeagueStartSkill) {
    ASSERT_TRUE(loaded && backgroundShown);
    std::vector<const qlData::rtDataSkillPlayer*> usable;
    const tamrelData::rtDataRowMap* rows = QLDataManager::GetMethod()->GetTable(TABLE::ChampionLeagueSkillPlayer);
    ASSERT_TRUE(rows);
    for (const auto& entry : *rows)
        if (const auto* text = dynamic_cast<const qlData::rtDataChampionLeagueSkillPlayer*>(entry.second))
            if (text->linkSkillPlayer.GetData()) usable.push_back(text->linkSkillPlayer.GetData());
    // The popup is given the addresses of `record` and `usable`, so both are locals of the test
    // body and outlive every frame stepped below.
    ChampionLeagueGamePlayInfo record;
    record.Init(nullptr, league);
    auto* popup = Open<UIGameChampionLeagueStartSkill>(GAME_UI_ID::UI_GAME_CHAMPION_LEAGUE_START_SKILL);
    ASSERT_TRUE(popup);
    popup->SetEvent([](UIGameChampionLeagueStartSkill*, const auto&) {}, [] {});
    popup->SetInfo(CD::GameModeType::GM_ChampionLeague, 1, nullptr, &record, &usable, 3);
    bed.StepSeconds(2.0f);  // the open clip and the six cards, 0.2 s apart
    // One card is selected so that the picture shows the selected look beside the unselected one;
    // the extra step lets a frame pass before drawing.
    popup->GetCard(0)->OnClickSelect();
    bed.Step();
    popuppicture::Picture(bed, "league_123.png", popup);
}

TEST_F(ModePopupPictures, LeagueResult) {
    ASSERT_TRUE(loaded && backgroundShown);
    GDChampionLeagueResultInfo info;
    info.Decode(SerializerJson::ParseJson(
        R"({"monsterBossDamagePoint":125000,"monsterKillPointNormal":9000,"monsterKillPointElite":300000,)"
        R"("survivedTimePoint":3600})"));
    auto* popup = Open<UIGameChampionLeagueResult>(GAME_UI_ID::UI_GAME_CHAMPION_LEAGUE_RESULT);
    ASSERT_TRUE(popup);
    popup->SetInfo(info);
    // Four parts at 0.3 + 0.5 s take 3.2 s, which leaves 0.8 s for the open clip and the confirm
    // button.
    bed.StepSeconds(4.0f);  // four parts of 0.3 s clips and 0.5 s counts, then the confirm button
    EXPECT_TRUE(popup->m_objEnter->activeSelf());
    popuppicture::Picture(bed, "league_126.png", popup);
}

}  // namespace

namespace {

// The league's start-skill popup's rules, on the popup the template builds.
class LeagueStartSkillRules : public ModePopupPictures {
protected:
    // Returns at most `most` linked rows in table order, and fewer when the table runs out. The
    // pointers refer to table data, so they are valid only until the tables are cleared.
    std::vector<const qlData::rtDataSkillPlayer*> LeagueRows(size_t most) {
        std::vector<const qlData::rtDataSkillPlayer*> rows;
        for (const auto& entry : *QLDataManager::GetMethod()->GetTable(TABLE::ChampionLeagueSkillPlayer))
            if (const auto* text = dynamic_cast<const qlData::rtDataChampionLeagueSkillPlayer*>(entry.second))
                if (rows.size() < most && text->linkSkillPlayer.GetData())
                    rows.push_back(text->linkSkillPlayer.GetData());
        return rows;
    }
    // The popup receives the address of `usable`, so callers keep the vector in a named local for
    // as long as the popup is used. Returns null when the popup did not open; otherwise two
    // seconds have passed and the cards are dealt.
    UIGameChampionLeagueStartSkill* Open123(const std::vector<const qlData::rtDataSkillPlayer*>& usable,
                                            int32_t count) {
        record.Init(nullptr, league);
        auto* popup = Open<UIGameChampionLeagueStartSkill>(GAME_UI_ID::UI_GAME_CHAMPION_LEAGUE_START_SKILL);
        if (!popup) return nullptr;
        // `chosen` stays empty until a confirm is accepted, which lets a test tell a refused click
        // from an accepted one.
        popup->SetEvent([this](UIGameChampionLeagueStartSkill*, const auto& rows) { chosen = rows; },
                        [this] { closed = true; });
        popup->SetInfo(CD::GameModeType::GM_ChampionLeague, 1, nullptr, &record, &usable, count);
        bed.StepSeconds(2.0f);
        return popup;
    }
    // Reads and consumes the toast: it is closed after the look, so the next call reports only a
    // toast raised since then.
    bool Toast() {
        const bool shown = GamePopupManager::Instance()->IsOpenedPopup(PopupId(GAME_UI_ID::UI_TOAST_MESSAGE));
        GamePopupManager::Instance()->ClosePopup(PopupId(GAME_UI_ID::UI_TOAST_MESSAGE));
        bed.StepSeconds(0.5f);
        return shown;
    }
    // A member rather than a local of Open123, because the popup keeps being used with its address
    // after that function returns.
    ChampionLeagueGamePlayInfo record;
    std::vector<const qlData::rtDataSkillPlayer*> chosen;
    bool closed = false;
};

TEST_F(LeagueStartSkillRules, SelectUpToTheTotalConfirmOnlyWithAllAndReDealOnlyTheOthers) {
    ASSERT_TRUE(loaded);
    const auto usable = LeagueRows(8);
    UIGameChampionLeagueStartSkill* popup = Open123(usable, 3);
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->GetTotalSelectableCount(), 3);
    for (size_t i = 0; i < 3; ++i) popup->GetCard(i)->OnClickSelect();
    EXPECT_EQ(popup->GetSelectCount(), 3);
    EXPECT_EQ(popup->m_textSelectSkillCount->text(), "3/3 selected");
    // Cards 0 to 2 already fill the total of 3, so this click must raise a toast and leave card 3
    // unselected.
    popup->GetCard(3)->OnClickSelect();  // past the total
    EXPECT_TRUE(Toast());
    EXPECT_FALSE(popup->GetCard(3)->IsSelected());
    popup->GetCard(2)->OnClickSelect();  // deselecting always succeeds
    EXPECT_EQ(popup->GetSelectCount(), 2);
    // With 2 of 3 selected the confirm is refused: a toast appears, no rows are reported and the
    // popup stays open.
    popup->OnClickSelect();  // too few
    EXPECT_TRUE(Toast());
    EXPECT_TRUE(chosen.empty());
    EXPECT_FALSE(popup->IsClosing());

    // A re-deal draws only for the four cards not selected, never from a selected card's group.
    const auto* kept0 = popup->GetCard(0)->GetDataPlayerSkill();
    const auto* kept1 = popup->GetCard(1)->GetDataPlayerSkill();
    ASSERT_TRUE(popup->MakeSkillLevelUpList());
    // Six cards less the two still selected leaves four to draw.
    EXPECT_EQ(popup->GetUsableSkillLevel().size(), 4u);
    // Groups are compared rather than rows, since two different rows can belong to one group.
    for (const auto* row : popup->GetUsableSkillLevel()) {
        EXPECT_NE(row->m_nGroupId, kept0->m_nGroupId);
        EXPECT_NE(row->m_nGroupId, kept1->m_nGroupId);
    }
    EXPECT_EQ(popup->GetCard(0)->GetDataPlayerSkill(), kept0) << "the cards stay until the re-deal shows";

    // After the last ruby price: no ruby button, the select button in the middle.
    popup->UpdateShuffleRubyButton(
        static_cast<int32_t>(QLDataManager::m_GameSetting.m_arrShufflePayRubyCountForChampionLeague.size()));
    // The index passed equals the size of the price list, one past its last entry: with prices at
    // 0 to 2 it would be 3. Both the active and the disabled ruby button must then be hidden.
    EXPECT_FALSE(popup->m_objShuffleRuby->activeSelf());
    EXPECT_FALSE(popup->m_objShuffleRubyDisable->activeSelf());
    EXPECT_EQ(popup->m_tranButtonSelect->localPosition().x, 0);

    // Card 4 brings the selection back to three, cards 0, 1 and 4, so the confirm is now accepted.
    popup->GetCard(4)->OnClickSelect();
    popup->OnClickSelect();
    EXPECT_EQ(chosen,
              (std::vector<const qlData::rtDataSkillPlayer*>{kept0, kept1, popup->GetCard(4)->GetDataPlayerSkill()}))
        << "in card order";
    // The rows arrive during the click itself, while the close callback is given a second of
    // frames to run.
    bed.StepSeconds(1.0f);
    EXPECT_TRUE(closed);
}

TEST_F(LeagueStartSkillRules, FewerOfferableGroupsThanTheSettingStillConfirm) {
    ASSERT_TRUE(loaded);
    const auto usable = LeagueRows(2);
    UIGameChampionLeagueStartSkill* popup = Open123(usable, 3);
    ASSERT_TRUE(popup);
    const auto dealt = static_cast<int32_t>(popup->GetUsableSkillLevel().size());
    // At least one card is required, or the selection loop below would do nothing and prove
    // nothing.
    ASSERT_GT(dealt, 0);
    ASSERT_LE(dealt, 2);
    // Were the total to stay at 3 with at most two cards dealt, the selection could never be
    // completed and the confirm would always be refused.
    EXPECT_EQ(popup->GetTotalSelectableCount(), dealt) << "never more than the cards dealt";
    for (int32_t i = 0; i < dealt; ++i) popup->GetCard(static_cast<size_t>(i))->OnClickSelect();
    popup->OnClickSelect();
    EXPECT_EQ(static_cast<int32_t>(chosen.size()), dealt);
    bed.StepSeconds(1.0f);
    EXPECT_TRUE(closed);
}

TEST_F(ModePopupPictures, LeagueResultCountsThePartsInOrderAndAZeroPartWaits) {
    ASSERT_TRUE(loaded);
    GDChampionLeagueResultInfo info;
    info.Decode(SerializerJson::ParseJson(
        R"({"monsterBossDamagePoint":0,"monsterKillPointNormal":9000,"monsterKillPointElite":0,"survivedTimePoint":3600})"));
    auto* popup = Open<UIGameChampionLeagueResult>(GAME_UI_ID::UI_GAME_CHAMPION_LEAGUE_RESULT);
    ASSERT_TRUE(popup);
    popup->SetInfo(info);
    EXPECT_FALSE(popup->m_objEnter->activeSelf());
    // The open clip, the damage part's clip and its 0.2 s wait, then the destroyed part counts.
    bed.StepSeconds(1.1f);
    // At 1.1 s the zero damage part has used 0.3 s of clip and 0.2 s of wait, and the destroyed
    // part's 0.3 s clip has ended, so only that second counter is moving.
    EXPECT_EQ(popup->m_UICountDamageDealt->GetCurCount(), 0);
    EXPECT_GT(popup->m_UICountDestroyedEnemies->GetCurCount(), 0);
    EXPECT_EQ(popup->m_UICountSurvivedTime->GetCurCount(), 0);
    // Now at 2.7 s: the survived-time count has finished, but the total is still to come, so the
    // confirm button must stay hidden.
    bed.StepSeconds(1.6f);
    EXPECT_EQ(popup->m_UICountSurvivedTime->GetCurCount(), 3600);
    EXPECT_FALSE(popup->m_objEnter->activeSelf());
    bed.StepSeconds(1.5f);
    // At 4.2 s the total has counted up to 0 + 9000 + 0 + 3600 = 12600, and only then may the
    // confirm button show.
    EXPECT_EQ(popup->m_UICountTotalScore->GetCurCount(), 12600);
    EXPECT_TRUE(popup->m_objEnter->activeSelf());
}

}  // namespace
