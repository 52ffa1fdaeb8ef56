// The player of the committed replays: the real client, recording (its
// --record-input), with a scripted finger instead of a person's. Each frame it
// looks at the screen as a player would and taps the button its plan prefers
// among those a finger can reach (the topmost widget at the button's centre is
// the button), or drags the craft into the monsters' fire when the plan wants
// a death. Only its finger reaches the game, so the file it leaves holds
// nothing a person could not have done. scripts/record-runs.sh runs it.
//
// A new device's first battle is the intro's. Back in the lobby the finger
// closes what covers it and presses PLAY, stage after stage, until the lobby
// shows the plan's stage; there it taps the plan's way in (PLAY again, or the
// trials' or the league's buttons), plays the plan's ending in that battle and
// ends the recording in the lobby after it.
//
//   tamrel_run_driver --plan NAME [--picture-list FILE] CLIENT-OPTIONS...
//
// The plan "session" goes on in the lobby after the intro's run
// (SessionPlan.h) and writes the frames of its pictures to the
// --picture-list FILE.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Script/Common/GamePopupManager.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Game/StageGameManager.h"
#include "Script/Game/Unit/UnitManager.h"
#include "Script/Game/Unit/UnitPlayer.h"
#include "Script/Info/PlayerGameInfo.h"
#include "app/ClientMain.h"
#include "framework/ui/UIPopupID.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/Log.h"
#include "platform/UI.h"
#include "platform/UIRect.h"
#include "tests/replay/SessionPlan.h"

namespace {

struct Plan {
    std::vector<std::string> revives;  // the continue popup's answer at each death in turn; "Exit" after them
    int deaths = 0;                    // deaths the finger steers the craft into
    bool surrender = false;            // the pause popup's lobby button once the battle plays
    int stage = 1;                     // the lobby's stage when the planned battle starts (1: the intro's run)
    std::vector<std::string> entry;    // the buttons into the planned battle, in turn (none: the intro's run)
    std::vector<std::string> taps;     // buttons of the planned battle tapped once each when they show
    bool session = false;              // the lobby's screens after the first run (SessionPlan.h)
};

// The ways into a battle from the lobby.
const std::vector<std::string> kPlay = {"Play"};
const std::vector<std::string> kTrials = {"Tab_Trials", "Difficulty_1", "Start"};
const std::vector<std::string> kLeague = {"Icon_11", "Enter"};  // the home window's challenge icon

const std::map<std::string, Plan>& Plans() {
    static const std::map<std::string, Plan> plans = {
        {"stage-clear", {}},
        {"stage-revive-clear", {.revives = {"Ruby"}, .deaths = 1}},
        {"stage-fail", {.deaths = 1}},
        {"stage-surrender", {.surrender = true}},
        // Stages 2 and 3 cleared open the trials and the league; the fourth is the three-zone training stage.
        {"stage-training", {.revives = {"Ruby"}, .deaths = 1, .stage = 4, .entry = kPlay}},
        {"trials-clear", {.stage = 3, .entry = kTrials}},
        // The league's start skills are dealt again once, by the free shuffle, before they are picked.
        {"league-death", {.deaths = 1, .stage = 4, .entry = kLeague, .taps = {"ShuffleFree"}}},
        {"session", {.session = true}},
    };
    return plans;
}

// A card of the league's start skills: each is tapped once (a pick, or
// refused once enough are picked), then the popup's Select.
const std::string kLeagueCard = "UIGameChampionLeagueStartSkillItem(Clone)";

// Buttons the finger takes, best first; a plan's own come before them. A
// tutorial's pointed-at spot (ClickNext) lies over its whole-screen tap area,
// which does nothing while a spot is shown, so the spot comes first.
const std::vector<std::string>& Preferred() {
    static const std::vector<std::string> names = {"Lobby",
                                                   "TapToContinue",
                                                   "Continue",
                                                   "Claim",
                                                   "Crate",
                                                   "TapClose",
                                                   "CardGold",
                                                   "UIGameSkillSelectItem(Clone)",
                                                   kLeagueCard,
                                                   "Select",
                                                   "Confirm",
                                                   "OK",
                                                   "Ok",
                                                   "Yes",
                                                   "Close",
                                                   "CloseButton",
                                                   "Back",
                                                   "ClickNext",
                                                   "UserInteractNext",
                                                   "Exit"};
    return names;
}

class Driver : public eng::InputSource {
public:
    explicit Driver(Plan plan) : m_plan(std::move(plan)) {
        if (m_plan.session) m_session = std::make_unique<replay_driver::SessionPlan>();
    }

