/*
 * Simulates ad loading and showing with timed events, and keeps the one mediation object the game
 * shares. Load and show calls only queue closures; Update advances the clock and runs those that
 * are due, so callbacks fire from there and not inside the call that caused them. A load's event
 * marks the id ready, and a show uses that mark up.
 */
#include "platform/AdMediation.h"

#include "platform/Engine.h"
#include "platform/Log.h"

namespace eng {

LocalAdMediation::Options LocalAdMediation::FromSettings(const Settings& settings) {
    Options o;
    o.loadSeconds = static_cast<float>(settings.GetDouble("/ads/loadSeconds", o.loadSeconds));
    o.showSeconds = static_cast<float>(settings.GetDouble("/ads/showSeconds", o.showSeconds));
    o.rewardLabel = settings.GetString("/ads/rewardLabel", o.rewardLabel);
    o.rewardAmount = static_cast<int>(settings.GetInt("/ads/rewardAmount", o.rewardAmount));
    return o;
}

// The due time is fixed here against the clock Update advances, so a wait of 0 still means the
// next Update. With 0.5 queued at time 0 and updates of 0.2, the event runs on the third, at 0.6.
void LocalAdMediation::After(float seconds, std::function<void()> event) {
    m_pending.push_back({m_now + seconds, std::move(event)});
}

void LocalAdMediation::Initialize() {
    After(0, [this] {
        Log::Info("Ads: local mediation ready");
        if (m_initialized) m_initialized();
    });
}

void LocalAdMediation::LoadRewardedAd(const std::string& id) {
    After(m_options.loadSeconds, [this, id] {
        m_readyRewarded.insert(id);
        if (m_callbacks.onRewardedLoaded) m_callbacks.onRewardedLoaded(id);
    });
}

void LocalAdMediation::ShowRewardedAd(const std::string& id) {
    // Erasing both tests and consumes readiness: each further show needs a new load to have
    // completed.
    if (!m_readyRewarded.erase(id)) {
        After(0, [this, id] {
            if (m_callbacks.onRewardedDisplayFailed) m_callbacks.onRewardedDisplayFailed(id, {-1, "no ad ready"});
        });
        return;
    }
    After(0, [this, id] {
        if (m_callbacks.onRewardedDisplayed) m_callbacks.onRewardedDisplayed(id);
    });
    // Queued after the displayed event, so even with showSeconds at 0 the display is reported
    // first. The reward comes before the hidden notice.
    After(m_options.showSeconds, [this, id] {
        if (m_callbacks.onRewardedReceived)
            m_callbacks.onRewardedReceived(id, {m_options.rewardLabel, m_options.rewardAmount});
        if (m_callbacks.onRewardedHidden) m_callbacks.onRewardedHidden(id);
    });
}

void LocalAdMediation::LoadInterstitial(const std::string& id) {
    After(m_options.loadSeconds, [this, id] {
        m_readyInterstitial.insert(id);
        if (m_callbacks.onInterstitialLoaded) m_callbacks.onInterstitialLoaded(id);
    });
}

void LocalAdMediation::ShowInterstitial(const std::string& id) {
    if (!m_readyInterstitial.erase(id)) {
        After(0, [this, id] {
            if (m_callbacks.onInterstitialDisplayFailed)
                m_callbacks.onInterstitialDisplayFailed(id, {-1, "no ad ready"});
        });
        return;
    }
    After(0, [this, id] {
        if (m_callbacks.onInterstitialDisplayed) m_callbacks.onInterstitialDisplayed(id);
    });
    After(m_options.showSeconds, [this, id] {
        if (m_callbacks.onInterstitialHidden) m_callbacks.onInterstitialHidden(id);
    });
}

void LocalAdMediation::Update(float realSeconds) {
    m_now += realSeconds;
    // Events may queue more; take the due ones out first, in the order they were queued.
    std::vector<std::function<void()>> due;
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (it->due <= m_now) {
            due.push_back(std::move(it->event));
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }
    // Run only after the scan, since a callback that queues an event may reallocate m_pending.
    // What it queues waits for a later Update, even with no delay.
    for (auto& event : due) event();
}

namespace AdMediation {
namespace {
std::shared_ptr<IAdMediation> s_current;
uint64_t s_run = 0;
}  // namespace

std::shared_ptr<IAdMediation> Current() {
    // A local stand-in belongs to the engine run that made it.
    if (!s_current || s_run != Engine::RunId()) {
        s_current = std::make_shared<LocalAdMediation>(LocalAdMediation::FromSettings(Engine::Get().settings()));
        s_run = Engine::RunId();
    }
    return s_current;
}

// Stamping the run keeps Current from replacing this object until the run id changes. Installing
// null makes the next Current build a local one.
void Install(std::shared_ptr<IAdMediation> mediation) {
    s_current = std::move(mediation);
    s_run = Engine::RunId();
}

}  // namespace AdMediation

}  // namespace eng
