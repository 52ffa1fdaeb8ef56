// What a player meets in the real scenes with the real popups (no recording
// stand-ins): the frame's widget list shows each popup above its scene, taps
// written in the window's pixels reach what the list shows on top, labels are
// legible at the default window, and the back key goes where the lobby sends it.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/GamePopupTemplates.h"
#include "Script/Common/UIMessageBoxGame.h"
#include "Script/GameServices.h"
#include "Script/Info/GameData.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/LobbyManager.h"
#include "Script/Lobby/UICountEnergy.h"
#include "Script/Lobby/UILobbyManager.h"
#include "Script/Lobby/UILobbyTopInfo.h"
#include "Script/Title/TitleManager.h"
#include "TitleTestSupport.h"
#include "framework/ui/UIPopupID.h"
#include "platform/DrawList.h"
#include "platform/EventSystem.h"
#include "platform/InputRecording.h"
#include "platform/Settings.h"
#include "platform/UI.h"
#include "platform/WidgetList.h"
#include "tests/support/ProtocolTestServer.h"

namespace server_test {
namespace {

struct Widget {
    std::string kind, path;
    float x = 0, y = 0, w = 0, h = 0;
    std::string text;
    bool Holds(eng::Vector2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    eng::Vector2 Centre() const { return {x + w * 0.5f, y + h * 0.5f}; }
    bool Under(const std::string& root) const { return path == root || path.rfind(root + "/", 0) == 0; }
};

std::vector<Widget> ReadWidgets(const std::string& text) {
    std::vector<Widget> out;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        Widget w;
        std::istringstream fields(line);
        std::string rect;
        std::getline(fields, w.kind, '\t');
        std::getline(fields, w.path, '\t');
        std::getline(fields, rect, '\t');
        std::getline(fields, w.text);
        std::istringstream(rect) >> w.x >> w.y >> w.w >> w.h;
        out.push_back(w);
    }
    return out;
}

// The last painted widget at the point (output pixels), if any.
const Widget* TopAt(const std::vector<Widget>& widgets, eng::Vector2 p) {
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it)
        if (it->Holds(p)) return &*it;
    return nullptr;
}

// The title fixture with the game's own popups and start-up seams in place of
// the recorders, and the default window's 450 x 800 output.
struct RealPopups : TitleFixture {
    explicit RealPopups(std::function<void(Json&)> tweak = {}) : TitleFixture(std::move(tweak)) {
        GameBoxes::Set(nullptr);
        game::InstallGameServices();
        RegisterGamePopupTemplates(t->engine().resources());
        (*t)->display().outputWidth = 450;
        (*t)->display().outputHeight = 800;
        script = std::make_shared<eng::InputScript>();
        t->engine().AddInputSource(script);
    }

    std::vector<Widget> Widgets() {
        return ReadWidgets(eng::WidgetListText(t->engine(), eng::BuildDrawList(t->engine())));
    }
    // A tap at a point of the window, played through an input script as a recorded one would be.
    void Tap(eng::Vector2 at) {
        const int64_t frame = t->engine().time().frameCount + 1;
        std::ostringstream s;
        s << frame << " down 0 " << at.x << ' ' << at.y << '\n' << frame + 1 << " up 0 " << at.x << ' ' << at.y << '\n';
        script->Parse(s.str());
        Frames(3);
    }
    void Key() {
        const int64_t frame = t->engine().time().frameCount + 1;
        script->Parse(std::to_string(frame) + " key down escape\n" + std::to_string(frame + 1) + " key up escape\n");
        Frames(3);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) tamrel_test::DeviceFrame(*t);
    }
    bool ToScene(const std::string& scene) {
        if (!RunUntil([&] { return t->engine().ActiveSceneName() == scene; }, 4000)) return false;
        return scene != "Lobby" || FinishArrival();
    }

    std::shared_ptr<eng::InputScript> script;
};

// The widget of that kind whose path ends with the suffix; null when none.
const Widget* Find(const std::vector<Widget>& widgets, const std::string& kind, const std::string& suffix) {
    for (const Widget& w : widgets)
        if (w.kind == kind && w.path.size() >= suffix.size() &&
            w.path.compare(w.path.size() - suffix.size(), suffix.size(), suffix) == 0)
            return &w;
    return nullptr;
}

