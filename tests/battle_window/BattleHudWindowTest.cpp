// The battle HUD as a player sees it: the sample stage's first zone played
// with the stage canvas over it, drawn by the off-screen renderer at frame
// 300 (hud.png beside hud.widgets.txt), then the pause popup over everything
// (pause.png). The widget lists are checked: the top bar, the craft gauges, a
// caution icon and damage numbers inside the screen above the battle, and
// the popup above all of it with its skill icons, buttons and no raw text key.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "../game/BattleHudTestSupport.h"
#include "Script/Common/GamePopupManager.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Data/rtDataSkill.h"
#include "Script/Data/rtDataUnit.h"
#include "Script/Game/Background/BackgroundTemplates.h"
#include "Script/Game/Background/StageBackground.h"
#include "Script/Game/Bullet/BulletManager.h"
#include "Script/Game/Info/StageGamePlayInfo.h"
#include "Script/Game/Level/Levelnfo.h"
#include "Script/Game/Skill/Skill.h"
#include "Script/Game/UI/UIGamePause.h"
#include "Script/Game/Unit/UnitManager.h"
#include "platform/WidgetList.h"
#include "platform/sdl/FontSet.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "tests/support/SampleBattle.h"

namespace {

using tamrelData::CommDefine::GameModeType;
using tamrelData::rtDataEnum::TABLE;

// Puts the test's per-frame work inside the engine's own update, so the battle advances with each
// step of the bed. Clearing EventFrame stops it.
class FrameRoot : public eng::Component {
public:
    std::function<void()> EventFrame;
    void Update() override {
        if (EventFrame) EventFrame();
    }
};

// A player with no items and default upgrades. The two pointers refer to its own members, so the
// model has to outlive the units that were given it.
struct EmptyPlayerModel : IUnitPlayerModel {
    AbilityInfo upgrade;
    SkillItemValueMap skills;
    UnitInfoPlayer::ItemList GetEquipedItems() const override { return {}; }
    const AbilityInfo* GetUpgradeAbilityInfo() const override { return &upgrade; }
    const SkillItemValueMap* GetUpgradeSkillItemValue() const override { return &skills; }
};

struct WidgetLine {
    std::string kind, path, text;
    float x = 0, y = 0, w = 0, h = 0;
};

// Each line holds kind, path, rectangle and text, separated by tabs, with the rectangle as four
// numbers separated by blanks. Fields missing at the end of a line stay empty or zero, and a file
// that cannot be opened gives an empty list, which the searches below then report as not found.
std::vector<WidgetLine> ReadWidgets(const std::filesystem::path& file) {
    std::vector<WidgetLine> lines;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        std::stringstream fields(line);
        WidgetLine w;
        std::string rect;
        std::getline(fields, w.kind, '\t');
        std::getline(fields, w.path, '\t');
        std::getline(fields, rect, '\t');
        std::getline(fields, w.text, '\t');
        std::stringstream(rect) >> w.x >> w.y >> w.w >> w.h;
        lines.push_back(w);
    }
    return lines;
}

// The first line whose path holds the fragment (and whose text does, when given), or -1.
int Find(const std::vector<WidgetLine>& lines, const std::string& path, const std::string& text = "") {
    // An empty text is found in every string, so leaving it out searches by path alone. The
    // returned index also serves as depth: a later line is drawn over an earlier one.
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].path.find(path) != std::string::npos && lines[i].text.find(text) != std::string::npos)
            return static_cast<int>(i);
    return -1;
}

// The half unit of slack on the right and bottom allows for rounding in widgets that end exactly
// at the edge.
bool Inside(const WidgetLine& w, float width, float height) {
    return w.x >= 0 && w.y >= 0 && w.x + w.w <= width + 0.5f && w.y + w.h <= height + 0.5f;
}

