/*
 * Splits a gained amount into shares and flies each one on its own pooled icon to a registered
 * counter. The layer picks or creates an icon, gives it its share, its target and callbacks bound
 * to the counter, and adds it to the flying list; from there the icon moves itself frame by frame.
 * Landing clears the icon's active flag, which the layer polls in its own update to take the icon
 * back into the stack. When the flying list runs empty, the stored screen callback runs. A counter
 * has to be registered before a flight to it is requested, or no icon starts.
 */
#include "Script/Common/UIGetItemManager.h"

#include <cmath>

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/ItemArt.h"
#include "framework/core/PoolManagers.h"
#include "framework/core/Tamrel.h"
#include "framework/core/TamrelFunction.h"
#include "framework/core/TamrelMath.h"
#include "framework/ui/AudioManager.h"
#include "framework/ui/IUITools.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Template.h"
#include "platform/UI.h"

namespace {
constexpr float kBurstTime = 0.3f;
constexpr const char* kIconTemplate = "UI_GetItem";
constexpr const char* kArriveEffect = "UI_Currency_Effect";

const char* ArriveSound(GetItemType type) {
    switch (type) {
        case GetItemType::GIT_Gold: return "sfx_ui_getGold";
        case GetItemType::GIT_Ruby: return "sfx_ui_getRuby";
        case GetItemType::GIT_Energy: return "sfx_ui_dailycoin";
        default: return "sfx_ui_dailycube";
    }
}

// A flying icon's colour while there is no picture: that of the counter it flies to.
eng::Color FlightColor(GetItemType type) {
    using tamrelData::CommDefine::CurrencyType;
    switch (type) {
        case GetItemType::GIT_Gold: return ItemArt::CurrencyColor(CurrencyType::CT_Gold);
        case GetItemType::GIT_Ruby: return ItemArt::CurrencyColor(CurrencyType::CT_Ruby);
        case GetItemType::GIT_Energy: return ItemArt::CurrencyColor(CurrencyType::CT_Energy);
        case GetItemType::GIT_Exp: return ItemArt::ExpColor();
        case GetItemType::GIT_MissionDailyPoint: return ItemArt::MissionPointColor(false);
        case GetItemType::GIT_MissionWeeklyPoint: return ItemArt::MissionPointColor(true);
        default: return ItemArt::CurrencyColor(CurrencyType::CT_None);
    }
}
}  // namespace

// ---- One icon ------------------------------------------------------------------------

void UIGetItem::Awake() {
    iObject::Awake();
    // Stays null when the template has no image; the scaling code checks for that, so such an icon
    // still flies and delivers its share.
    m_tranIcon = m_imgIcon ? m_imgIcon->transform() : nullptr;
}

void UIGetItem::SetEvent(std::function<void(int64_t)> setCount, std::function<int64_t()> getCount) {
    EventSetItemCount = std::move(setCount);
    EventGetItemCount = std::move(getCount);
}

// Restarts the icon from wherever it stands now, so the caller must set its local position first.
// Every value of the previous flight that matters is overwritten here, since the icon may come
// from the stack.
void UIGetItem::SetInfo(const std::string& iconName, int64_t count, const std::string& arriveEffect,
                        const std::string& arriveSound, const eng::Vector3&, const eng::Vector3& targetPos,
                        float delayTime, float startRadius, float flyTime, float startScale, float endScale,
                        float angleRate) {
    m_lItemCount = count;
    m_vTargetPos = targetPos;
    m_fDelayTime = delayTime;
    m_fFlyTime = flyTime;
    m_fStartScale = startScale;
    m_fEndScale = endScale;
    m_fAngleRate = angleRate;
    m_strArriveEffect = arriveEffect;
    m_strArriveSound = arriveSound;
    m_eStateType = GetItemStateType::GIST_Get;

    const eng::Vector3 from = GetLocalPosition();
    // The random burst point is taken around the current position, in the same local space as the
    // target.
    const eng::Vector3 burst = TamrelFunction::GetRandomRoundPosition2D(from, startRadius);
    m_fader.Start(from, burst, kBurstTime, EaseType::easeOutCirc, nullptr);

    IUITools::SetSpriteAtlas(m_imgIcon, iconName);
    if (m_tranIcon) m_tranIcon->SetLocalScale(eng::Vector3(startScale, startScale, startScale));
    sceneObject()->SetActive(true);
    // Picks the side of the flight arc: 0 bends one way, any other value the other way.
    m_nFireType = eng::Random().Range(0, 2);
    m_bActive = true;
}

