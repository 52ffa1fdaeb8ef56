#pragma once
// The device's store as an interface, with the program's local stand-in.
// A purchase names a store product and ends exactly once per call: with a
// receipt (the store's signed JSON text), cancelled by the player, or failed
// with a reason. Receipts the store charged and the game has not finished
// stay pending with the store until Finish, so a purchase cut short by a
// crash is handed out again. Callbacks reach the game on the main thread, in
// a later frame (Update), never inside the call.
//
// LocalStore (the program's): asks the local server's store role
// ("/store/address") with the game's access token. Before it answers it
// waits ("/store/answerSeconds") and then approves or cancels
// ("/store/approve"), drawing a plain overlay naming the product and its
// price meanwhile.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class SceneObject;
class Settings;
class WebRequest;

struct StoreOutcome {
    enum class Kind { Receipt, Cancelled, Failed };
    Kind kind = Kind::Failed;
    std::string receipt;  // the signed receipt, JSON text (Receipt only)
    std::string reason;   // why it failed (Failed only)
};

struct StoreProduct {
    std::string productId;
    // The product's name as the player sees it.
    std::string title;
    // The price as the player sees it ("USD 4.99").
    std::string priceText;
};

class IStore {
public:
    using Done = std::function<void(const StoreOutcome&)>;
    using PendingDone = std::function<void(const std::vector<std::string>& receipts)>;
    virtual ~IStore() = default;
    virtual void Purchase(const StoreProduct& product, Done done) = 0;
    // The receipts charged and not finished (JSON texts); empty when the store cannot tell.
    virtual void ListPending(PendingDone done) = 0;
    // The game is done with the receipt: granted, or refused (`refund` true: the money goes back).
    virtual void Finish(const std::string& receiptId, bool refund) = 0;
    // Hands out what happened (main thread); realSeconds is the frame's unscaled time.
    virtual void Update(float realSeconds) = 0;
};

class LocalStore : public IStore {
public:
    struct Options {
        std::string address;  // "http://host:port/store/"
        float answerSeconds = 1.5f;
        bool approve = true;
    };
    explicit LocalStore(Options options);
    ~LocalStore() override;
    static Options FromSettings(const Settings& settings);
    // Where the game's access token comes from; the store role charges that account.
    void SetAccount(std::function<std::string()> accessToken) { m_accessToken = std::move(accessToken); }

    void Purchase(const StoreProduct& product, Done done) override;
    void ListPending(PendingDone done) override;
    void Finish(const std::string& receiptId, bool refund) override;
    void Update(float realSeconds) override;

    // Whether a purchase waits for the store's answer (its overlay is up).
    bool IsWaiting() const { return m_waiting != nullptr; }

private:
    struct Waiting;
    void ShowOverlay(const StoreProduct& product);
    void HideOverlay();
    void Answer(Waiting& waiting);

    Options m_options;
    std::function<std::string()> m_accessToken;
    std::unique_ptr<Waiting> m_waiting;
    std::vector<std::pair<std::shared_ptr<WebRequest>, PendingDone>> m_pendingLists;
    std::vector<std::shared_ptr<WebRequest>> m_finishes;
    std::vector<std::function<void()>> m_queued;
    SceneObject* m_overlay = nullptr;
    double m_now = 0;
};

// The store the game uses: the installed one, else a local stand-in made
// from the running engine's settings on first use (updated every frame).
namespace Store {
std::shared_ptr<IStore> Current();
void Install(std::shared_ptr<IStore> store);
// The local stand-in's account source, kept for the stand-ins made later.
void SetAccount(std::function<std::string()> accessToken);
}  // namespace Store

}  // namespace eng
