#pragma once
// Pooled particle effects: ManagedParticleRes sits on the root of an effect
// instance, plays it when shown and hands it back to its pool group once no
// particle system plays; CompParticleScaler scales an effect's particle
// systems and trails; ParticleScaler and ParticleExtensions do the scaling;
// EventEffect shows and hides a pooled effect on animation events.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/iColliderObject.h"
#include "platform/Object.h"
#include "platform/Particles.h"

class PoolGroup;
class CompParticleScaler;

class ManagedParticleRes : public eng::Component {
public:
    using DestroyEvent = std::function<void(ManagedParticleRes*)>;

    // Set-up.
    void SetEvent(DestroyEvent evtDestroy) { EventDestroy = std::move(evtDestroy); }
    void SetResourceName(const std::string& name) { m_strResourceName = name; }
    const std::string& GetResourceName() const { return m_strResourceName; }
    void JoinPoolGroup(std::weak_ptr<PoolGroup> group) { m_PoolGroup = std::move(group); }
    void SetAutoPlay(bool autoPlay) { m_bAutoPlay = autoPlay; }
    // The sorting order of every cached renderer.
    void SetOrderInLayer(int depth);

    // Playback: to the root system with its children, else to every cached system.
    void Play();
    void Pause();
    // With bClear the live particles go at once; without a system at all the instance is handed back.
    void Stop(bool bClear);
    void ClearResource();
    // Runs the destroy event once, then goes back to the group (or is destroyed without one).
    void Inactivate();
    bool IsPlaying() const;
    bool IsPaused() const;
    bool IsStopped() const;
    bool IsAlive() const;
    // Reports of a timeline player (none is registered in this game).
    void OnPlayableDirectorStoped(const eng::Component* director) { m_bPlayableDirectorStop = true; }
    void OnPlayableDirectorPaused(const eng::Component* director) { m_bPlayableDirectorPause = true; }
    // Binds every cached system's materials to the shader of the same name again.
    void OnShader();

    // Placement.
    void ChangeParent(eng::Transform* parent) { transform()->SetParent(parent, true); }
    void SetPosition(const eng::Vector3& v) { transform()->SetPosition(v); }
    void SetRotation(const eng::Quaternion& q) { transform()->SetRotation(q); }
    void SetLocalPosition(const eng::Vector3& v) { transform()->SetLocalPosition(v); }
    void SetLocalRotation(const eng::Quaternion& q) { transform()->SetLocalRotation(q); }
    void SetScale(const eng::Vector3& localScale) { transform()->SetLocalScale(localScale); }
    eng::Vector3 GetPosition() const { return transform()->position(); }
    eng::Vector3 GetLocalPosition() const { return transform()->localPosition(); }

    // Scale and hits: nothing without a scaler, no hit without hit shapes.
    void SetScale(float factor);
    bool IsCollider() const { return !m_arrHitCollider.empty(); }
    bool ColTestCapsule(const eng::Vector3& start, const eng::Vector3& end, float radius, eng::Vector3& direction,
                        eng::Vector3& hitPosition, float& hitLength);
    bool ColTestSphere(const eng::Vector3& centre, float radius, eng::Vector3& direction, eng::Vector3& hitPosition,
                       float& hitLength);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;

    eng::Ref<eng::Transform> m_tran;
    eng::Ref<eng::ParticleSystem> m_ParticleSystem;
    std::vector<eng::Ref<eng::ParticleSystem>> m_arrayParticleSystem;
    std::weak_ptr<PoolGroup> m_PoolGroup;
    std::vector<eng::Ref<iColliderObject>> m_arrHitCollider;
    eng::Ref<CompParticleScaler> m_Scaler;
    std::vector<eng::Ref<eng::Renderer>> m_arrayRenderer;
    std::string m_strResourceName;
    bool m_bStarted = false;
    bool m_bAutoPlay = true;
    bool m_bPlayableDirectorStop = false;
    bool m_bPlayableDirectorPause = false;
    DestroyEvent EventDestroy;

private:
    template <class F>
    int ForEachTarget(F visit) const;
    void HandBack();
};

struct ParticleScalerOptions {
    bool shape = true;
    bool velocity = true;
    bool clampVelocity = true;
    bool force = true;
};

class ParticleScaler {
public:
    static void Scale(eng::ParticleSystem* system, float factor, bool includeChildren = true,
                      const ParticleScalerOptions& options = {});
    static void ScaleSystem(eng::ParticleSystem* system, float factor, bool scalePosition,
                            const ParticleScalerOptions& options = {});
    static eng::MinMaxCurve ScaleMinMaxCurve(eng::MinMaxCurve curve, float factor);
    static void ScaleTrail(eng::TrailRenderer* trail, float factor);
    static void ScaleTrailRender(eng::TrailRenderer* trail, float factor);
    static void ScaleByTransform(eng::ParticleSystem* system, float factor, bool includeChildren);
};

class ParticleExtensions {
public:
    static void Scale(eng::ParticleSystem* system, float factor, bool includeChildren = true) {
        ParticleScaler::Scale(system, factor, includeChildren);
    }
    static void ScaleTrail(eng::TrailRenderer* trail, float factor) { ParticleScaler::ScaleTrail(trail, factor); }
    static void ScaleByTransform(eng::ParticleSystem* system, float factor, bool includeChildren) {
        ParticleScaler::ScaleByTransform(system, factor, includeChildren);
    }
};

// Scales an effect; fScale must not be 0 (the undo factor is its inverse).
class CompParticleScaler : public eng::Component {
public:
    float fScale = 1.0f;
    float m_fCurScale = 1.0f;
    float m_fPreSacle = 1.0f;
    eng::Ref<eng::ParticleSystem> m_particle;
    eng::Ref<eng::TrailRenderer> m_trail;

    void Awake() override;
    void Start() override;
    // Undoes the scale applied before, applies fScale and restarts the system.
    void ApplyScale();
};

// Shows a pooled effect under m_tran on request (from animation events).
class EventEffect : public eng::Component {
public:
    EventEffect();
    eng::Ref<eng::Transform> m_tran;
    eng::Ref<eng::SceneObject> m_objEffect;

    void Awake() override;
    void OnShowEffect(const std::string& name);
    void OnHideEffect();
};