void UIGetItem::Update() {
    if (!m_bActive) return;
    const float dt = eng::Time().deltaTime;
    // The delay counts down only in the fly state, so an icon waits at its burst point after the
    // burst has ended. The early return also keeps the fader from advancing during the wait.
    if (m_eStateType == GetItemStateType::GIST_Fly) {
        m_fDelayTime -= dt;
        if (m_fDelayTime > 0) return;
    }
    // Taken before the fader moves; the scale below is worked out from this position of the
    // previous frame.
    const eng::Vector3 before = GetLocalPosition();
    m_fader.Update(dt);
    if (!m_fader.IsDoing()) {
        if (m_eStateType == GetItemStateType::GIST_Get) {
            // The burst is over: the flight leg starts where the burst ended.
            m_vStartFlyPos = m_fader.GetCurValue();
            // The full length is the divisor for both the arc and the scale, so it is fixed once
            // at the start of the leg.
            m_fFlyFullLen = eng::Vector3::Distance(m_vStartFlyPos, m_vTargetPos);
            m_fader.Start(m_vStartFlyPos, m_vTargetPos, m_fFlyTime, EaseType::easeOutQuart, nullptr);
            m_eStateType = GetItemStateType::GIST_Fly;
        } else if (m_eStateType == GetItemStateType::GIST_Fly) {
            // Sets the state to none, so the arc and scale below are skipped and the icon ends on
            // the fader's plain value.
            OnArrive();
        }
    }
    eng::Vector3 now = m_fader.GetCurValue();
    if (m_eStateType == GetItemStateType::GIST_Fly) {
        const eng::Vector3 leg = m_vTargetPos - m_vStartFlyPos;
        // A leg of almost no length has no usable direction; the zero vector gives no side offset
        // instead of a division by zero.
        const eng::Vector3 dir = leg.magnitude() <= 1e-5f ? eng::Vector3() : leg.normalized();
        const eng::Vector3 axis(0, 0, m_nFireType == 0 ? 1.0f : -1.0f);
        const float covered = eng::Vector3::Distance(m_vStartFlyPos, now);
        // The angle runs from 0 to pi with the distance covered, not with time. The sine is
        // therefore 0 at both ends and 1 halfway, where the icon is m_fAngleRate units off the
        // straight line.
        const float angle =
            covered == 0 || m_fFlyFullLen == 0 ? 0.0f : covered / m_fFlyFullLen * static_cast<float>(M_PI);
        now += eng::Vector3::Cross(dir, axis) * (std::sin(angle) * m_fAngleRate);
        // The scale follows the distance left: a share of 1 gives the start scale, 0 the end
        // scale. From 1.0 to 0.5 with half the way left it is 0.5 - 0.5 * (0.5 - 1.0) = 0.75.
        const float left = eng::Vector3::Distance(before, m_vTargetPos);
        const float f = left == 0 || m_fFlyFullLen == 0 ? 0.0f : left / m_fFlyFullLen;
        const float scale = m_fEndScale - f * (m_fEndScale - m_fStartScale);
        if (m_tranIcon) m_tranIcon->SetLocalScale(eng::Vector3(scale, scale, scale));
    }
    SetLocalPosition(now);
}

void UIGetItem::OnArrive() {
    // From here on the layer may recycle the icon at its next update.
    m_bActive = false;
    m_eStateType = GetItemStateType::GIST_None;
    if (!m_strArriveEffect.empty()) {
        // The effect goes under the icon's own parent because the target position is local to that
        // parent.
        eng::Transform* parent = GetTransform()->parent();
        if (eng::SceneObject* effect = EffectPoolManager::AddEffectObject(m_strArriveEffect, parent, ""))
            effect->transform()->SetLocalPosition(m_vTargetPos);
    }
    if (!m_strArriveSound.empty())
        if (AudioManager* audio = AudioManager::Instance()) audio->SoundPlay(m_strArriveSound, false, false);
    // Each arrival adds to what the counter shows now, whatever changed it meanwhile.
    const int64_t total = m_lItemCount + (EventGetItemCount ? EventGetItemCount() : 0);
    if (EventSetItemCount) EventSetItemCount(total);
    // Dropping the callbacks frees what they captured, so an icon resting in the stack keeps no
    // hold on a counter.
    EventSetItemCount = nullptr;
    EventGetItemCount = nullptr;
}

// ---- The layer -----------------------------------------------------------------------