// Points every address the client has at a port where nothing listens.
void NoServer(RealPopups& f) {
    const std::string dead = "http://127.0.0.1:1/";
    eng::Settings& settings = f.t->engine().settings();
    for (const char* key : {"/network/gameServerAddress", "/network/analyticsAddress"}) settings.Set(key, dead);
    settings.Set("/identity/address", dead + "identity/");
    settings.Set("/maintenance/url", "https://127.0.0.1:1/maintenance.json");
    f.identity = std::make_shared<ServerIdentity>(dead + "identity/");
    LoginIdentity::Set(f.identity);
}

TEST(PopupsOverScenes, WithNoServerTheTitlesBoxIsPaintedOverTheSceneAndItsRetrySendsAgain) {
    RealPopups f;
    NoServer(f);
    f.StartTitle();
    ASSERT_TRUE(f.RunUntil(
        [&] {
            auto* box =
                dynamic_cast<UIMessageBoxGame*>(GamePopupManager::Instance()->GetPopup(PopupId(UI_ID::UI_MESSAGEBOX)));
            return box && box->IsOpenDone();
        },
        6000));
    // A failed user check shows the box before the road is chosen, so the title may show only part of its
    // art yet: whatever the scene paints, the box paints after all of it.
    std::vector<Widget> widgets = f.Widgets();
    auto lastOfScene =
        std::find_if(widgets.rbegin(), widgets.rend(), [](const Widget& w) { return w.path.rfind("Title", 0) == 0; });
    ASSERT_NE(lastOfScene, widgets.rend()) << "the title paints nothing";
    auto message = std::find_if(widgets.begin(), widgets.end(),
                                [](const Widget& w) { return w.kind == "text" && w.path.ends_with("Frame/Message"); });
    ASSERT_NE(message, widgets.end());
    EXPECT_GT(message - widgets.begin(), widgets.rend() - lastOfScene - 1)
        << "the box's text is painted under the title scene";
    EXPECT_NE(message->text.find("http://127.0.0.1:1/"), std::string::npos) << message->text;

    // The box's one button, Retry, is what the list shows on top at its centre; tapping it there sends the
    // user check again and closes the box.
    const Widget* ok = Find(widgets, "button", "ButtonsOK/OK");
    ASSERT_TRUE(ok);
    const Widget* top = TopAt(widgets, ok->Centre());
    ASSERT_TRUE(top);
    EXPECT_TRUE(top->Under(ok->path)) << top->path;
    const Widget* caption = Find(widgets, "text", "ButtonsOK/OK/Text");
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->text, "Retry");
    const int tries = f.Count("auth/user_check");
    f.Tap(ok->Centre());
    ASSERT_TRUE(f.RunUntil([&] { return f.Count("auth/user_check") > tries; }, 600));
    EXPECT_TRUE(
        f.RunUntil([&] { return !GamePopupManager::Instance()->IsOpenedPopup(PopupId(UI_ID::UI_MESSAGEBOX)); }, 120));
    EXPECT_FALSE(f.t->engine().QuitRequested());
}

// Every popup template opened over the scenes it shows in: at its own centre
// the topmost painted item is the popup's, and so is what a tap there hits,
// unless the popup lets taps through.
struct TemplateCase {
    int id;
    bool paintsAtCentre;  // the get-item layer paints nothing of its own
    bool takesTaps;       // the toast and the get-item layer let taps through
    std::function<UIPopup*()> open;
};

std::vector<TemplateCase> TemplateCases() {
    auto byId = [](int id) { return [id] { return GamePopupManager::Instance()->OpenPopup(id); }; };
    return {
        {PopupId(UI_ID::UI_MESSAGEBOX), true, true,
         [] { return GamePopupManager::OnMessageBox("Notice", "Hello", "", nullptr, MessageBoxType::MBT_Normal); }},
        {PopupId(UI_ID::UI_LOADING), true, true, [] { return GamePopupManager::ShowLoading(true); }},
        {PopupId(GAME_UI_ID::UI_TOAST_MESSAGE), true, false,
         [] { return GamePopupManager::OnToastMessage("Hello", ToastMessageType::TMT_Center); }},
        {PopupId(GAME_UI_ID::UI_REWARD_ITEM), true, true, byId(PopupId(GAME_UI_ID::UI_REWARD_ITEM))},
        {PopupId(GAME_UI_ID::UI_REFUND_ITEM), true, true, byId(PopupId(GAME_UI_ID::UI_REFUND_ITEM))},
        {PopupId(GAME_UI_ID::UI_RESULT_ITEM_CHEST), true, true, byId(PopupId(GAME_UI_ID::UI_RESULT_ITEM_CHEST))},
        {PopupId(GAME_UI_ID::UI_GET_ITEM_MANAGER), false, false, byId(PopupId(GAME_UI_ID::UI_GET_ITEM_MANAGER))},
        {PopupId(GAME_UI_ID::UI_PURCHASE_ENERGY), true, true, byId(PopupId(GAME_UI_ID::UI_PURCHASE_ENERGY))},
        {PopupId(GAME_UI_ID::UI_NOT_ENOUGH_ITEM), true, true,
         [] { return GamePopupManager::OnItemNowEnoughError(5, 3, nullptr); }},
        {PopupId(GAME_UI_ID::UI_NOT_ENOUGH_ENERGY), true, true,
         [] { return GamePopupManager::OnEnergyNotEnough(3, nullptr, nullptr); }},
    };
}

