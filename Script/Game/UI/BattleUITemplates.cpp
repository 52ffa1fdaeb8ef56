/*
 * Builds the battle's UI object trees in code and registers each builder with the resource store
 * under a template name. A builder receives an empty root, adds the behaviour components, creates
 * child parts and stores pointers to them in the components' fields. Timed clip events then tie
 * the animations to logic, such as showing the boss gauge or signalling the boss spawn.
 * BattleCanvasPrefab picks the canvas name for a game mode, and that name must be one of those
 * registered at the end.
 */
#include "Script/Game/UI/BattleUITemplates.h"

#include "Script/Common/PopupWindow.h"
#include "Script/Game/UI/UIAlert.h"
#include "Script/Game/UI/UIGameManager.h"
#include "Script/Game/UI/UIGamePause.h"
#include "Script/Game/UI/UIHUDManager.h"
#include "Script/Game/UI/UISkillIconItem.h"
#include "Script/Game/UI/UIVirtualStick.h"
#include "framework/core/TamrelFunction.h"
#include "framework/ui/AnimationEvent.h"
#include "framework/ui/UICountAnimation.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/PointerEvents.h"
#include "platform/Resources.h"
#include "platform/UI.h"
#include "platform/UIRect.h"

namespace {

using eng::Color;
using eng::SceneObject;
using eng::Vector2;

// The battle canvas is laid out in the design resolution, centred on its camera.
constexpr Vector2 kCanvas{720, 1280};
// Where the UI camera looks: far from the battle's world, so it sees none of it.
constexpr eng::Vector3 kUICameraAt{6000, 0, -10};
constexpr float kUICameraDepth = 10;
// Used twice, for the camera's culling mask and for the layer given to the finished canvas. The
// two must agree or the canvas is not drawn.
constexpr int kUILayer = 5;

// Creates a child with its own rect. Siblings stack in the order they are created, so the order of
// Part calls in a builder decides what covers what.
SceneObject* Part(SceneObject& parent, const char* name, Vector2 size, Vector2 at = {}) {
    SceneObject* o = parent.engine().CreateObject(name, parent.transform());
    eng::UIRect* rect = eng::UIRect::Of(o);
    rect->SetSize(size);
    rect->SetAnchoredPosition(at);
    return o;
}

eng::Image* Img(SceneObject& parent, const char* name, Vector2 size, Vector2 at, Color color) {
    auto* image = Part(parent, name, size, at)->AddComponent<eng::Image>();
    image->SetColor(color);
    // Decoration must not catch pointer input, or it would block the touch area and buttons
    // beneath it. Parts that need taps therefore add their Image directly and do not go through
    // this helper.
    image->SetRaycastTarget(false);
    return image;
}

// The label is returned without text. The caller either sets a fixed string or stores the label in
// a component field to be filled at run time.
eng::TextLabel* Text(SceneObject& parent, const char* name, Vector2 size, Vector2 at, int fontSize,
                     Color color = Color::white()) {
    auto* label = Part(parent, name, size, at)->AddComponent<eng::TextLabel>();
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetRaycastTarget(false);
    return label;
}

// ---- HUD items -----------------------------------------------------------------------------

void BuildNumber(SceneObject& root, HUDType kind, Color color, int fontSize) {
    eng::UIRect::Of(&root)->SetSize({180, 60});
    auto* item = root.AddComponent<UIHUDDamage>();
    item->m_eHUDType = kind;
    item->m_textDamage = Text(root, "Text", {180, 60}, {}, fontSize, color);
    auto* player = root.AddComponent<eng::Animation>();
    player->SetAutoPlay(false);
    // The clip takes its name from the component's own m_strAniName, so the component has to be
    // added first and the two names cannot drift apart.
    auto clip = eng::AnimationClip::Make(item->m_strAniName, 0.8f);
    // Fires at the clip's full length of 0.8 s. Change both numbers together, as an event past the
    // end would not be reached.
    clip->AddEvent(0.8f, "OnShowDone");
    player->AddClip(clip);
    item->m_ani = player;
}

void BuildMiss(SceneObject& root) {
    eng::UIRect::Of(&root)->SetSize({140, 50});
    root.AddComponent<UIHUDMiss>();
    Text(root, "Text", {140, 50}, {}, 30, Color(0.8f, 0.85f, 1.0f))->SetText("MISS");
}

void BuildEnemyHp(SceneObject& root) {
    eng::UIRect::Of(&root)->SetSize({90, 12});
    auto* gauge = root.AddComponent<UIHUDEnemyHpGauge>();
    Img(root, "Back", {90, 12}, {}, Color(0.1f, 0.1f, 0.1f, 0.8f));
    // The fill is 86 by 8 inside a 90 by 12 back, which leaves a dark border of 2 units on each
    // side.
    gauge->m_imgHpGauge = Img(root, "Fill", {86, 8}, {}, Color(0.9f, 0.2f, 0.2f));
}

// ---- alerts --------------------------------------------------------------------------------

void BuildCaution(SceneObject& root) {
    eng::UIRect::Of(&root)->SetSize({90, 90});
    root.AddComponent<UICautionIcon>();
    Img(root, "Icon", {90, 90}, {}, Color(1.0f, 0.8f, 0.1f));
    Text(root, "Mark", {90, 90}, {}, 56, Color::black())->SetText("!");
}

void BuildRedLine(SceneObject& root) {
    // Taller than the 1280 canvas on purpose of coverage: centred, it overhangs by (1400 - 1280) /
    // 2 = 60 units at the top and at the bottom.
    eng::UIRect::Of(&root)->SetSize({24, 1400});
    auto* line = root.AddComponent<UIRedLine>();
    Img(root, "Line", {24, 1400}, {}, Color(1.0f, 0.1f, 0.1f, 0.6f));
    auto* player = root.AddComponent<eng::Animation>();
    player->SetAutoPlay(false);
    // The blink loops, so it has no end event; whoever starts it also has to stop or remove the
    // line.
    player->SetDefaultClip(eng::AnimationClip::Make("RedLine_Blink", 0.5f, eng::WrapMode::Loop));
    line->m_ani = player;
}

void BuildSkillIcon(SceneObject& root) {
    eng::UIRect::Of(&root)->SetSize({96, 96});
    auto* tile = root.AddComponent<UISkillIconItem>();
    Img(root, "Frame", {96, 96}, {}, Color(0.2f, 0.25f, 0.4f));
    // The icon spans -20 to 44 vertically (12 plus or minus 32) and the level text -46 to -20 (-33
    // plus or minus 13), so they meet without overlapping inside the 96-unit tile.
    tile->m_imgIcon = Img(root, "Icon", {64, 64}, {0, 12}, Color::white());
    tile->m_textLevel = Text(root, "Level", {96, 26}, {0, -33}, 20);
}

// ---- the battle canvas ---------------------------------------------------------------------

std::vector<eng::Ref<eng::Image>> OneImage(eng::Image* image) { return {eng::Ref<eng::Image>(image)}; }

// The counter component sits on the label's own object and writes into that label. The format
// holds a {0} slot for the number, with any fixed text around it.
UICountAnimation* Counter(SceneObject& parent, const char* name, Vector2 at, const char* format) {
    eng::TextLabel* label = Text(parent, name, {200, 44}, at, 28);
    auto* counter = label->sceneObject()->AddComponent<UICountAnimation>();
    counter->m_textCount = label;
    counter->m_strFormat = format;
    return counter;
}

// Top bar parts every mode has: the ultimate gauge, the boss gauge and the clip player.
void BuildBarCommon(SceneObject& bar, UIGamePlayInfo* info) {
    auto* player = bar.AddComponent<eng::Animation>();
    player->SetAutoPlay(false);
    // These clips carry no events. Clips are looked up by name, so the strings here must match
    // those used to play them.
    for (const char* clip : {"Play_Gauge_Open", "Champion_Gauge_CloseIdle", "Champion_Gauge_Close"})
        player->AddClip(eng::AnimationClip::Make(clip, 0.3f));
    // The boss gauge's opening (the league bar's own clip in a league run) shows it and
    // tells the boss-spawn state it is shown; its closing and the idle look hide it.
    for (const char* name : {"Boss_Gauge_Open", "Champion_Gauge_Open"}) {
        auto open = eng::AnimationClip::Make(name, 0.3f);
        // Raised at the very start, so the gauge object is active while the opening plays; the
        // second event marks the end of the 0.3 s clip.
        open->AddEvent(0.0f, "OnAnimationEvent", std::string("boss_gauge_visible"));
        open->AddEvent(0.3f, "OnAnimationEvent", std::string("boss_gauge_show"));
        player->AddClip(open);
    }
    for (const char* name : {"Boss_Gauge_Close", "Play_Gauge_Idle"}) {
        auto close = eng::AnimationClip::Make(name, 0.3f);
        // Raised at 0 s, not at the end: the gauge disappears as soon as a closing or idle clip
        // starts.
        close->AddEvent(0.0f, "OnAnimationEvent", std::string("boss_gauge_hidden"));
        player->AddClip(close);
    }
    info->m_aniGauge = player;
    // Placed on the same object as the animation player, because clip events call OnAnimationEvent
    // by name on that object's components.
    info->m_anievtGauge = bar.AddComponent<AnimationEvent>();

    SceneObject* ultimate = Part(bar, "Ultimate", {300, 40}, {-150, -60});
    Img(*ultimate, "Back", {300, 24}, {}, Color(0.1f, 0.1f, 0.2f, 0.8f));
    info->m_arrImgGaugeUltimate = OneImage(Img(*ultimate, "Fill", {296, 20}, {}, Color(0.3f, 0.7f, 1.0f)));
    info->m_textUltimateCount = Text(*ultimate, "Percent", {120, 40}, {210, 0}, 26);
    info->m_aniUltimate = ultimate->AddComponent<eng::Animation>();
    info->m_aniUltimate->SetAutoPlay(false);
    info->m_aniUltimate->SetDefaultClip(eng::AnimationClip::Make("Ultimate_Ready", 0.6f, eng::WrapMode::Loop));
    // Created after the gauge parts so that its cover lies over them while the ultimate is locked.
    SceneObject* lock = Part(*ultimate, "Lock", {300, 40});
    Img(*lock, "Cover", {300, 40}, {}, Color(0.2f, 0.2f, 0.2f, 0.85f));
    info->m_objUltimateLock = lock;

    // Hidden until a boss zone's gauge opens.
    SceneObject* boss = Part(bar, "Boss", {600, 80}, {0, -120});
    boss->SetActive(false);
    // The handlers hold a Ref and not the raw pointer, so a clip event that arrives after the
    // gauge is destroyed finds null and does nothing.
    eng::Ref<SceneObject> bossRef(boss);
    info->m_anievtGauge->AddEvent("boss_gauge_visible", AniCallback([bossRef] {
                                      if (SceneObject* b = bossRef.Get()) b->SetActive(true);
                                  }));
    info->m_anievtGauge->AddEvent("boss_gauge_hidden", AniCallback([bossRef] {
                                      if (SceneObject* b = bossRef.Get()) b->SetActive(false);
                                  }));
    Img(*boss, "HpBack", {600, 24}, {0, 14}, Color(0.15f, 0.05f, 0.05f, 0.85f));
    info->m_arrImgGaugeBossHP = OneImage(Img(*boss, "HpFill", {596, 20}, {0, 14}, Color(0.85f, 0.15f, 0.15f)));
    info->m_textBossHPCount = Text(*boss, "HpText", {300, 30}, {0, 14}, 22);
    info->m_imgGaugeBossBattleTime = Img(*boss, "TimeFill", {596, 10}, {0, -14}, Color(1.0f, 0.75f, 0.2f));
    info->m_textBossBattleRemainTime = Text(*boss, "TimeText", {120, 30}, {240, -30}, 22);
}

// Builds the gauge that belongs to the craft. With league set, the component is a
// UIGamePlayerGaugeChampion, which the league top bar relies on when it casts the returned
// pointer.
UIGamePlayerGauge* BuildCraftGauge(SceneObject& canvas, bool league) {
    SceneObject* root = Part(canvas, "PlayerGauge", {160, 60});
    SceneObject* play = Part(*root, "ZonePlay", {160, 60});
    SceneObject* boss = Part(*root, "ZoneBoss", {160, 60});
    UIGamePlayerGauge* gauge =
        league ? root->AddComponent<UIGamePlayerGaugeChampion>() : root->AddComponent<UIGamePlayerGauge>();
    gauge->m_objZonePlay = play;
    gauge->m_objZoneBoss = boss;
    if (league) {
        // The life display and its larger second form.
        for (int form = 0; form < 2; ++form) {
            // Both forms sit at the same spot and differ in cell count, 5 for the first and 8 for
            // the second, so showing the two at once would overlay them.
            SceneObject* lives = Part(*root, form == 0 ? "Lives" : "LivesLarge", {200, 40}, {0, -70});
            auto* life = lives->AddComponent<UIGamePlayerGaugeHPChampion>();
            life->m_textHPCount = Text(*lives, "Count", {60, 30}, {-80, 0}, 22);
            const int items = form == 0 ? 5 : 8;
            for (int i = 0; i < items; ++i) {
                // Cells run left to right, 20 units apart from -40: five cells end at 40, eight at
                // 100. The cells join m_arrHPItem in the same order, so index 0 is the leftmost.
                SceneObject* cell = Part(*lives, "Life", {16, 16}, {-40.0f + static_cast<float>(i) * 20.0f, 0});
                auto* item = cell->AddComponent<UIGamePlayerGaugeHPChampionItem>();
                item->m_arrImgGaugeHP = OneImage(Img(*cell, "Fill", {14, 14}, {}, Color(0.3f, 1.0f, 0.4f)));
                item->m_ani = cell->AddComponent<eng::Animation>();
                item->m_ani->SetAutoPlay(false);
                item->m_ani->SetDefaultClip(eng::AnimationClip::Make("Life_Hit", 0.4f));
                life->m_arrHPItem.emplace_back(item);
            }
            gauge->m_arrUIPlayerGaugeHP.emplace_back(life);
        }
    } else {
        SceneObject* hpRoot = Part(*root, "Hp", {120, 14}, {0, -70});
        auto* hp = hpRoot->AddComponent<UIGmaePlayerGaugeHPForPlay>();
        Img(*hpRoot, "Back", {120, 14}, {}, Color(0.1f, 0.1f, 0.1f, 0.8f));
        hp->m_arrImgGaugeHP = OneImage(Img(*hpRoot, "Fill", {116, 10}, {}, Color(0.3f, 1.0f, 0.4f)));
        hp->m_textHPCount = Text(*hpRoot, "Count", {120, 26}, {0, -18}, 18);
        // The play modes add one HP gauge to this list and the league adds two, so code reading it
        // must not assume a fixed size.
        gauge->m_arrUIPlayerGaugeHP.emplace_back(hp);
    }
    SceneObject* spRoot = Part(*root, "Ultimate", {120, 10}, {0, -88});
    auto* sp = spRoot->AddComponent<UIGamePlayerGaugeSP>();
    Img(*spRoot, "Back", {120, 10}, {}, Color(0.1f, 0.1f, 0.2f, 0.8f));
    sp->m_arrImgGaugeUltimate = OneImage(Img(*spRoot, "Fill", {116, 6}, {}, Color(0.3f, 0.7f, 1.0f)));
    gauge->m_arrUIPlayerGaugeSP.emplace_back(sp);
    return gauge;
}

// Builds a whole battle canvas for one mode. Bar selects the top bar's fields at compile time,
// while stageBar selects the craft gauge and the pause button at run time. The two must agree: a
// Bar not derived from UIStageGamePlayInfo needs stageBar false, or the gauge cast below would be
// applied to the wrong type.
template <class Manager, class Bar>
void BuildBattleCanvas(SceneObject& root, bool stageBar) {
    eng::Engine& e = root.engine();
    root.transform()->SetPosition({kUICameraAt.x, kUICameraAt.y, 0});
    SceneObject* cameraObject = e.CreateObject("UICamera", root.transform());
    // The root lies at z 0 and the camera at local z -10, which puts the camera exactly at
    // kUICameraAt.
    cameraObject->transform()->SetLocalPosition({0, 0, kUICameraAt.z});
    auto* camera = cameraObject->AddComponent<eng::Camera>();
    // The orthographic size is half the visible height: 1280 * 0.5 = 640 units above and below the
    // centre fits the canvas height exactly.
    camera->SetOrthographicSize(kCanvas.y * 0.5f);
    camera->SetDepth(kUICameraDepth);
    // The UI camera draws the canvas only, never the battle's world sprites.
    camera->SetCullingMask(1u << kUILayer);
    eng::UIRect::Of(&root)->SetSize(kCanvas);
    root.AddComponent<eng::Canvas>()->SetWorldCamera(camera);

    // Lowest first: the stick's touch area, the HUD grids, the craft gauges, the alerts, the bar.
    SceneObject* touch = Part(root, "TouchArea", kCanvas);
    // Fully transparent but still needed, since pointer events only hit something that can be
    // raycast. Being created first, it lies below the buttons, which get their taps before the
    // stick does.
    auto* area = touch->AddComponent<eng::Image>();
    area->SetColor(Color::clear());
    auto* stick = touch->AddComponent<UIVirtualStick>();
    auto* trigger = touch->AddComponent<eng::EventTrigger>();
    // The three listeners share this Ref and check it on each event, so input that arrives after
    // the stick is gone is ignored.
    eng::Ref<UIVirtualStick> s(stick);
    trigger->onPointerDown().AddListener([s](eng::PointerEventData& d) {
        if (UIVirtualStick* v = s.Get()) v->OnPointDown(d);
    });
    trigger->onDrag().AddListener([s](eng::PointerEventData& d) {
        if (UIVirtualStick* v = s.Get()) v->OnPointMove(d);
    });
    trigger->onPointerUp().AddListener([s](eng::PointerEventData& d) {
        if (UIVirtualStick* v = s.Get()) v->OnPointUp(d);
    });

    auto* hud = Part(root, "HUD", kCanvas)->AddComponent<UIHUDManager>();
    hud->m_CameraUI = camera;
    hud->m_tranHUDHPGrid = Part(*hud->sceneObject(), "HPGrid", kCanvas)->transform();
    hud->m_tranHUDDamageGrid = Part(*hud->sceneObject(), "DamageGrid", kCanvas)->transform();
    hud->m_tranHUDAPGrid = Part(*hud->sceneObject(), "APGrid", kCanvas)->transform();
    hud->m_tranHUDCriticalGrid = Part(*hud->sceneObject(), "CriticalGrid", kCanvas)->transform();
    UIGamePlayerGauge* gauge = BuildCraftGauge(root, !stageBar);
    // Above the craft's gauges: a craft at the edge a spawn comes in over still sees its warning.
    auto* alert = Part(root, "Alert", kCanvas)->AddComponent<UIAlert>();

    SceneObject* barObject = Part(root, "TopBar", {720, 240}, {0, 520});
    Img(*barObject, "Back", {720, 120}, {0, 60}, Color(0.05f, 0.07f, 0.12f, 0.75f));
    // Added before BuildBarCommon, which fills this component's fields with the parts it creates.
    auto* bar = barObject->AddComponent<Bar>();
    bar->m_UIGamePlayerGauge = gauge;
    BuildBarCommon(*barObject, bar);
    bar->m_textLocalize.emplace_back(Text(*barObject, "Title", {200, 30}, {-250, 95}, 20));
    // Has to be decided at compile time: each branch names fields that the other kind of bar need
    // not have, and the discarded branch is not instantiated.
    if constexpr (std::is_base_of_v<UIStageGamePlayInfo, Bar>) {
        bar->m_textZoneCount = Text(*barObject, "Zone", {200, 44}, {-250, 60}, 30);
        bar->m_UICountAnimationExp = Counter(*barObject, "Exp", {0, 60}, "EXP {0}");
        bar->m_UICountAnimationGold = Counter(*barObject, "Gold", {200, 60}, "{0}");
        auto* hpObject = Part(*barObject, "Hp", {300, 24}, {150, 10});
        Img(*hpObject, "Back", {300, 20}, {}, Color(0.1f, 0.1f, 0.1f, 0.8f));
        auto* hp = hpObject->AddComponent<UIGaugeAnimation>();
        hp->m_arrImg = OneImage(Img(*hpObject, "Fill", {296, 16}, {}, Color(0.3f, 1.0f, 0.4f)));
        hp->m_textCount = Text(*hpObject, "Count", {120, 24}, {0, 0}, 18);
        bar->m_UIHPAnimation = hp;
    } else {
        bar->m_textLocalize.emplace_back(Text(*barObject, "TimeTitle", {200, 30}, {150, 95}, 20));
        bar->m_UICountAnimationScore = Counter(*barObject, "Score", {-250, 60}, "{0}");
        bar->m_textPlayTime = Text(*barObject, "PlayTime", {200, 44}, {150, 60}, 30);
        // An unchecked cast, valid because this branch is used with stageBar false, for which
        // BuildCraftGauge created the champion type.
        bar->m_UIGamePlayerGaugeChampion = static_cast<UIGamePlayerGaugeChampion*>(gauge);
    }

    auto* manager = root.AddComponent<Manager>();
    manager->m_cameraUI = camera;
    manager->m_UIGamePlayInfo = bar;
    manager->m_UIVirtualStick = stick;
    manager->m_UIAlert = alert;
    manager->m_UIHUDManager = hud;
    // A run-time test, so the body is compiled for the league manager too, and OnClickPause must
    // exist on each Manager type used with this template.
    if (stageBar) {
        SceneObject* pause = Part(*barObject, "Pause", {90, 90}, {310, 60});
        // Added directly and not through Img, which would switch off the raycast target the button
        // needs for taps.
        pause->AddComponent<eng::Image>()->SetColor(Color(0.25f, 0.3f, 0.45f));
        Text(*pause, "Mark", {90, 90}, {}, 40)->SetText("II");
        eng::Ref<Manager> m(manager);
        pause->AddComponent<eng::Button>()->onClick().AddListener([m] {
            if (Manager* root = m.Get()) root->OnClickPause();
        });
    }
    SceneObject* bossAlert = Part(root, "BossAlert", {720, 200}, {0, 200});
    Img(*bossAlert, "Band", {720, 160}, {}, Color(0.6f, 0.05f, 0.05f, 0.7f));
    Text(*bossAlert, "Warning", {720, 100}, {}, 64)->SetText("WARNING");
    auto* bossPlayer = bossAlert->AddComponent<eng::Animation>();
    auto clip = eng::AnimationClip::Make("Boss_Alert", 2.0f);
    // The spawn signal comes halfway through the 2 s warning, so the boss can enter while the band
    // is still shown; the done signal follows at the clip's end.
    clip->AddEvent(1.0f, "OnAnimationEvent", std::string("boss_spawn"));
    clip->AddEvent(2.0f, "OnAnimationEvent", std::string("boss_alert_done"));
    bossPlayer->SetDefaultClip(clip);
    // The one player in these templates that starts by itself; its default clip runs without a
    // Play call.
    bossPlayer->SetAutoPlay(true);
    manager->m_anievtBossAlert = bossAlert->AddComponent<AnimationEvent>();
    if constexpr (std::is_same_v<Manager, UIChampionLeagueGameManager>) {
        // Created after all other canvas parts, so the black cover lies over everything, the boss
        // warning included.
        SceneObject* black = Part(root, "LastBlack", kCanvas);
        Img(*black, "Cover", kCanvas, {}, Color::black());
        manager->m_objLastBlack = black;
    }
    // Must stay the last step. A part created after it would miss layer 5, and the camera, whose
    // mask is 1 shifted left by 5 = 32, would not draw it.
    TamrelFunction::ChangeLayers(&root, kUILayer);
}

// ---- pause popups --------------------------------------------------------------------------

template <class Pause>
void BuildPause(SceneObject& root) {
    auto* pause = root.AddComponent<Pause>();
    SceneObject& canvas = PopupWindow(root, pause, "pause");
    SceneObject* frame = PopupPart(canvas, "Frame", {660, 1060});
    frame->AddComponent<eng::Image>()->SetColor(Color(0.12f, 0.14f, 0.22f));
    eng::Ref<Pause> self(pause);
    // Turns a UIGamePause method into a click callback. The popup is held through a Ref, so a
    // click after it is destroyed does nothing, and Pause must derive from UIGamePause for the
    // call to compile.
    auto tap = [self](void (UIGamePause::*op)()) {
        return [self, op] {
            if (Pause* p = self.Get()) (p->*op)();
        };
    };
    // The order of entries in m_textLocalize is fixed by this function: title 0, resume 1, reached
    // 2, skills learned 3 and, in the stage popup only, rewards 4. Code that fills the list by
    // index depends on it.
    pause->m_textLocalize.emplace_back(PopupLabel(*frame, "Title", {0, 470}));
    pause->m_textStageNum = PopupLabel(*frame, "StageNum", {0, 400});
    // Popup 117: reached, skills learned, rewards; popup 120 the first two.
    eng::TextLabel* resume = nullptr;
    // The last argument is an output: PopupButton hands back the caption label through it, so the
    // caption can be localised with the others.
    PopupButton(*frame, "Resume", {-150, -370}, &resume)->onClick().AddListener(tap(&UIGamePause::OnClickResume));
    pause->m_textLocalize.emplace_back(resume);
    pause->m_textLocalize.emplace_back(PopupLabel(*frame, "Reached", {0, 330}));
    pause->m_textZoneCount = PopupLabel(*frame, "ZoneCount", {0, 280});
    pause->m_textLocalize.emplace_back(PopupLabel(*frame, "SkillLearned", {0, 210}));
    SceneObject* skills = PopupPart(*frame, "Skills", {640, 240}, {0, 60});
    pause->m_tranSkillSelectedParent = skills->transform();
    pause->m_rectTranSkillPosition = {-260, 60};
    // The trials popup has no rewards row, and the test at compile time means UIGameTrialsPause
    // need not have m_tranReward.
    if constexpr (std::is_same_v<Pause, UIGameStagePause>) {
        pause->m_textLocalize.emplace_back(PopupLabel(*frame, "RewardsEarned", {0, -100}));
        pause->m_tranReward = PopupPart(*frame, "Rewards", {640, 160}, {-260, -190})->transform();
    }
    eng::TextLabel* lobby = nullptr;
    eng::Button* lobbyButton = PopupButton(*frame, "GoToLobby", {0, -470}, &lobby);
    lobbyButton->onClick().AddListener(tap(&UIGamePause::OnClickGoToLobby));
    // Relies on PopupButton having put an Image on the button object, since the result is
    // dereferenced without a check.
    lobbyButton->sceneObject()->GetComponent<eng::Image>()->SetColor(Color(0.55f, 0.2f, 0.2f));
    // Kept in its own field and out of m_textLocalize, so the lobby caption can be set apart from
    // the fixed captions; the music caption is handled the same way.
    pause->m_textGoToLobby = lobby;
    eng::TextLabel* music = nullptr;
    eng::Button* musicButton = PopupButton(*frame, "Music", {150, -370}, &music);
    musicButton->onClick().AddListener(tap(&UIGamePause::OnClickMusicButton));
    pause->m_textMusic = music;
    auto* toggle = musicButton->sceneObject()->AddComponent<UIButtonActive>();
    // The On and Off marks share one position and both are created active, so the toggle has to
    // show one and hide the other.
    toggle->m_objActive = PopupPart(*musicButton->sceneObject(), "On", {24, 24}, {-80, 0});
    toggle->m_objActive->AddComponent<eng::Image>()->SetColor(Color(0.3f, 1.0f, 0.4f));
    toggle->m_objInactive = PopupPart(*musicButton->sceneObject(), "Off", {24, 24}, {-80, 0});
    toggle->m_objInactive->AddComponent<eng::Image>()->SetColor(Color(0.5f, 0.5f, 0.5f));
    pause->m_btnMusic = toggle;
}

}  // namespace