    const replay_driver::SessionPlan* session() const { return m_session.get(); }

    void FeedInput(eng::Engine& engine) override {
        const int64_t frame = engine.time().frameCount;
        eng::Input& input = engine.input();
        if (m_upAt && frame >= m_upAt) {
            input.PointerUp(m_at, 0);
            m_upAt = 0;
            m_nextTap = frame + 24;
            return;
        }
        if (m_upAt) return;
        const std::string scene = engine.ActiveSceneName();
        const bool battle = IsBattle(scene);
        if (scene != m_scene && battle) {
            // The intro's run when the plan has no way in, else the one its last button started.
            m_planned = !m_playedPlan && (m_plan.entry.empty() || m_entered == m_plan.entry.size());
            m_playedPlan = m_playedPlan || m_planned;
            m_battleFrames = 0;
        }
        if (battle) ++m_battleFrames;
        if (scene != m_scene) m_lobbyFrames = 0;
        m_scene = scene;
        if (m_session && m_session->Observe(engine, frame)) return;
        if (m_session && m_playedPlan && (scene == "Lobby" || m_session->Started())) {
            if (m_session->Act(engine, frame, [&](eng::Vector2 at) { Press(input, at, frame); })) return;
        }
        if (!m_session && m_playedPlan && scene == "Lobby" && ++m_lobbyFrames > 240) {
            engine.Quit();
            return;
        }
        if (GamePopupManager::IsOpenedLoading()) return Lift(input);
        // A new popup is looked at before it is answered, as a person would.
        if (const UIPopup* top = TopPopup(); top != m_topPopup) {
            m_topPopup = top;
            // Its own toasts come and go over the popup; the cards are forgotten once no popup is up.
            if (!top) m_tappedOnce.clear();
            if (top) m_nextTap = std::max(m_nextTap, frame + kLookFrames);
        }
        m_lobbyClearFrames = scene == "Lobby" && !m_topPopup ? m_lobbyClearFrames + 1 : 0;
        // A way in that went nowhere (a tab still locked when tapped) is taken again from its start.
        if (scene == "Lobby" && !m_playedPlan && m_entered > 0 && ++m_entryFrames > kEntryFrames) m_entered = 0;
        if (scene != "Lobby" || m_entered == 0) m_entryFrames = 0;
        if (frame >= m_nextTap && Tap(engine, input, frame)) return;
        if (battle) Steer(engine, input);
    }

private:
    static bool IsBattle(const std::string& scene) {
        return scene == "StageGame" || scene == "TrialsMainGame" || scene == "ChampionLeagueGame";
    }

    // The lobby's next button on the way to the planned battle ("" once it has
    // started); entry: it is one of the plan's way in, not a PLAY on the way.
    std::string NextInLobby(bool& entry) const {
        entry = false;
        if (m_playedPlan || m_scene != "Lobby") return "";
        const PlayerGameInfo* player = PlayerGameInfo::Instance();
        const qlData::rtDataStage* stage = player ? player->GetSelectedStageData() : nullptr;
        if (!stage || stage->Index < m_plan.stage) return "Play";
        entry = m_entered < m_plan.entry.size();
        return entry ? m_plan.entry[m_entered] : "";
    }

    static const UIPopup* TopPopup() {
        auto* popups = GamePopupManager::Instance();
        if (!popups) return nullptr;
        const std::vector<UIPopup*> open = popups->GetOpenedPopup();
        return open.empty() ? nullptr : open.back();
    }

    void Lift(eng::Input& input) {
        if (!m_dragging) return;
        input.PointerUp(m_drag, 1);
        m_dragging = false;
    }

    void Press(eng::Input& input, eng::Vector2 at, int64_t frame) {
        Lift(input);
        input.PointerDown(at, 0);
        m_at = at;
        m_upAt = frame + 2;
    }