UIGetItemManager* UIGetItemManager::Instance() {
    if (UIGetItemManager* live = m_Instance.Get()) return live;
    const eng::Template* layer = Tamrel::GetUIPopupPrefab(PopupId(GAME_UI_ID::UI_GET_ITEM_MANAGER));
    if (!layer) return nullptr;
    eng::SceneObject* o = TamrelFunction::CreateObject(layer, nullptr);
    if (!o) return nullptr;
    UIGetItemManager* made = o->GetComponent<UIGetItemManager>();
    if (!made) {
        eng::Log::Error("[UIGetItemManager] the template of popup 105 has no get-item layer");
        // Without the component the object is of no use, and leaving it would add another one at
        // each later call.
        o->engine().Destroy(o);
        return nullptr;
    }
    m_Instance = made;
    return made;
}

void UIGetItemManager::Awake() {
    UIPopup::Awake();
    m_Instance = this;
    if (GamePopupManager* popups = GamePopupManager::Instance()) popups->AddTopUIPopup(GetPopupID(), this);
    SetDisableAndroidBackKey(true);
    OpenWindow();
}

void UIGetItemManager::Start() { LoadIconTemplate(); }

void UIGetItemManager::OnDestroy() {
    // Guards against a second layer clearing the reference to the one in use.
    if (m_Instance.Get() == this) m_Instance.Reset();
    UIPopup::OnDestroy();
}

bool UIGetItemManager::LoadIconTemplate() {
    // Loaded once and kept. A failed load is tried again at the next icon, so resources that were
    // not ready at Start are no obstacle.
    if (!m_iconTemplate && Tamrel::g_res) m_iconTemplate = Tamrel::g_res->GetUIPrefab(kIconTemplate);
    return m_iconTemplate != nullptr;
}

void UIGetItemManager::OnRegisterGetItemTarget(GetItemTargetType type, IGetItemTarget* target) {
    if (!target) return;
    Target& slot = m_dicGetItemTarget[type];
    // A counter destroyed with its screen gives its place to the next one.
    if (slot.Alive()) return;
    slot.target = target;
    // A target that is not a component gets a null life, never counts as alive, and is replaced by
    // the next registration.
    slot.life = dynamic_cast<eng::Component*>(target);
}

int UIGetItemManager::GetIconCount(int64_t count, double splitCount) {
    // Rounds to the nearest whole icon: 24 split by 10 gives 2.9 and so 2 icons, 25 gives 3.0 and
    // so 3. A zero split yields infinity or NaN, and a negative count falls below 1; both end as
    // 0.
    const double n = static_cast<double>(count) / splitCount + 0.5;
    if (!std::isfinite(n) || n < 1) return 0;
    // Clamped before the cast, since converting a double beyond the int range is undefined.
    return n >= static_cast<double>(INT32_MAX) ? INT32_MAX : static_cast<int>(n);
}

std::vector<int64_t> UIGetItemManager::GetIconAmounts(int64_t count, double splitCount) {
    const int n = GetIconCount(count, splitCount);
    std::vector<int64_t> amounts;
    amounts.reserve(static_cast<size_t>(n));
    double remaining = static_cast<double>(count);
    for (int k = 0; k < n; ++k) {
        // Taking the difference of truncated remainders carries fractions over from icon to icon.
        // For 10 split by 2.5 the remainders 10, 7.5, 5, 2.5, 0 give the shares 3, 2, 3, 2, which
        // add up to 10.
        const double before = std::trunc(remaining);
        remaining -= splitCount;
        amounts.push_back(static_cast<int64_t>(before - std::trunc(remaining)));
    }
    return amounts;
}

int UIGetItemManager::OnShowGetItems(GetItemType type, GetItemTargetType target, const std::string& iconName,
                                     int64_t count, std::function<void()> updateUI, const eng::Vector3& parentPos,
                                     double splitCount, float startRadius, float flyDelay, float flyTime,
                                     float startScale, float endScale, float angleRate) {
    auto it = m_dicGetItemTarget.find(target);
    int started = 0;
    if (it != m_dicGetItemTarget.end() && it->second.Alive()) {
        const Target slot = it->second;
        const std::vector<int64_t> amounts = GetIconAmounts(count, splitCount);
        for (size_t k = 0; k < amounts.size(); ++k) {
            const int index = static_cast<int>(k);
            // The wait grows with the index: with a step of 0.1 the third icon waits 0.2 seconds
            // after its burst.
            if (ShowGetItem(index, type, slot, iconName, amounts[k], parentPos, static_cast<float>(index) * flyDelay,
                            startRadius, flyTime, startScale, endScale, angleRate))
                ++started;
        }
    }
    if (started == 0) {
        // Nothing will land for this call: its screen refreshes now.
        if (updateUI) updateUI();
        return 0;
    }
    // There is one callback slot. A call that starts icons replaces a callback still pending, and
    // the new one runs once the icons of both calls are gone.
    EventUpdateUI = std::move(updateUI);
    return started;
}

