#pragma once
// The short-lived items the battle HUD shows over units: damage and heal
// numbers, miss markers and the small HP gauges of monsters. Items are pooled
// by the HUD manager (UIHUDManager.h): each reports its own kind, and goes
// back to that kind's pool the moment it becomes inactive, exactly once per
// show.
//
// Each frame an active item updates its target point, is placed over it on
// the UI camera, and, when the target leaves the game camera's view, runs its
// out-of-view rule (numbers and markers end, gauges stay). A hidden item gets
// no frame updates.
//
// Items that follow a unit hold it through UnitRef, so a unit that went back
// to its pool (and may be another monster now) is never followed.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Script/Game/UI/UIHUDFollow.h"
#include "Script/Game/Unit/UnitRef.h"
#include "framework/ui/Fader.h"
#include "framework/ui/iUIObject.h"
#include "platform/Animation.h"
#include "platform/Camera.h"
#include "platform/UI.h"

enum class HUDType : int32_t {
    HUDT_Damage = 0,
    HUDT_DamageCritical = 1,
    HUDT_DamageAP = 2,
    HUDT_Heal = 3,
    HDUT_EnemyHpGage = 4,
    HDUT_Miss = 5,
};
constexpr int kHUDTypeCount = 6;

class UIHUD : public iUIObject {
public:
    using InactiveEvent = std::function<void(UIHUD*)>;

    virtual HUDType GetHUDType() const = 0;
    // The cameras, and the placement the manager's items share (each item
    // works its point out through the cameras without one).
    void SetInfo(eng::Camera* gameCamera, eng::Camera* uiCamera, std::shared_ptr<UIHUDFollow> follow = nullptr);
    void SetEvent(InactiveEvent inactive) { EventInactive = std::move(inactive); }
    // Target = the point; active.
    virtual void OnShow(const eng::Vector3& worldPoint);
    void Update() override;
    // Not active, and the inactive callback at once (which hides the item in its pool).
    virtual void Inactive();
    bool IsActive() const { return m_bActive; }
    const eng::Vector3& GetTargetPosition() const { return m_vTargetPos; }

protected:
    virtual void UpdateTargetPosition() = 0;
    virtual void OutCameraArea() { Inactive(); }
    // Over the target on the UI camera, z 0; returns the target's point on the
    // game camera's viewport (zero without that camera).
    eng::Vector3 Place();

    // What a shown number's frame reads to find it need not be placed again, side by side (it is
    // cold by the next frame): the shared mapping's count and the local position at the last
    // placement, with the transform placed (its object's for life, kept so the frame does not
    // read the object to find it).
    bool m_bActive = false;
    // A damage number's first frame is still to test the view (read with the fields here).
    bool m_bViewTestPending = false;
    uint64_t m_nPlacedGeneration = 0;
    eng::Vector3 m_vPlacedLocal;
    const eng::Transform* m_pPlacedTransform = nullptr;
    std::shared_ptr<UIHUDFollow> m_follow;
    eng::Ref<eng::Camera> m_cameraGame;
    eng::Ref<eng::Camera> m_cameraUI;
    eng::Vector3 m_vTargetPos;
    InactiveEvent EventInactive;
};

// A damage or heal number. It stays where its unit was when it was shown and
// ends at its clip's end event (OnShowDone) or when it leaves the view.
class UIHUDDamage : public UIHUD {
public:
    UIHUDDamage();

    // Set by the template.
    HUDType m_eHUDType = HUDType::HUDT_Damage;
    eng::Ref<eng::Animation> m_ani;
    eng::Ref<eng::TextLabel> m_textDamage;
    std::string m_strAniName = "HUD_Show";

    HUDType GetHUDType() const override { return m_eHUDType; }
    // Placed again only when it would move.
    void Update() override;
    using UIHUD::OnShow;
    // Text = prefix + number, formatted into a kept buffer; the clip plays.
    // False (and ended at once) when the item has no clip to play.
    bool OnShow(Unit& unit, int32_t number, const char* prefix);
    void OnShowDone();
    const std::string& GetText() const { return m_strText; }

protected:
    void UpdateTargetPosition() override {}

    UnitRef m_unit;
    eng::Vector3 m_vUnitPosition;
    // The show's placement's point on the game camera's viewport, for the first frame's view test.
    eng::Vector3 m_vShownViewport;
    // A prefix and any 32-bit number: 12 characters at most, held in the string's own short-text
    // room, so a show allocates nothing and writes no heap line of its own.
    std::string m_strText;
};

// "Miss": drifts 0.3 up over 0.5 s (easeOutQuad) while following its unit.
class UIHUDMiss : public UIHUD {
public:
    static constexpr float kDriftHeight = 0.3f;
    static constexpr float kDriftTime = 0.5f;

    HUDType GetHUDType() const override { return HUDType::HDUT_Miss; }
    using UIHUD::OnShow;
    void OnShow(Unit& unit);

protected:
    void UpdateTargetPosition() override;

    UnitRef m_unit;
    FaderVector3 m_faderMove;
    eng::Vector3 m_vUnitPosition;
};

// A monster's small HP gauge: registered on its monster, pinned at the
// monster's gauge point, kept while off screen, ended once the monster is dead
// or gone back to its pool.
class UIHUDEnemyHpGauge : public UIHUD {
public:
    // Set by the template.
    eng::Ref<eng::Image> m_imgHpGauge;

    HUDType GetHUDType() const override { return HUDType::HDUT_EnemyHpGage; }
    using UIHUD::OnShow;
    void OnShow(Unit& unit);
    void Update() override;
    // The base Inactive, then the gauge leaves its monster.
    void Inactive() override;
    Unit* GetUnit() const { return m_unit.Get(); }

protected:
    void UpdateTargetPosition() override;
    void OutCameraArea() override {}
    void UpdateFill();

    UnitRef m_unit;
};
