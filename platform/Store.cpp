/*
 * Runs a purchase against a store service over HTTP, showing a sheet over the game meanwhile, and
 * keeps the store that the rest of the program uses. Purchase only records the request and shows
 * the sheet; Update, called once a frame, does the rest: when the delay is over it has Answer
 * cancel or post the purchase, and once the reply is in it hides the sheet and reports the
 * outcome. Lists of pending receipts and finish requests travel beside it, also collected by
 * Update. Store::Current makes a LocalStore on demand and hooks its Update to the frame loop.
 */
#include "platform/Store.h"

#include <nlohmann/json.hpp>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/UI.h"
#include "platform/UIRect.h"
#include "platform/WebRequest.h"

namespace eng {

namespace {

using Json = nlohmann::json;

constexpr int kTimeoutSeconds = 15;
// Above every popup camera: the store's sheet covers the whole game while it asks.
constexpr float kOverlayDepth = 1.0e6f;
constexpr Vector2 kOverlayScreen{720, 1280};
constexpr size_t kMaxReasonBytes = 200;

// The store role's refusal, cut and cleaned, for the player and the log.
std::string Reason(const WebRequest& request) {
    // With exceptions off, a reply that is not JSON becomes a discarded value, fails is_object and
    // leaves the reason empty for the fallback below.
    Json body = Json::parse(request.downloadedText(), nullptr, false);
    std::string why;
    if (body.is_object() && body.contains("error") && body["error"].is_string())
        why = body["error"].get<std::string>().substr(0, kMaxReasonBytes);
    // Control characters such as line breaks become spaces, keeping the reason on one line. The
    // cast matters where char is signed: bytes of UTF-8 letters would otherwise be negative and be
    // blanked too.
    for (char& c : why)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    if (why.empty())
        why = request.result() == WebResult::ProtocolError ? "the store refused the purchase"
                                                           : "the store cannot be reached";
    return why;
}

SceneObject* Part(SceneObject& parent, const char* name, Vector2 size, Vector2 at) {
    SceneObject* o = parent.engine().CreateObject(name, parent.transform());
    UIRect* rect = UIRect::Of(o);
    rect->SetSize(size);
    rect->SetAnchoredPosition(at);
    return o;
}

TextLabel* Label(SceneObject& parent, const char* name, Vector2 at, int size, std::string text) {
    auto* label = Part(parent, name, {600, 70}, at)->AddComponent<TextLabel>();
    label->SetFontSize(size);
    label->SetColor(Color(0.1f, 0.1f, 0.12f));
    label->SetText(std::move(text));
    label->SetRaycastTarget(false);
    return label;
}

}  // namespace

// The one purchase in progress. While request is null it waits for due, a time on the m_now clock;
// once request is set it waits for the reply.
struct LocalStore::Waiting {
    StoreProduct product;
    Done done;
    double due = 0;
    std::shared_ptr<WebRequest> request;
};

LocalStore::Options LocalStore::FromSettings(const Settings& settings) {
    Options o;
    // The endpoint name is appended to this address directly, so the address must carry its own
    // trailing slash.
    o.address = settings.GetString("/store/address");
    o.answerSeconds = static_cast<float>(settings.GetDouble("/store/answerSeconds", o.answerSeconds));
    o.approve = settings.GetBool("/store/approve", o.approve);
    return o;
}

LocalStore::LocalStore(Options options) : m_options(std::move(options)) {}

// Defined here because destroying m_waiting needs the complete Waiting type, which only this
// source file has.
LocalStore::~LocalStore() = default;

// The callback never runs inside this call: each outcome, a refusal included, is delivered from a
// later Update.
void LocalStore::Purchase(const StoreProduct& product, Done done) {
    if (m_waiting) {
        // One store sheet at a time, as on a device: the second call fails, in the next frame.
        Log::Warning("[Store] a purchase is already waiting for the store");
        StoreOutcome outcome{StoreOutcome::Kind::Failed, "", "another purchase is waiting for the store"};
        m_queued.push_back([d = std::move(done), outcome] { d(outcome); });
        return;
    }
    Log::Info("[Store] asking the store for " + product.productId);
    m_waiting = std::make_unique<Waiting>();
    m_waiting->product = product;
    m_waiting->done = std::move(done);
    // With m_now at 10 and answerSeconds at 2, the first Update that brings the clock to 12 or
    // more answers.
    m_waiting->due = m_now + m_options.answerSeconds;
    ShowOverlay(product);
}

void LocalStore::Answer(Waiting& waiting) {
    if (!m_options.approve) {
        // The callback is taken out and the purchase cleared before it is called, so it may start
        // a new purchase at once. The reset also frees the object that waiting refers to, which
        // must not be touched afterwards.
        Done d = std::move(waiting.done);
        m_waiting.reset();
        HideOverlay();
        d(StoreOutcome{StoreOutcome::Kind::Cancelled, "", ""});
        return;
    }
    // The token is fetched when the request is sent, not when the purchase began; with no account
    // function set it is empty.
    const std::string token = m_accessToken ? m_accessToken() : std::string();
    waiting.request = WebRequest::PostForm(m_options.address + "purchase",
                                           {{"accessToken", token}, {"productId", waiting.product.productId}});
    waiting.request->timeoutSeconds = kTimeoutSeconds;
    waiting.request->Send();
}

// Several lists may be under way at once, each with its own callback. A failed request also ends
// in a call, with an empty list.
void LocalStore::ListPending(PendingDone done) {
    const std::string token = m_accessToken ? m_accessToken() : std::string();
    auto request = WebRequest::PostForm(m_options.address + "pending", {{"accessToken", token}});
    request->timeoutSeconds = kTimeoutSeconds;
    request->Send();
    m_pendingLists.emplace_back(std::move(request), std::move(done));
}

// Nothing is reported back: the request is held until it is done, then dropped by Update with its
// reply unread.
void LocalStore::Finish(const std::string& receiptId, bool refund) {
    const std::string token = m_accessToken ? m_accessToken() : std::string();
    auto request =
        WebRequest::PostForm(m_options.address + "finish",
                             {{"accessToken", token}, {"receiptId", receiptId}, {"refund", refund ? "1" : "0"}});
    request->timeoutSeconds = kTimeoutSeconds;
    request->Send();
    m_finishes.push_back(std::move(request));
}

void LocalStore::Update(float realSeconds) {
    m_now += realSeconds;
    std::vector<std::function<void()>> queued;
    // Events run from a swapped-out list because a callback may call Purchase and queue another
    // one; that one then waits for the next Update instead of changing the list being walked.
    queued.swap(m_queued);
    for (auto& event : queued) event();
    if (m_waiting && !m_waiting->request && m_now >= m_waiting->due) Answer(*m_waiting);
    // Tested afresh, since Answer may just have cleared the purchase, or its callback begun a new
    // one that has no request yet.
    if (m_waiting && m_waiting->request && m_waiting->request->isDone()) {
        // What is needed later is copied out first, as the reset below frees the Waiting that
        // holds it.
        std::shared_ptr<WebRequest> request = m_waiting->request;
        const std::string productId = m_waiting->product.productId;
        Done d = std::move(m_waiting->done);
        m_waiting.reset();
        HideOverlay();
        StoreOutcome outcome;
        Json body = Json::parse(request->downloadedText(), nullptr, false);
        if (request->result() == WebResult::Success && request->responseCode() == 200 && body.is_object() &&
            body.contains("receipt") && body["receipt"].is_object()) {
            outcome.kind = StoreOutcome::Kind::Receipt;
            // The receipt is written out again from the parsed tree, with its keys sorted, so the
            // text can differ from the bytes received.
            outcome.receipt = body["receipt"].dump();
        } else {
            outcome.kind = StoreOutcome::Kind::Failed;
            outcome.reason = Reason(*request);
            Log::Warning("[Store] the purchase of " + productId + " failed: " + outcome.reason);
        }
        d(outcome);
    }
    for (auto it = m_pendingLists.begin(); it != m_pendingLists.end();) {
        if (!it->first->isDone()) {
            ++it;
            continue;
        }
        std::vector<std::string> receipts;
        Json body = Json::parse(it->first->downloadedText(), nullptr, false);
        if (it->first->result() == WebResult::Success && body.is_object() && body.contains("receipts") &&
            body["receipts"].is_array())
            for (const Json& r : body["receipts"])
                if (r.is_object()) receipts.push_back(r.dump());
        // Moved out before the erase, which destroys the entry holding it.
        PendingDone d = std::move(it->second);
        it = m_pendingLists.erase(it);
        d(receipts);
    }
    std::erase_if(m_finishes, [](const std::shared_ptr<WebRequest>& r) { return r->isDone(); });
}

void LocalStore::ShowOverlay(const StoreProduct& product) {
    // Removes a sheet still showing, so there is at most one and m_overlay refers to it.
    HideOverlay();
    Engine& engine = Engine::Get();
    SceneObject* root = engine.CreateObject("StoreOverlay");
    auto* camera = engine.CreateObject("Camera", root->transform())->AddComponent<Camera>();
    // Half the canvas height: 1280 gives 640.
    camera->SetOrthographicSize(kOverlayScreen.y * 0.5f);
    camera->SetDepth(kOverlayDepth);
    SceneObject* canvasObject = Part(*root, "Canvas", kOverlayScreen, {});
    canvasObject->AddComponent<Canvas>()->SetWorldCamera(camera);
    // The dimmed game behind takes no tap while the store asks.
    Part(*canvasObject, "Back", kOverlayScreen, {})->AddComponent<Image>()->SetColor(Color(0, 0, 0, 0.6f));
    SceneObject* sheet = Part(*canvasObject, "Sheet", {640, 420}, {0, -300});
    sheet->AddComponent<Image>()->SetColor(Color(0.96f, 0.96f, 0.97f));
    Label(*sheet, "Title", {0, 140}, 36, "Store");
    Label(*sheet, "Product", {0, 50}, 32, product.title.empty() ? product.productId : product.title);
    Label(*sheet, "Price", {0, -30}, 32, product.priceText);
    Label(*sheet, "Status", {0, -130}, 28, "Waiting for the store...");
    m_overlay = root;
}

void LocalStore::HideOverlay() {
    if (!m_overlay) return;
    Engine::Get().Destroy(m_overlay);
    m_overlay = nullptr;
}

namespace Store {
namespace {
std::shared_ptr<IStore> s_current;
// The engine run s_current belongs to; when the run changes, Current replaces the store, an
// installed one included.
uint64_t s_run = 0;
std::function<std::string()> s_account;
}  // namespace

std::shared_ptr<IStore> Current() {
    // A local stand-in belongs to the engine run that made it.
    if (!s_current || s_run != Engine::RunId()) {
        auto local = std::make_shared<LocalStore>(LocalStore::FromSettings(Engine::Get().settings()));
        local->SetAccount(s_account);
        // The hook holds the store weakly, so it does not keep a replaced store alive; once the
        // store is gone the hook does nothing.
        std::weak_ptr<LocalStore> weak = local;
        Engine::Get().AddFrameHook(FramePhase::Update, [weak] {
            if (auto store = weak.lock()) store->Update(Time().unscaledDeltaTime);
        });
        s_current = std::move(local);
        s_run = Engine::RunId();
    }
    return s_current;
}

// An installed store gets neither a frame hook nor the account function from here. Installing null
// makes the next Current build a LocalStore.
void Install(std::shared_ptr<IStore> store) {
    s_current = std::move(store);
    s_run = Engine::RunId();
}

void SetAccount(std::function<std::string()> accessToken) {
    // Kept as well as passed on, so that a LocalStore made later, in this run or another, receives
    // it too.
    s_account = accessToken;
    if (auto* local = dynamic_cast<LocalStore*>(s_current.get())) local->SetAccount(std::move(accessToken));
}

}  // namespace Store

}  // namespace eng