bool UIGetItemManager::ShowGetItem(int index, GetItemType type, const Target& target, const std::string& iconName,
                                   int64_t count, const eng::Vector3& parentPos, float delay, float startRadius,
                                   float flyTime, float startScale, float endScale, float angleRate) {
    UIGetItem* item = nullptr;
    // Stacked icons can have been destroyed meanwhile; dead references are dropped until a live
    // one turns up.
    while (!item && !m_stackGetItem.empty()) {
        item = m_stackGetItem.back().Get();
        m_stackGetItem.pop_back();
    }
    if (!item) {
        if (!LoadIconTemplate()) {
            eng::Log::Error(std::string("[UIGetItemManager] no icon template ") + kIconTemplate);
            return false;
        }
        eng::SceneObject* o = m_iconTemplate->Instantiate(IconParent());
        item = o ? o->GetComponent<UIGetItem>() : nullptr;
        if (!item) {
            if (o) o->engine().Destroy(o);
            eng::Log::Error(std::string("[UIGetItemManager] the icon template has no icon: ") + kIconTemplate);
            return false;
        }
    }
    m_linkedGetItem.emplace_back(item);
    TamrelFunction::AttachParentObject(item->GetTransform(), IconParent(), true);

    IGetItemTarget* counter = target.target;
    eng::Ref<eng::Component> life = target.life;
    // The callbacks hold the raw counter together with its life reference and test the latter
    // first, so a counter destroyed during the flight is not touched.
    item->SetEvent(
        [counter, life](int64_t total) {
            if (life) counter->SetCount(total);
        },
        [counter, life]() -> int64_t { return life ? counter->GetCount() : 0; });

    eng::Vector3 world = counter->GetTargetPos();
    // Shifts the target by the height difference between this layer and the caller's parent: a
    // counter at y 5 with the layer at 0 and the parent at 2 gives 3. Only y is corrected.
    world.y += GetTransform()->position().y - parentPos.y;
    const eng::Vector3 arrival =
        m_camera ? TamrelMath::GetLocalPositionFromWorldPosition(*m_camera.Get(), world) : world;
    // Must come before SetInfo, which starts the burst from the current local position.
    item->SetLocalPosition(eng::Vector3());

    // Icons 0, 3, 6 and so on carry the effect and sound, so seven icons play them three times.
    const bool marked = index % 3 == 0;
    item->SetInfo(iconName, count, marked ? kArriveEffect : "", marked ? ArriveSound(type) : "", eng::Vector3(),
                  arrival, delay, startRadius, flyTime, startScale, endScale, angleRate);
    ItemArt::Show(item->m_imgIcon.Get(), iconName, FlightColor(type));
    return true;
}

eng::Transform* UIGetItemManager::IconParent() const {
    // The icons are drawn only under the layer's canvas.
    const eng::Canvas* canvas = m_canvas.Get();
    return canvas ? canvas->transform() : GetTransform();
}

void UIGetItemManager::Recycle(UIGetItem* item) {
    TamrelFunction::AttachParentObject(item->GetTransform(), IconParent(), true);
    // Hidden while stacked; SetInfo switches the object on again.
    item->sceneObject()->SetActive(false);
    m_stackGetItem.emplace_back(item);
}

void UIGetItemManager::Update() {
    UIPopup::Update();
    for (auto it = m_linkedGetItem.begin(); it != m_linkedGetItem.end();) {
        UIGetItem* item = it->Get();
        // An icon destroyed in flight is erased like a landed one, so it cannot hold back the
        // callback.
        if (!item || !item->IsActive()) {
            if (item) Recycle(item);
            it = m_linkedGetItem.erase(it);
        } else {
            ++it;
        }
        // Checked inside the loop, so it is reached only in a pass that has just removed an icon.
        if (m_linkedGetItem.empty() && EventUpdateUI) {
            // Moved out and cleared before the call, because the callback may start a new flight
            // that stores its own callback. Icons it adds go before the list's end, where the
            // iterator already stands, so they wait for the next update.
            std::function<void()> update = std::move(EventUpdateUI);
            EventUpdateUI = nullptr;
            update();
        }
    }
}
