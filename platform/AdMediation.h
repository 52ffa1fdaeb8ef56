#pragma once
// The ad-mediation SDK as an interface, with the program's local stand-in.
// An ad unit is named by its id. Every callback receives the id and reaches
// the game on the main thread: an implementation queues what happened and
// hands it out in Update, which the game calls from its frame step.
//
// LocalAdMediation (the program's): initialisation and loads complete after
// a short wait; a shown rewarded ad is displayed, grants its reward and is
// hidden after a wait; an interstitial is displayed and hidden. The waits and
// the reward come from the settings ("/ads/...").

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace eng {

class Settings;

struct AdInfo {
    std::string adUnitId;
    std::string networkName;
    double revenue = 0;
};
struct AdReward {
    std::string label;
    int amount = 0;
};
struct AdErrorInfo {
    int code = 0;
    std::string message;
};

struct AdCallbacks {
    using Id = std::function<void(const std::string&)>;
    using Error = std::function<void(const std::string&, const AdErrorInfo&)>;
    Id onRewardedLoaded, onRewardedDisplayed, onRewardedClicked, onRewardedHidden;
    Error onRewardedLoadFailed, onRewardedDisplayFailed;
    std::function<void(const std::string&, const AdReward&)> onRewardedReceived;
    std::function<void(const std::string&, const AdInfo&)> onRewardedRevenuePaid;
    Id onInterstitialLoaded, onInterstitialDisplayed, onInterstitialClicked, onInterstitialHidden;
    Error onInterstitialLoadFailed, onInterstitialDisplayFailed;
};

class IAdMediation {
public:
    virtual ~IAdMediation() = default;
    virtual void SetInitializedCallback(std::function<void()> initialized) = 0;
    virtual void SetAdCallbacks(AdCallbacks callbacks) = 0;
    virtual void Initialize() = 0;
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId) = 0;
    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId) = 0;
    // Hands out what happened (main thread); realSeconds is the frame's unscaled time.
    virtual void Update(float realSeconds) = 0;
};

class LocalAdMediation : public IAdMediation {
public:
    struct Options {
        float loadSeconds = 0.5f;
        float showSeconds = 2.0f;
        std::string rewardLabel = "reward";
        int rewardAmount = 1;
    };
    explicit LocalAdMediation(Options options) : m_options(std::move(options)) {}
    static Options FromSettings(const Settings& settings);

    void SetInitializedCallback(std::function<void()> initialized) override { m_initialized = std::move(initialized); }
    void SetAdCallbacks(AdCallbacks callbacks) override { m_callbacks = std::move(callbacks); }
    void Initialize() override;
    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override { return m_readyRewarded.count(adUnitId); }
    void ShowRewardedAd(const std::string& adUnitId) override;
    void LoadInterstitial(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) const override { return m_readyInterstitial.count(adUnitId); }
    void ShowInterstitial(const std::string& adUnitId) override;
    void Update(float realSeconds) override;

private:
    void After(float seconds, std::function<void()> event);

    struct Pending {
        double due;
        std::function<void()> event;
    };
    Options m_options;
    double m_now = 0;
    std::vector<Pending> m_pending;
    std::set<std::string> m_readyRewarded, m_readyInterstitial;
    std::function<void()> m_initialized;
    AdCallbacks m_callbacks;
};

// The mediation the game uses: the installed one, else a local stand-in made
// from the running engine's settings on first use.
namespace AdMediation {
std::shared_ptr<IAdMediation> Current();
void Install(std::shared_ptr<IAdMediation> mediation);
}  // namespace AdMediation

}  // namespace eng