    // The finger's next tap: false when nothing it wants is on screen.
    bool Tap(eng::Engine& engine, eng::Input& input, int64_t frame) {
        std::vector<std::string> wanted;
        auto* popups = GamePopupManager::Instance();
        const bool planned = m_planned;
        const bool continueOpen = popups && popups->IsOpenedPopup(PopupId(GAME_UI_ID::UI_GAME_CONTINUE));
        if (continueOpen)
            wanted.push_back(planned && m_revives < m_plan.revives.size() ? m_plan.revives[m_revives] : "Exit");
        // The pause once the battle is well under way (again while no pause popup answers it).
        const bool pauseNow = m_battleFrames > 1400 && frame > m_lastPause + 120;
        if (planned && m_plan.surrender) wanted.insert(wanted.end(), {"GoToLobby", pauseNow ? "Pause" : ""});
        if (planned && m_planTaps < m_plan.taps.size()) wanted.push_back(m_plan.taps[m_planTaps]);
        // On the way in, the next button first: what covers it keeps a finger from it.
        bool entry = false;
        const std::string next = NextInLobby(entry);
        // The way in starts only once the lobby has settled: what arrives with it (unlock cards, bonuses)
        // comes first.
        if (!next.empty() && (m_entered > 0 || m_lobbyClearFrames > kLookFrames)) wanted.push_back(next);
        if (!continueOpen) wanted.insert(wanted.end(), Preferred().begin(), Preferred().end());
        // A guided tutorial lifts what it wants tapped above its shade.
        if (eng::SceneObject* items = engine.Find("Popup/UITutorial(Clone)/Canvas/Items")) {
            for (eng::Transform* child : items->transform()->children()) {
                // Where it is shown: the tutorial takes the tap there, whichever of its widgets is on top.
                eng::Vector2 at;
                if (!child->sceneObject()->activeInHierarchy() ||
                    !eng::EventSystem::ScreenPointOf(child->sceneObject(), at))
                    continue;
                Press(input, at, frame);
                return true;
            }
        }
        for (const std::string& name : wanted) {
            if (name.empty()) continue;
            for (eng::Button* b : engine.FindObjectsOfType<eng::Button>()) {
                if (b->sceneObject()->name() != name || !b->IsInteractable()) continue;
                if (name == kLeagueCard && m_tappedOnce.count(b->sceneObject())) continue;
                eng::Vector2 at;
                if (!Reachable(b->sceneObject(), at)) continue;
                Press(input, at, frame);
                if (continueOpen && planned && name != "Exit") ++m_revives;
                if (name == "Pause") m_lastPause = frame;
                if (entry && name == next) ++m_entered;
                if (planned && m_planTaps < m_plan.taps.size() && name == m_plan.taps[m_planTaps]) ++m_planTaps;
                if (name == kLeagueCard) m_tappedOnce.insert(b->sceneObject());
                return true;
            }
        }
        return false;
    }

    // A point of the button a finger reaches (the topmost widget there is the
    // button or inside it): its centre, else a point towards an edge.
    static bool Reachable(const eng::SceneObject* button, eng::Vector2& at) {
        const auto* rect = button->GetComponent<eng::UIRect>();
        if (!rect) return false;
        const auto corners = rect->WorldCorners();
        const eng::Camera* camera = eng::EventSystem::CameraOf(button);
        for (const auto& [u, v] : {std::pair{0.5f, 0.5f},
                                   {0.5f, 0.1f},
                                   {0.5f, 0.9f},
                                   {0.1f, 0.5f},
                                   {0.9f, 0.5f},
                                   {0.1f, 0.1f},
                                   {0.9f, 0.9f},
                                   // A whole-screen back shows only at the screen's edges round its window.
                                   {0.5f, 0.02f},
                                   {0.5f, 0.98f}}) {
            const eng::Vector3 world = corners[0] + (corners[3] - corners[0]) * u + (corners[1] - corners[0]) * v;
            at = eng::EventSystem::WorldToScreen(camera, world);
            auto hit = eng::EventSystem::Raycast(at);
            if (hit && Within(hit->gameObject, button)) return true;
        }
        return false;
    }