// Each returned name must also stand in the table below. Modes without a case of their own, not
// just the stage mode, get the stage canvas.
const char* BattleCanvasPrefab(tamrelData::CommDefine::GameModeType mode) {
    using GM = tamrelData::CommDefine::GameModeType;
    switch (mode) {
        case GM::GM_TrialsMain: return "UI_GameTrials";
        case GM::GM_ChampionLeague: return "UI_GameChampionLeague";
        default: return "UI_GameStage";
    }
}

void RegisterBattleUITemplates(eng::Resources& store) {
    // Builders are plain function pointers, so the lambdas here must stay free of captures. Names
    // are string literals and outlive the table.
    const struct {
        const char* name;
        void (*build)(SceneObject&);
    } templates[] = {
        {"UI_HUD_Normal", [](SceneObject& r) { BuildNumber(r, HUDType::HUDT_Damage, Color::white(), 34); }},
        {"UI_HUD_Critical",
         [](SceneObject& r) { BuildNumber(r, HUDType::HUDT_DamageCritical, Color(1.0f, 0.85f, 0.1f), 46); }},
        {"UI_HUD_APshot", [](SceneObject& r) { BuildNumber(r, HUDType::HUDT_DamageAP, Color(1.0f, 0.5f, 0.2f), 38); }},
        {"UI_HUD_Heal", [](SceneObject& r) { BuildNumber(r, HUDType::HUDT_Heal, Color(0.35f, 1.0f, 0.45f), 34); }},
        {"UI_HUD_EnemyHP", BuildEnemyHp},
        {"UI_HUD_Miss", BuildMiss},
        {"UI_CautionIcon", BuildCaution},
        {"UI_RedLine", BuildRedLine},
        {"UI_SkillIconItem", BuildSkillIcon},
        {"UI_GameStage", [](SceneObject& r) { BuildBattleCanvas<UIStageGameManager, UIStageGamePlayInfo>(r, true); }},
        {"UI_GameTrials",
         [](SceneObject& r) { BuildBattleCanvas<UITrialsMainGameManager, UITrialsMainGamePlayInfo>(r, true); }},
        {"UI_GameChampionLeague",
         [](SceneObject& r) {
             // Passes false because the league bar is not a stage bar: it gets the life gauge and
             // no pause button.
             BuildBattleCanvas<UIChampionLeagueGameManager, UIChampionLeagueGamePlayInfo>(r, false);
         }},
    };
    for (const auto& t : templates) {
        store.RegisterBuilder(t.name, t.build);
        // The template path is the prefix plus the builder name, so UI_HUD_Miss is loaded as
        // UI/Prefab/UI_HUD_Miss.
        store.AddTemplate(std::string("UI/Prefab/") + t.name, t.name);
    }
    // Registered outside the loop because the pause popups live under UI/Popup and not under
    // UI/Prefab. The string given as builder name has to be the same in both calls.
    store.RegisterBuilder("UIGameStagePause", [](SceneObject& r) { BuildPause<UIGameStagePause>(r); });
    store.AddTemplate("UI/Popup/UIGameStagePause", "UIGameStagePause");
    store.RegisterBuilder("UIGameTrialsPause", [](SceneObject& r) { BuildPause<UIGameTrialsPause>(r); });
    store.AddTemplate("UI/Popup/UIGameTrialsPause", "UIGameTrialsPause");
}