// Closes what the lobby opens on arrival: the server's notices, then the
// premium pack it offers once every popup has closed.
void CloseLobbyArrivalPopups(RealPopups& f) {
    GamePopupManager::Instance()->AllCloseOpenPopup();
    f.RunUntil([] { return GamePopupManager::Instance()->IsOpenedPopup(PopupId(GAME_UI_ID::UI_PREMIUM_PACK)); }, 600);
    GamePopupManager::Instance()->AllCloseOpenPopup();
    f.Frames(20);
}

void ExpectEveryTemplateOnTop(RealPopups& f, const std::string& scene) {
    for (const TemplateCase& c : TemplateCases()) {
        SCOPED_TRACE(scene + ": popup " + std::to_string(c.id));
        UIPopup* popup = c.open();
        ASSERT_TRUE(popup);
        f.Frames(20);  // past the open clip
        ASSERT_TRUE(popup->IsOpened());
        ASSERT_EQ(f.t->engine().ActiveSceneName(), scene);
        eng::Vector2 screen;
        ASSERT_TRUE(eng::EventSystem::ScreenPointOf(popup->m_canvas->sceneObject(), screen));
        const eng::Vector2 centre = f.t->engine().display().ScreenToOutput(screen);
        EXPECT_NEAR(centre.x, 225, 1);
        EXPECT_NEAR(centre.y, 400, 1);
        const std::string root = eng::ObjectPath(popup->sceneObject());
        std::vector<Widget> widgets = f.Widgets();
        const Widget* top = TopAt(widgets, centre);
        if (c.paintsAtCentre) {
            ASSERT_TRUE(top);
            EXPECT_TRUE(top->Under(root)) << top->path;
        } else {
            EXPECT_TRUE(!top || !top->Under(root)) << top->path;
        }
        auto hit = eng::EventSystem::Raycast(screen);
        const bool popupHit = hit && hit->gameObject->transform()->IsChildOf(popup->transform());
        EXPECT_EQ(popupHit, c.takesTaps) << (hit ? eng::ObjectPath(hit->gameObject) : std::string("nothing"));
        GamePopupManager::Instance()->AllCloseOpenPopup();
        GamePopupManager::HideLoading();
        f.Frames(20);
    }
}

TEST(PopupsOverScenes, EveryPopupTemplateIsOnTopOfTheTitleLobbyAndOtherScenes) {
    {
        // The title held where it stands: nothing answers, so it never leaves.
        RealPopups f;
        NoServer(f);
        f.StartTitle();
        ASSERT_TRUE(f.RunUntil(
            [&] { return GamePopupManager::Instance()->IsOpenedPopup(PopupId(UI_ID::UI_MESSAGEBOX)); }, 6000));
        f.Frames(20);
        ExpectEveryTemplateOnTop(f, "Title");
    }
    RealPopups f;
    f.server->SignInAndLogin("title-device-1");
    f.StartTitle();
    ASSERT_TRUE(f.ToScene("Lobby"));
    f.Frames(5);
    CloseLobbyArrivalPopups(f);
    ExpectEveryTemplateOnTop(f, "Lobby");
    // The battle scene holds only its root, yet the rule is the same there.
    f.t->engine().LoadSceneNow("StageGame");
    f.Frames(2);
    ExpectEveryTemplateOnTop(f, "StageGame");
}