    static bool Within(const eng::SceneObject* hit, const eng::SceneObject* button) {
        for (const eng::Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
            if (t->sceneObject() == button) return true;
        return false;
    }

    // The finger on the craft: towards the nearest monster while the plan wants
    // a death, else only sideways, under it, so the craft's fire reaches what a
    // still craft would not (a boss off to one side).
    void Steer(eng::Engine& engine, eng::Input& input) {
        auto* root = engine.FindObjectOfType<StageGameManager>();
        UnitPlayer* craft = root ? root->GetUnitPlayer() : nullptr;
        if (!craft) return Lift(input);
        const bool kill = m_planned && m_deathsCaused < m_plan.deaths;
        if (craft->IsDead()) {
            if (kill && !m_wasDead) ++m_deathsCaused;
            m_wasDead = true;
            return Lift(input);
        }
        m_wasDead = false;
        const UnitManager* units = root->GetUnitManager();
        const Unit::UnitList* monsters = units ? units->GetEnemyListByUnitType(UnitType::UT_Player) : nullptr;
        if (!monsters || monsters->empty()) return;
        const eng::Vector3 from = craft->GetPosition();
        eng::Vector3 best;
        float bestDistance = 1e30f;
        for (const Unit* m : *monsters) {
            if (!m || m->IsDead()) continue;
            const eng::Vector3 p = m->GetPosition();
            const float d = (p.x - from.x) * (p.x - from.x) + (p.y - from.y) * (p.y - from.y);
            if (d < bestDistance) bestDistance = d, best = p;
        }
        if (bestDistance >= 1e30f) return;
        const eng::Display& display = engine.display();
        const eng::Vector2 centre{display.screenWidth * 0.5f, display.screenHeight * 0.3f};
        if (!m_dragging || std::fabs(m_drag.x - centre.x) > display.screenWidth * 0.4f ||
            std::fabs(m_drag.y - centre.y) > display.screenHeight * 0.25f) {
            Lift(input);
            m_drag = centre;
            input.PointerDown(m_drag, 1);
            m_dragging = true;
            return;
        }
        const float dx = best.x - from.x, dy = best.y - from.y;
        const float step = display.screenWidth * 0.04f;
        if (!kill) {
            // Small moves, so the craft settles under its target instead of swinging past it.
            if (std::fabs(dx) < kAimBand) return;
            m_drag.x += std::clamp(dx * kAimGain, -step * 0.25f, step * 0.25f);
            input.PointerMove(m_drag, 1);
            return;
        }
        const float length = std::sqrt(dx * dx + dy * dy);
        if (length < 1e-4f) return;
        m_drag = {m_drag.x + dx / length * step, m_drag.y + dy / length * step};
        input.PointerMove(m_drag, 1);
    }

    static constexpr int64_t kLookFrames = 45;    // a new popup's look before the first tap on it
    static constexpr int64_t kEntryFrames = 900;  // the way in's time to bring its battle
    static constexpr float kAimBand = 0.05f;      // world units: close enough under the target
    static constexpr float kAimGain = 200.f;      // finger pixels per world unit still to go

    Plan m_plan;
    std::unique_ptr<replay_driver::SessionPlan> m_session;
    eng::Vector2 m_at, m_drag;
    int64_t m_upAt = 0, m_nextTap = 0, m_lastPause = 0, m_battleFrames = 0;
    size_t m_revives = 0;
    size_t m_entered = 0;   // the plan's way-in buttons tapped
    size_t m_planTaps = 0;  // the plan's own battle buttons tapped
    int64_t m_lobbyClearFrames = 0, m_entryFrames = 0;
    std::set<const eng::SceneObject*> m_tappedOnce;  // compared only, never read
    int m_deathsCaused = 0, m_lobbyFrames = 0;
    std::string m_scene;
    bool m_dragging = false, m_wasDead = false;
    const UIPopup* m_topPopup = nullptr;  // compared only, never read
    bool m_planned = false;               // the battle under way is the plan's
    bool m_playedPlan = false;            // the plan's battle has started
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || std::strcmp(argv[1], "--plan") != 0 || !Plans().count(argv[2])) {
        std::cerr << "usage: tamrel_run_driver --plan NAME [--picture-list FILE] CLIENT-OPTIONS...\n  plans:";
        for (const auto& [name, plan] : Plans()) std::cerr << " " << name;
        std::cerr << "\n";
        return 2;
    }
    auto driver = std::make_shared<Driver>(Plans().at(argv[2]));
    int first = 3;
    std::string pictures;
    if (argc > 4 && std::strcmp(argv[3], "--picture-list") == 0) pictures = argv[4], first = 5;
    // The client sees its own name, then the options after the plan.
    std::vector<char*> args{argv[0]};
    for (int i = first; i < argc; ++i) args.push_back(argv[i]);
    int status = app::ClientMain(static_cast<int>(args.size()), args.data(), driver);
    if (const replay_driver::SessionPlan* session = driver->session()) {
        if (session->Failed() || !session->Finished()) {
            std::cerr << "tamrel_run_driver: the session stopped at "
                      << (session->Failed() ? session->failure() : "an unfinished step") << "\n";
            status = 1;
        }
        if (!pictures.empty() && !session->WritePictures(pictures)) {
            std::cerr << "tamrel_run_driver: cannot write " << pictures << "\n";
            status = 1;
        }
    }
    return status;
}
