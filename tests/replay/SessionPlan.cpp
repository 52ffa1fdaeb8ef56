#include "tests/replay/SessionPlan.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <utility>

#include "Script/Common/Ads.h"
#include "Script/Common/GamePopupManager.h"
#include "framework/ui/UIPopup.h"
#include "framework/ui/UIPopupID.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/Log.h"
#include "platform/PointerEvents.h"
#include "platform/UI.h"
#include "platform/UIRect.h"
#include "platform/WidgetList.h"

namespace replay_driver {

namespace {

using Kind = SessionStep::Kind;

// Frames a popup shows before the finger touches it, and the frame of that
// wait its picture is taken in.
constexpr int64_t kSettleFrames = 30;
constexpr int64_t kPictureAfter = 28;
// Frames between two taps of the plan, and between two looks for a button.
constexpr int64_t kTapGap = 30;
constexpr int64_t kLookGap = 5;
// Frames a step waits for its button before the finger closes what may cover
// it, and before the step fails.
constexpr int64_t kDismissAfter = 45;
constexpr int64_t kGiveUpAfter = 1200;
// Frames a stage run may take from PLAY back to the lobby.
constexpr int64_t kRunLimit = 30000;
// Wheel notches a step may turn looking for its button.
constexpr int kMaxScrolls = 80;

SessionStep Tap(std::string what, std::string button, std::string under = "", std::string picture = "") {
    return {Kind::Tap, std::move(what), std::move(button), std::move(under), std::move(picture), 0, {}};
}
// A tap on the first entry of that name whose marks show as asked.
SessionStep Pick(std::string what, std::string button, std::string under, std::vector<std::string> marks) {
    return {Kind::Tap, std::move(what), std::move(button), std::move(under), "", 0, std::move(marks)};
}
SessionStep Back(std::string what, std::string picture = "") {
    return {Kind::Back, std::move(what), "", "", std::move(picture), 0, {}};
}
SessionStep Run(std::string what) { return {Kind::Run, std::move(what), "", "", "", 0, {}}; }
SessionStep Idle(std::string what, int frames) { return {Kind::Idle, std::move(what), "", "", "", frames, {}}; }

std::vector<SessionStep> Steps() {
    return {
        // The arrival after the intro's run: its cards, the level-up and the
        // tutorials are followed or closed on the way; the day's bonuses are taken.
        Tap("take the daily bonus", "Day1", "UIDailyBonus"),
        Tap("take the welcome bonus", "Claim", "UIWelcomeBonus"),
        Tap("start a stage run", "Play", "Lobby/Windows", "lobby"),
        Run("the stage run, back to the lobby"),
        // The second clear opened the quick patrol: its two hours of experience take the account up.
        Tap("open the patrol", "Icon_2", "Lobby/Windows"),
        Tap("ask for a quick patrol", "QuickOn", "UIPatrolEarning"),
        Tap("pay the quick patrol by an advert", "PayAd", "UIPatrolQuickEarning"),
        // The shop.
        Tap("open the shop", "Tab_Shop", "Lobby/UnderMenu"),
        Tap("take the daily free rubies", "Button", "Daily/RubyFree", "shop"),
        Tap("close the free rubies' reward", "TapClose", "UIRewardItem"),
        Tap("open a supply crate by an advert", "Button", "SupplyNormal/Ads"),
        Tap("open the crate", "Crate", "UIResultItemChest"),
        Tap("close the crate's reward", "TapClose", "UIRewardItem", "crate-result"),
        Tap("buy a ruby pack from the store", "Button", "Ruby/Ruby_0"),
        // Equipment: the welcome bonus's two spare weapons, one of them worn in
        // place of the first; the worn one levelled up, then the three merged.
        Tap("open the equipment", "Tab_Equip", "Lobby/UnderMenu"),
        Idle("look at the equipment", 60),
        Tap("open a spare weapon", "Slot", "ListEquip", "equipment"),
        Tap("wear the spare weapon", "Equip", "UIEquipItemInfo"),
        Tap("open the worn weapon", "Tile", "MyEquipInfo/Slot"),
        Tap("level the weapon up", "LevelUp", "UIEquipItemInfo"),
        Tap("open the merge", "Merge", "ListEquip"),
        Idle("look at the merge", 60),
        Pick("put the worn weapon in the main slot", "UIEquipMergeListItem(Clone)", "MergeList", {"Body/Equiped"}),
        Pick("add a spare weapon", "UIEquipMergeListItem(Clone)", "MergeList", {"!Body/Check", "!Body/Lock"}),
        Pick("add the other", "UIEquipMergeListItem(Clone)", "MergeList", {"!Body/Check", "!Body/Lock"}),
        Tap("merge the three", "Merge", "UIEquipMerge(Clone)", "merge"),
        Idle("watch the merge", 240),
        Tap("close the merge's result", "TapToClose", "UIEquipMergeSuccess"),
        Tap("close the merge", "Close", "UIEquipMerge(Clone)"),
        // Upgrades.
        Tap("open the upgrades", "Tab_Upgrade", "Lobby/UnderMenu"),
        Idle("look at the upgrades", 60),
        Tap("pick an upgrade", "Normal_1", "UpgradeList", "upgrade-tree"),
        Tap("buy the upgrade", "Buy", "Upgrade"),
        Tap("back to the lobby", "Tab_Lobby", "Lobby/UnderMenu"),
        // Missions, the seven-day challenge, the growth fund and the membership.
        Tap("open the missions", "Icon_1", "Lobby/Windows"),
        Idle("look at the missions", 60),
        Tap("take a finished mission", "Claim", "UIMission", "missions"),
        Tap("close the missions", "Close", "UIMission"),
        Tap("open the seven-day challenge", "Icon_6", "Lobby/Windows"),
        Idle("look at the challenge", 60),
        Tap("take a finished challenge", "Claim", "UISevenDayChallenge", "seven-day-challenge"),
        Tap("close the challenge", "Close", "UISevenDayChallenge"),
        Tap("open the growth fund", "Icon_10", "Lobby/Windows"),
        Idle("look at the growth fund", 60),
        Tap("close the growth fund", "Close", "UIGrowthFund", "growth-fund"),
        Tap("open the membership", "Icon_3", "Lobby/Windows"),
        Idle("look at the membership", 60),
        Tap("close the membership", "Close", "UIMembership", "membership"),
        // Settings, then the back key's quit prompt.
        Tap("open the menu", "Menu", "Lobby/TopInfo"),
        Tap("open the settings", "Setting", ""),
        Tap("close the settings", "Close", "UISetting"),
        Back("ask to quit"),
        Tap("quit", "Yes", "Popup/"),
    };
}

// Popups pictured once they have settled, the first time each opens.
const std::vector<std::pair<GAME_UI_ID, const char*>>& PopupPictures() {
    static const std::vector<std::pair<GAME_UI_ID, const char*>> pictures = {
        {GAME_UI_ID::UI_GAME_ZONE_CLEAR, "skill-offer"},
        {GAME_UI_ID::UI_GAME_RESULT, "stage-result"},
    };
    return pictures;
}

// Buttons that close what covers the lobby, best first.
const std::vector<std::string>& Dismissers() {
    static const std::vector<std::string> names = {"TapToContinue", "Claim", "Confirm",     "OK",   "Ok",
                                                   "Yes",           "Close", "CloseButton", "Exit", "Back",
                                                   "TapClose",      "Crate"};
    return names;
}

bool Within(const eng::SceneObject* hit, const eng::SceneObject* object) {
    for (const eng::Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
        if (t->sceneObject() == object) return true;
    return false;
}

// Whether a finger at that point reaches the object: the topmost widget there
// is the object or inside it, and no other handler of taps nearer to it
// takes the tap first.
bool Reaches(eng::Vector2 at, eng::SceneObject* object) {
    auto hit = eng::EventSystem::Raycast(at);
    if (!hit || !Within(hit->gameObject, object)) return false;
    eng::SceneObject* handler = eng::EventSystem::GetEventHandler<eng::IPointerClickHandler>(hit->gameObject);
    return handler == nullptr || handler == object || Within(object, handler) || Within(handler, object);
}

// A point of the object a finger reaches: its centre, else points over its
// rectangle (a back that covers the window is reached beside the window on it).
bool ReachPoint(eng::SceneObject* object, eng::Vector2& at) {
    if (!eng::EventSystem::ScreenPointOf(object, at)) return false;
    if (Reaches(at, object)) return true;
    const auto* rect = object->GetComponent<eng::UIRect>();
    if (!rect) return false;
    const auto corners = rect->WorldCorners();
    const eng::Camera* camera = eng::EventSystem::CameraOf(object);
    // A grid over the rectangle, then its edges (a back that covers the window
    // shows only round the window on it).
    std::vector<std::pair<float, float>> points;
    constexpr int kSteps = 8;
    for (int row = 1; row < kSteps; ++row)
        for (int column = 1; column < kSteps; ++column)
            points.emplace_back(static_cast<float>(column) / kSteps, static_cast<float>(row) / kSteps);
    for (int k = 1; k < kSteps; ++k) {
        const float t = static_cast<float>(k) / kSteps;
        points.insert(points.end(), {{t, 0.02f}, {t, 0.98f}, {0.02f, t}, {0.98f, t}});
    }
    for (const auto& [u, v] : points) {
        const eng::Vector3 world = corners[0] + (corners[3] - corners[0]) * u + (corners[1] - corners[0]) * v;
        at = eng::EventSystem::WorldToScreen(camera, world);
        if (Reaches(at, object)) return true;
    }
    return false;
}

bool Takes(eng::SceneObject* object) {
    if (auto* selectable = object->GetComponent<eng::Selectable>()) return selectable->IsInteractable();
    return true;
}

// The objects taking taps, each once, that `wanted` accepts.
template <class F>
std::vector<eng::SceneObject*> TapTakers(eng::Engine& engine, F wanted) {
    std::vector<eng::SceneObject*> out;
    for (eng::IPointerClickHandler* handler : engine.FindObjectsOfType<eng::IPointerClickHandler>()) {
        auto* component = dynamic_cast<eng::Component*>(handler);
        eng::SceneObject* object = component ? component->sceneObject() : nullptr;
        if (!object || std::find(out.begin(), out.end(), object) != out.end() || !Takes(object) || !wanted(object))
            continue;
        out.push_back(object);
    }
    return out;
}

bool Named(const eng::SceneObject* object, const std::string& name, const std::string& under) {
    return object->name() == name && (under.empty() || eng::ObjectPath(object).find(under) != std::string::npos);
}

bool Marked(const eng::SceneObject* object, const std::vector<std::string>& marks) {
    for (const std::string& mark : marks) {
        const bool shown = mark.empty() || mark[0] != '!';
        const eng::Transform* part = object->transform()->Find(shown ? mark : mark.substr(1));
        if ((part && part->sceneObject()->activeInHierarchy()) != shown) return false;
    }
    return true;
}

// The objects taking taps that a finger reaches now, with the point.
std::vector<std::pair<eng::SceneObject*, eng::Vector2>> Reachable(eng::Engine& engine) {
    std::vector<std::pair<eng::SceneObject*, eng::Vector2>> out;
    for (eng::SceneObject* object : TapTakers(engine, [](const eng::SceneObject*) { return true; })) {
        eng::Vector2 at;
        if (ReachPoint(object, at)) out.emplace_back(object, at);
    }
    return out;
}

bool Find(eng::Engine& engine, const std::string& name, const std::string& under, eng::Vector2& at,
          const std::vector<std::string>& marks = {}) {
    for (eng::SceneObject* object :
         TapTakers(engine, [&](const eng::SceneObject* o) { return Named(o, name, under) && Marked(o, marks); }))
        if (ReachPoint(object, at)) return true;
    return false;
}

// A wheel turn over the scroll view holding the named object when it lies
// outside the view: false when it is not in one or is already inside.
bool ScrollTowards(eng::Engine& engine, const std::string& name, const std::string& under) {
    for (eng::UIRect* rect : engine.FindObjectsOfType<eng::UIRect>()) {
        eng::SceneObject* object = rect->sceneObject();
        if (!Named(object, name, under)) continue;
        auto* view = object->GetComponentInParent<eng::ScrollView>();
        eng::UIRect* port = view ? view->viewport() : nullptr;
        eng::Vector2 at, centre;
        if (!port || !eng::EventSystem::ScreenPointOf(object, at) ||
            !eng::EventSystem::ScreenPointOf(port->sceneObject(), centre))
            continue;
        const auto corners = port->WorldCorners();
        const eng::Camera* camera = eng::EventSystem::CameraOf(port->sceneObject());
        const eng::Vector2 low = eng::EventSystem::WorldToScreen(camera, corners[0]);
        const eng::Vector2 high = eng::EventSystem::WorldToScreen(camera, corners[2]);
        const float margin = (high.y - low.y) * 0.15f;
        if (at.y > low.y + margin && at.y < high.y - margin) continue;
        // A turn towards the user brings up what lies below.
        engine.input().PointerScroll(centre, {0, at.y < centre.y ? -1.0f : 1.0f});
        return true;
    }
    return false;
}

// Whether a popup other than a passing toast is up.
bool PopupShown() {
    GamePopupManager* popups = GamePopupManager::Instance();
    if (!popups) return false;
    for (UIPopup* popup : popups->GetOpenedPopup())
        if (popup->GetPopupID() != PopupId(GAME_UI_ID::UI_TOAST_MESSAGE)) return true;
    return false;
}

std::string ReachableText(eng::Engine& engine) {
    std::string text;
    for (const auto& [object, at] : Reachable(engine)) text += "\n  " + eng::ObjectPath(object);
    return text;
}

bool Tracing() {
    static const bool on = std::getenv("TAMREL_SESSION_TRACE") != nullptr;
    return on;
}

std::string StepText(size_t index, const SessionStep& step) {
    std::string text = "step " + std::to_string(index + 1) + " (" + step.what;
    if (!step.button.empty()) text += ": " + step.button;
    if (!step.under.empty()) text += " under " + step.under;
    return text + ")";
}

}  // namespace

SessionPlan::SessionPlan() : m_steps(Steps()) {}

void SessionPlan::Picture(const std::string& name, int64_t frame) {
    if (name.empty() || m_taken.count(name) || m_pictures.count(frame)) return;
    m_taken[name] = frame;
    m_pictures[frame] = name;
}

bool SessionPlan::Observe(eng::Engine& engine, int64_t frame) {
    const std::string scene = engine.ActiveSceneName();
    if (scene != m_scene) {
        m_scene = scene;
        m_sceneStart = frame;
        if (scene == "StageGame") ++m_battles;
    }
    const int64_t inScene = frame - m_sceneStart;
    if (scene == "Title" && inScene == 20) Picture("title", frame);
    if (scene == "Intro" && inScene == 90) Picture("intro", frame);

    GamePopupManager* popups = GamePopupManager::Instance();
    std::vector<UIPopup*> open = popups ? popups->GetOpenedPopup() : std::vector<UIPopup*>{};
    if (scene == "StageGame" && m_battles == 1 && inScene >= 600 && open.empty()) Picture("battle", frame);

    std::map<const void*, int64_t> still;
    bool settling = false;
    for (UIPopup* popup : open) {
        const int id = popup->GetPopupID();
        if (id == PopupId(UI_ID::UI_LOADING) || id == PopupId(GAME_UI_ID::UI_TOAST_MESSAGE)) continue;
        auto known = m_openedAt.find(popup);
        const int64_t since = known == m_openedAt.end() ? frame : known->second;
        still[popup] = since;
        if (frame - since < kSettleFrames) settling = true;
        if (frame - since == kPictureAfter)
            for (const auto& [pictured, name] : PopupPictures())
                if (PopupId(pictured) == id) Picture(name, frame);
    }
    m_openedAt = std::move(still);
    return settling;
}

bool SessionPlan::FollowTutorial(eng::Engine& engine, const Tap& tap) {
    GamePopupManager* popups = GamePopupManager::Instance();
    if (!popups || !popups->IsOpenedPopup(PopupId(GAME_UI_ID::UI_TUTORIAL))) return false;
    // A step pointing at a widget takes the tap on the click area laid over
    // it; a step of words takes it anywhere on its shade.
    for (const char* name : {"ClickNext", "UserInteractNext"}) {
        eng::SceneObject* object = engine.Find(std::string("Popup/UITutorial(Clone)/Canvas/") + name);
        eng::Vector2 at;
        if (!object || !object->activeInHierarchy() || !ReachPoint(object, at)) continue;
        if (Tracing()) eng::Log::Info(std::string("Session: follows the tutorial: ") + name);
        tap(at);
        return true;
    }
    return false;
}

bool SessionPlan::Dismiss(eng::Engine& engine, const Tap& tap) {
    for (const std::string& name : Dismissers()) {
        eng::Vector2 at;
        if (!Find(engine, name, "Popup/", at)) continue;
        if (Tracing()) eng::Log::Info("Session: closes " + name);
        tap(at);
        return true;
    }
    return false;
}

void SessionPlan::Advance(int64_t frame) {
    ++m_step;
    m_stepStart = -1;
    m_waited = 0;
    m_scrolls = 0;
    m_runLeftLobby = false;
    m_nextTap = frame + kTapGap;
}

void SessionPlan::Fail(eng::Engine& engine, const std::string& why) {
    m_failure = why;
    eng::Log::Error("Session: " + why + "; a finger reaches:" + ReachableText(engine));
    engine.Quit();
}

bool SessionPlan::Act(eng::Engine& engine, int64_t frame, const Tap& tap) {
    m_started = true;
    if (Failed() || Finished()) return true;
    const SessionStep& step = m_steps[m_step];
    const std::string scene = engine.ActiveSceneName();
    if (m_stepStart < 0) m_stepStart = frame;

    if (step.kind == Kind::Run) {
        if (scene != "Lobby") m_runLeftLobby = true;
        if (frame - m_stepStart > kRunLimit) {
            Fail(engine, StepText(m_step, step) + " did not come back to the lobby");
            return true;
        }
        if (!m_runLeftLobby) return true;
        if (scene != "Lobby" || GamePopupManager::IsOpenedLoading()) return false;
        eng::Log::Info("Session: " + StepText(m_step, step) + " back at frame " + std::to_string(frame));
        Advance(frame);
        return true;
    }
    if (scene != "Lobby") {
        Fail(engine, StepText(m_step, step) + " found the scene " + scene + " instead of the lobby");
        return true;
    }
    // The finger rests between taps and while the game waits: a reply, or an advert on screen.
    const Ads* ads = Ads::Instance();
    if (frame < m_nextTap || GamePopupManager::IsOpenedLoading() || (ads && ads->IsShowAds())) return true;
    if (step.kind == Kind::Idle) {
        if (frame - m_stepStart >= step.frames) Advance(frame);
        return true;
    }
    // Frames spent looking for the step's button; whatever the finger does on the way starts them again.
    const int64_t waited = m_waited;
    m_waited += kLookGap;
    if (FollowTutorial(engine, tap)) {
        m_nextTap = frame + kTapGap;
        m_waited = 0;
        return true;
    }
    if (step.kind == Kind::Back && !PopupShown()) {
        Picture(step.picture, frame - 1);
        engine.input().TapKey(eng::KeyCode::Escape);
        eng::Log::Info("Session: " + StepText(m_step, step) + " at frame " + std::to_string(frame));
        Advance(frame);
        return true;
    }
    eng::Vector2 at;
    if (step.kind == Kind::Tap && Find(engine, step.button, step.under, at, step.marks)) {
        Picture(step.picture, frame - 1);
        tap(at);
        eng::Log::Info("Session: " + StepText(m_step, step) + " at frame " + std::to_string(frame));
        Advance(frame);
        return true;
    }
    if (step.kind == Kind::Tap && m_scrolls < kMaxScrolls && ScrollTowards(engine, step.button, step.under)) {
        ++m_scrolls;
        m_nextTap = frame + 6;
        return true;
    }
    m_nextTap = frame + kLookGap;
    if (Tracing() && waited % 300 == kDismissAfter + kLookGap)
        eng::Log::Info("Session: " + StepText(m_step, step) + " waits; a finger reaches:" + ReachableText(engine));
    if (waited >= kDismissAfter && Dismiss(engine, tap)) {
        m_nextTap = frame + kTapGap;
        m_waited = kDismissAfter;
        return true;
    }
    if (waited > kGiveUpAfter) Fail(engine, StepText(m_step, step) + ": the button never showed");
    return true;
}

bool SessionPlan::WritePictures(const std::filesystem::path& file) const {
    std::ofstream out(file);
    out << "# The session's pictures: the frame of the replay each is taken at, and its name.\n";
    for (const auto& [frame, name] : m_pictures) out << frame << " " << name << "\n";
    return static_cast<bool>(out);
}

}  // namespace replay_driver