// WCAG's relative luminance and contrast ratio.
float Luminance(eng::Color c) {
    auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
float Contrast(eng::Color a, eng::Color b) {
    float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Every label at least 14 pixels tall at the 450 x 800 window and at least
// 4.5 : 1 against what is painted under its centre.
void ExpectLegible(RealPopups& f, const std::string& what) {
    SCOPED_TRACE(what);
    eng::Engine& e = f.t->engine();
    std::vector<eng::DrawItem> items = eng::BuildDrawList(e);
    const float scale = static_cast<float>(e.display().OutputHeight()) / static_cast<float>(e.display().screenHeight);
    int labels = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const eng::DrawItem& text = items[i];
        if (text.kind != eng::DrawItem::Kind::Text) continue;
        ++labels;
        const std::string path = eng::ObjectPath(text.object) + " \"" + std::string(text.text) + "\"";
        EXPECT_GE(text.fontPixels * scale, 14.0f) << path;
        const eng::Vector2 c = (text.corners[0] + text.corners[2]) * 0.5f;
        eng::Color under(0, 0, 0, 1);  // the cleared picture
        for (size_t j = 0; j < i; ++j) {
            const eng::DrawItem& q = items[j];
            if (q.kind != eng::DrawItem::Kind::Quad) continue;
            float x0 = q.corners[0].x, x1 = q.corners[2].x, y0 = q.corners[0].y, y1 = q.corners[2].y;
            if (c.x < std::min(x0, x1) || c.x > std::max(x0, x1) || c.y < std::min(y0, y1) || c.y > std::max(y0, y1))
                continue;
            const float a = q.color.a;
            under = eng::Color(q.color.r * a + under.r * (1 - a), q.color.g * a + under.g * (1 - a),
                               q.color.b * a + under.b * (1 - a), 1);
        }
        EXPECT_GE(Contrast(text.color, under), 4.5f) << path;
    }
    EXPECT_GT(labels, 0);
}

TEST(PopupsOverScenes, LabelsAreLegibleAtTheDefaultWindow) {
    {
        RealPopups f;
        f.server->SignInAndLogin("title-device-1");
        f.StartTitle();
        ASSERT_TRUE(f.RunUntil([&] {
            auto* title = f.t->engine().FindObjectOfType<TitleManager>();
            return title && title->m_imgLoadingBar && title->m_imgLoadingBar->sceneObject()->activeInHierarchy();
        }));
        ExpectLegible(f, "title");
        ASSERT_TRUE(f.ToScene("Lobby"));
        f.Frames(5);
        ExpectLegible(f, "lobby");
        GamePopupManager::OnMessageBox("Notice", "Hello", "", nullptr, MessageBoxType::MBT_Normal);
        f.Frames(20);
        ExpectLegible(f, "message box");
        GamePopupManager::Instance()->AllCloseOpenPopup();
        f.Frames(20);
        GamePopupManager::Instance()->OpenPopup(PopupId(GAME_UI_ID::UI_PURCHASE_ENERGY));
        f.Frames(20);
        ExpectLegible(f, "energy purchase");
    }
    RealPopups f;
    f.StartTitle();  // a new device: the intro road
    ASSERT_TRUE(f.ToScene("Intro"));
    f.Frames(30);
    ExpectLegible(f, "intro");
}

TEST(PopupsOverScenes, PlayWithNoEnergyShowsTheEnergyPurchaseWhichCloses) {
    RealPopups f([](Json& config) {
        Json kept = Json::array();
        for (auto& item : config["starterItems"])
            if (item["idx"] != 5) kept.push_back(item);
        config["starterItems"] = kept;
    });
    f.server->SignInAndLogin("title-device-1");
    f.StartTitle();
    ASSERT_TRUE(f.ToScene("Lobby"));
    f.Frames(5);
    CloseLobbyArrivalPopups(f);
    const std::vector<Widget> lobby = f.Widgets();
    const Widget* play = Find(lobby, "button", "Lobby/Play");
    ASSERT_TRUE(play);
    const eng::Vector2 at = play->Centre();
    f.Tap(at);
    auto* popups = GamePopupManager::Instance();
    const int id = PopupId(GAME_UI_ID::UI_PURCHASE_ENERGY);
    ASSERT_TRUE(f.RunUntil([&] { return popups->IsOpenedPopup(id); }, 600)) << "PLAY did nothing";
    f.Frames(20);
    EXPECT_EQ(f.t->engine().ActiveSceneName(), "Lobby");
    std::vector<Widget> widgets = f.Widgets();
    // Both ladders' first packs: the paid one's price, the free one's "Free".
    const Widget* paid = Find(widgets, "text", "EnergyPay/Buy/Price");
    const Widget* free = Find(widgets, "text", "EnergyFree/Buy/Price");
    ASSERT_TRUE(paid && free);
    EXPECT_EQ(paid->text, "30");
    EXPECT_EQ(free->text, "Free");
    const Widget* close = Find(widgets, "button", "Frame/Close");
    ASSERT_TRUE(close);
    const Widget* top = TopAt(widgets, close->Centre());
    ASSERT_TRUE(top);
    EXPECT_TRUE(top->Under(close->path)) << top->path;
    f.Tap(close->Centre());
    f.Frames(20);
    EXPECT_FALSE(popups->IsOpenedPopup(id));
    // PLAY answers again: the popup comes back.
    f.Tap(at);
    EXPECT_TRUE(f.RunUntil([&] { return popups->IsOpenedPopup(id); }, 600));
}

TEST(PopupsOverScenes, TheLobbyBackKeyClosesTheTopPopupElseAsksToQuitOnce) {
    RealPopups f;
    f.server->SignInAndLogin("title-device-1");
    f.StartTitle();
    ASSERT_TRUE(f.ToScene("Lobby"));
    f.Frames(5);
    CloseLobbyArrivalPopups(f);
    auto* popups = GamePopupManager::Instance();
    const int box = PopupId(UI_ID::UI_MESSAGEBOX), energy = PopupId(GAME_UI_ID::UI_PURCHASE_ENERGY);

    // A popup open: the key closes it and asks nothing.
    popups->OpenPopup(energy);
    f.Frames(20);
    f.Key();
    f.Frames(20);
    EXPECT_FALSE(popups->IsOpenedPopup(energy));
    EXPECT_FALSE(popups->IsOpenedPopup(box));

    // None open: the quit prompt, which a second press neither closes nor stacks.
    f.Key();
    f.Frames(20);
    ASSERT_TRUE(popups->IsOpenedPopup(box));
    f.Key();
    f.Frames(20);
    EXPECT_TRUE(popups->IsOpenedPopup(box));
    auto opened = popups->GetOpenedPopup();
    EXPECT_EQ(std::count_if(opened.begin(), opened.end(), [&](UIPopup* p) { return p->GetPopupID() == box; }), 1);
    EXPECT_FALSE(f.t->engine().QuitRequested());

    // With the lobby block shown and no popup, the key offers no quit.
    popups->AllCloseOpenPopup();
    f.Frames(20);
    auto* screens = f.t->engine().FindObjectOfType<UILobbyManager>();
    ASSERT_TRUE(screens);
    eng::SceneObject* block = f.t->engine().CreateObject("Block", screens->transform());
    screens->m_objLobbyManagerBlock = block;
    f.Key();
    f.Frames(20);
    EXPECT_FALSE(popups->IsOpenedPopup(box));
}

TEST(PopupsOverScenes, TheLobbyTopBarCountsDownAndAsksForTheDueCharge) {
    RealPopups f([](Json& config) {
        Json kept = Json::array();
        for (auto& item : config["starterItems"])
            if (item["idx"] != 5) kept.push_back(item);
        config["starterItems"] = kept;
    });
    f.server->SignInAndLogin("title-device-1");
    f.StartTitle();
    ASSERT_TRUE(f.ToScene("Lobby"));
    f.Frames(5);
    auto* screens = f.t->engine().FindObjectOfType<UILobbyManager>();
    ASSERT_TRUE(screens);
    UILobbyTopInfo* top = screens->m_UILobbyTopInfo.Get();
    ASSERT_TRUE(top);
    UICountEnergy* energy = top->m_UICountEnergy.Get();
    ASSERT_TRUE(energy);
    EXPECT_EQ(energy->m_textEnergyCount->text(), "0/30");
    const std::string first = energy->m_textEnergyChargeNextTime->text();
    EXPECT_FALSE(first.empty());
    f.Frames(130);  // two seconds of the engine's clock
    EXPECT_NE(energy->m_textEnergyChargeNextTime->text(), first) << "the countdown did not move";
    EXPECT_EQ(f.Count("item/energyCharge"), 0);  // not due yet

    // Due by the client's clock (the server's is not there yet): one request,
    // whose refusal shows no box and is tried again only after two seconds.
    PlayerGameInfo::Instance()->GetGameData()->m_infoMy.m_dateEnergyChargeTime =
        ServerUtcNow() - eng::TimeSpan(0, 0, 5);
    ASSERT_TRUE(f.RunUntil([&] { return f.Count("item/energyCharge") == 1; }, 60));
    f.Frames(60);
    EXPECT_EQ(f.Count("item/energyCharge"), 1);
    EXPECT_FALSE(GamePopupManager::Instance()->IsOpenedPopup(PopupId(UI_ID::UI_MESSAGEBOX)));
}

}  // namespace
}  // namespace server_test