TEST(BattleHudWindow, TheHudDrawsOverTheBattleAndThePausePopupOverEverything) {
    // The data tables are static and shared by the whole process, so anything an earlier test
    // loaded is dropped before the engine and the sample data are set up.
    TamrelDataManager::Unload();
    QLDataManager::Clear();
    hudtest::BattleUiBed ui;
    eng::Engine& e = ui.bed.engine();
    e.device().systemLanguage = "English";
    ASSERT_TRUE(QLDataManager::LoadLocalData()) << "build the content target first";
    ui.ui->SetLocalize();
    samplebattle::RegisterSampleBattleTemplates(e.resources());
    RegisterStageBackgroundTemplates(e.resources());
    GameResourceManager::Instance()->InitAndRegister();

    const auto* mode =
        dynamic_cast<const qlData::rtDataMode*>(QLDataManager::GetMethod()->GetData(TABLE::ModeStage, 1));
    Levelnfo level;
    level.LoadLevelInfo(mode);
    ASSERT_TRUE(level.GetStageInfo().IsLoaded());
    auto* background = e.CreateObject("StageBackground")->AddComponent<StageBackground>();
    background->m_camera = ui.bed.cameraControl().GetCamera();
    ASSERT_TRUE(background->SetInfoForInGame(&ui.bed.cameraControl(), mode, false));
    // Declared before the units so that it is destroyed after them.
    EmptyPlayerModel model;
    auto* root = e.CreateObject("GameManager")->AddComponent<FrameRoot>();
    auto units = std::make_unique<UnitManager>(nullptr, nullptr, GameModeType::GM_Stage);
    units->SetEvent(nullptr, nullptr, nullptr, nullptr);
    units->SetInfo(&ui.bed.cameraControl(), nullptr);
    units->SetPlayerModel(&model);
    auto* bullets = e.CreateObject("BulletManager")->AddComponent<BulletManager>();
    // Keeps the bare pointer to the units, so no frame may be stepped once they have been released
    // at the end.
    bullets->Init(&ui.bed.cameraControl(), units.get());
    samplebattle::StageZoneDriver zone(*units);
    const auto* row =
        dynamic_cast<const qlData::rtDataUnitPlayer*>(QLDataManager::GetMethod()->GetData(TABLE::UnitPlayer, 1000));
    UnitPlayer* craft = units->OnCreatePlayer(row);
    ASSERT_NE(craft, nullptr);
    craft->SetWarp({0, -3.0f, 0}, {0, 1, 0});

    StageGamePlayInfo record;
    record.Init(craft, mode);
    auto& manager = static_cast<UIStageGameManager&>(*ui.ui);
    manager.SetInfo(&record, ui.bed.cameraControl().GetCamera());
    manager.SetUnitPlayer(craft);
    manager.SetEvent([](bool) {}, [] {});
    manager.SetVirtualControlEvent([craft](const eng::Vector2& d) { craft->OnMove(d); }, [] {});
    manager.OnActiveUIGamePlayerInfo(true);
    manager.OnChangeZone(1, static_cast<int32_t>(level.GetStageInfo().m_dicZoneInfo.size()));

    std::vector<hudtest::HudUnit*> targets = {ui.MakeUnit({-1.2f, 1.5f, 0}), ui.MakeUnit({0.9f, 0.8f, 0})};
    int frame = 0;
    craft->OnGameZoneStart();
    zone.StartZone(level.GetStageInfo(), 1);
    // Captures the locals by reference, so it must be cleared before they go out of scope, since
    // the engine holding it was created first and dies last. The counter is raised before anything
    // else, so the first step is frame 1 and the picture shows frame 300 complete.
    root->EventFrame = [&] {
        ++frame;
        zone.OnUpdate(eng::Time().deltaTime);
        units->OnUpdate();
        // Five gold every 30 frames makes 50 by frame 300. The ultimate value grows by 0.1 a frame
        // and reaches 30 there, so the bar and the gauge have something to show.
        record.AddGoldCount(frame % 30 == 0 ? 5 : 0);
        craft->SetUltimate(static_cast<float>(frame) * 0.1f);
        // The displays are refreshed on the same frames that add gold, and after the new values
        // are set, so frame 300 refreshes them just before the picture.
        if (frame % 30 == 0) {
            manager.OnUpdateGoldCount();
            manager.OnUpdateUltimate();
            record.AddGetExp(7);
            manager.OnUpdateExpCount();
        }
        // A caution for the next entry shortly before the picture.
        if (frame == 290) manager.OnShowAlert(AlertType::AT_Caution, {1.6f, 3.0f, 0}, {0, -1, 0});
        // Hits on the monsters in play (and on stand-ins where none is in view yet).
        if (frame >= 280 && frame % 6 == 0) {
            int shown = 0;
            for (Unit* monster : units->GetAllMonster())
                if (ui.bed.rect().CheckInRect(monster->GetPosition(), -0.3f) && shown++ < 3)
                    IUnitHud::Get()->OnShowDamage(*monster, 120 + frame, frame % 12 == 0, false);
            if (shown == 0)
                for (hudtest::HudUnit* target : targets)
                    IUnitHud::Get()->OnShowDamage(*target, 90 + frame, frame % 12 == 0, false);
        }
    };

    eng::OffscreenRenderer renderer(eng::FontSet::FilesFromSettings(e.settings()));
    const std::filesystem::path out = std::filesystem::path(TAMREL_SHOT_DIR);
    std::filesystem::create_directories(out);
    while (frame < 300) ui.bed.Step();
    // Drawing comes first, since the saved picture is of the last frame drawn. The widget list
    // takes the picture's name and lands beside it as hud.widgets.txt.
    ASSERT_TRUE(renderer.Draw(e));
    ASSERT_TRUE(renderer.SavePng(out / "hud.png"));
    ASSERT_TRUE(eng::SaveWidgetList(e, out / "hud.png"));

    const float width = static_cast<float>(renderer.width()), height = static_cast<float>(renderer.height());
    const auto hud = ReadWidgets(out / "hud.widgets.txt");
    // May be -1, as no monster need be in view at this frame; the order check below is skipped in
    // that case.
    const int battle = Find(hud, "Monster_");
    const int exp = Find(hud, "TopBar/Exp", "EXP");
    const int gold = Find(hud, "TopBar/Gold");
    const int ultimate = Find(hud, "TopBar/Ultimate/Percent", "%");
    const int gauge = Find(hud, "PlayerGauge/Ultimate/Fill");
    const int caution = Find(hud, "UI_CautionIcon(Clone)/Icon");
    const int number = Find(hud, "DamageGrid/UI_HUD_");
    for (int at : {exp, gold, ultimate, gauge, caution, number}) {
        // Stops the test here, because a missing widget gives -1, which must not be used as an
        // index.
        ASSERT_GE(at, 0);
        EXPECT_TRUE(Inside(hud[at], width, height)) << hud[at].path;
        if (battle >= 0) EXPECT_GT(at, battle) << hud[at].path << " under the battle";
    }
    for (const WidgetLine& w : hud) EXPECT_EQ(w.text.find("$strKey"), std::string::npos) << w.path;

    // Paused with seven learned skills: the popup above everything.
    std::vector<std::unique_ptr<qlData::rtDataSkillPlayer>> rows;
    // Each skill is built from a bare pointer to its row, so the rows are kept in a list declared
    // earlier, which is destroyed later.
    UIGamePause::SkillList skills;
    for (int i = 0; i < 7; ++i) {
        rows.push_back(std::make_unique<qlData::rtDataSkillPlayer>(TABLE::SkillPlayer, 95000 + i));
        rows.back()->m_eSkillCategory = tamrelData::CommDefine::SkillCategory::SC_Player;
        // The levels run 1, 2, 3, 1, 2, 3, 1, so the "Lv.3" looked for in the popup belongs to the
        // third and sixth skills.
        rows.back()->m_nLevel = 1 + i % 3;
        skills.push_back(std::make_shared<Skill>(nullptr, rows.back().get()));
    }
    record.AddBonusItem(1, 3);
    manager.OnClickPause();
    auto* pause =
        dynamic_cast<UIGamePause*>(GamePopupManager::Instance()->GetPopup(PopupId(GAME_UI_ID::UI_GAME_PAUSE)));
    // The cast gives null when pausing opened no popup or one of another class, so this also
    // checks that the click had its effect.
    ASSERT_NE(pause, nullptr);
    pause->SetInfo(manager.GetStageGamePlayInfo(), skills);
    // Ends the scripted battle, so the 30 frames that follow give the popup time to settle without
    // new hits, gold or zone progress.
    root->EventFrame = nullptr;
    ui.bed.Step(30);
    ASSERT_TRUE(renderer.Draw(e));
    ASSERT_TRUE(renderer.SavePng(out / "pause.png"));
    ASSERT_TRUE(eng::SaveWidgetList(e, out / "pause.png"));
    const auto shot = ReadWidgets(out / "pause.widgets.txt");
    const int title = Find(shot, "UIGameStagePause", "Paused");
    ASSERT_GE(title, 0);
    // A later line is drawn on top, so the title has to come after the first line of the top bar.
    EXPECT_GT(title, Find(shot, "TopBar"));
    for (const char* text : {"Resume", "Back to Lobby", "Sound", "Skills Learned", "Rewards Earned", "Lv.3"})
        EXPECT_GE(Find(shot, "UIGameStagePause", text), 0) << text;
    int icons = 0;
    for (const WidgetLine& w : shot) {
        // Counts a single child of each icon, so the total equals the number of skills given,
        // seven.
        if (w.path.find("UI_SkillIconItem(Clone)/Frame") != std::string::npos) ++icons;
        EXPECT_EQ(w.text.find("$strKey"), std::string::npos) << w.path;
        // Images are exempt from the bounds check; the popup's other widgets, such as its texts,
        // have to fit on the screen.
        if (w.path.find("UIGameStagePause") != std::string::npos && w.kind != "image")
            EXPECT_TRUE(Inside(w, width, height)) << w.path;
    }
    EXPECT_EQ(icons, 7);

    root->EventFrame = nullptr;
    // The craft was created from a row of the loaded data, so the units are released before the
    // tables are cleared.
    units.reset();
    QLDataManager::Clear();
    TamrelDataManager::Unload();
}

}  // namespace
