// The player of the committed replays: the real client, recording (its
// --record-input), with a scripted finger instead of a person's. Each frame it
// looks at the screen as a player would and taps the button its plan prefers
// among those a finger can reach (the topmost widget at the button's centre is
// the button), or drags the craft into the monsters' fire when the plan wants
// a death. Only its finger reaches the game, so the file it leaves holds
// nothing a person could not have done. scripts/record-runs.sh runs it.
//
//   tamrel_run_driver --plan NAME [--picture-list FILE] CLIENT-OPTIONS...
//
// The plan "session" goes on in the lobby after the first run (SessionPlan.h)
// and writes the frames of its pictures to the --picture-list FILE.

#include <cmath>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Script/Common/GamePopupManager.h"
#include "Script/Game/StageGameManager.h"
#include "Script/Game/Unit/UnitManager.h"
#include "Script/Game/Unit/UnitPlayer.h"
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
    bool session = false;              // the lobby's screens after the first run (SessionPlan.h)
};

const std::map<std::string, Plan>& Plans() {
    static const std::map<std::string, Plan> plans = {
        {"stage-clear", {}},
        {"stage-revive-clear", {{"Ruby"}, 1, false}},
        {"stage-fail", {{}, 1, false}},
        {"stage-surrender", {{}, 0, true}},
        {"session", {{}, 0, false, true}},
    };
    return plans;
}

// Buttons the finger takes, best first; a plan's own come before them.
const std::vector<std::string>& Preferred() {
    static const std::vector<std::string> names = {"Lobby",       "TapToContinue", "Continue",
                                                   "Claim",       "CardGold",      "UIGameSkillSelectItem(Clone)",
                                                   "Select",      "Confirm",       "OK",
                                                   "Ok",          "Yes",           "Close",
                                                   "CloseButton", "Back",          "UserInteractNext",
                                                   "ClickNext",   "Exit"};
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
        // The plan is played in the new device's first run (the intro's); the recording ends in the lobby after it.
        if (scene != m_scene && scene == "StageGame") ++m_battles;
        if (scene == "StageGame") ++m_battleFrames;
        m_scene = scene;
        if (m_session && m_session->Observe(engine, frame)) return;
        if (m_session && m_battles >= 1 && (scene == "Lobby" || m_session->Started())) {
            if (m_session->Act(engine, frame, [&](eng::Vector2 at) { Press(input, at, frame); })) return;
        }
        if (!m_session && m_battles >= 1 && scene == "Lobby" && ++m_lobbyFrames > 240) {
            engine.Quit();
            return;
        }
        if (GamePopupManager::IsOpenedLoading()) return Lift(input);
        if (frame >= m_nextTap && Tap(engine, input, frame)) return;
        if (scene == "StageGame") Steer(engine, input);
    }

private:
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
        const bool planned = m_battles == 1;
        const bool continueOpen = popups && popups->IsOpenedPopup(PopupId(GAME_UI_ID::UI_GAME_CONTINUE));
        if (continueOpen)
            wanted.push_back(planned && m_revives < m_plan.revives.size() ? m_plan.revives[m_revives] : "Exit");
        // The pause once the battle is well under way (again while no pause popup answers it).
        const bool pauseNow = m_battleFrames > 1400 && frame > m_lastPause + 120;
        if (planned && m_plan.surrender) wanted.insert(wanted.end(), {"GoToLobby", pauseNow ? "Pause" : ""});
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
                eng::Vector2 at;
                if (!Reachable(b->sceneObject(), at)) continue;
                Press(input, at, frame);
                if (continueOpen && planned && name != "Exit") ++m_revives;
                if (name == "Pause") m_lastPause = frame;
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
                                   {0.9f, 0.9f}}) {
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

    // A death: the finger drags the craft towards the nearest monster.
    void Steer(eng::Engine& engine, eng::Input& input) {
        auto* root = engine.FindObjectOfType<StageGameManager>();
        UnitPlayer* craft = root ? root->GetUnitPlayer() : nullptr;
        if (!craft || m_battles != 1 || m_deathsCaused >= m_plan.deaths) return Lift(input);
        if (craft->IsDead()) {
            if (!m_wasDead) ++m_deathsCaused;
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
        const float length = std::sqrt(dx * dx + dy * dy);
        if (length < 1e-4f) return;
        const float step = display.screenWidth * 0.04f;
        m_drag = {m_drag.x + dx / length * step, m_drag.y + dy / length * step};
        input.PointerMove(m_drag, 1);
    }

    Plan m_plan;
    std::unique_ptr<replay_driver::SessionPlan> m_session;
    eng::Vector2 m_at, m_drag;
    int64_t m_upAt = 0, m_nextTap = 0, m_lastPause = 0, m_battleFrames = 0;
    size_t m_revives = 0;
    int m_deathsCaused = 0, m_lobbyFrames = 0, m_battles = 0;
    std::string m_scene;
    bool m_dragging = false, m_wasDead = false;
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
