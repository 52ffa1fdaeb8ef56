/*
 * Runs pooled particle effects from show to hand-back, and scales them. ManagedParticleRes caches
 * its components in Awake, plays from Start or a later OnEnable, and polls in Update until nothing
 * plays, when Inactivate runs the destroy event and returns the object. Its playback calls go
 * through ForEachTarget, which chooses between the root system and the cached list.
 * CompParticleScaler remembers the applied factor and leaves the arithmetic to ParticleScaler,
 * while EventEffect borrows effects from EffectPoolManager.
 */
#include "framework/core/ManagedParticleRes.h"

#include <mutex>

#include "framework/core/PoolManager.h"
#include "framework/core/PoolManagers.h"
#include "platform/Animation.h"
#include "platform/Engine.h"

namespace {

// Turns raw component pointers into references that are checked with Get before each use, as a
// component may be destroyed while the effect still lists it.
template <class T>
std::vector<eng::Ref<T>> Refs(const std::vector<T*>& list) {
    return std::vector<eng::Ref<T>>(list.begin(), list.end());
}

// Systems (or trails) of the root and its shown descendants other than the root's own, last found first.
template <class T>
std::vector<T*> OthersLastFirst(T* root) {
    std::vector<T*> all = root->sceneObject()->template GetComponentsInChildren<T>();
    std::vector<T*> out;
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (*it != root) out.push_back(*it);
    return out;
}

}  // namespace

// --- ManagedParticleRes ---

void ManagedParticleRes::Awake() {
    eng::SceneObject* o = sceneObject();
    m_tran = transform();
    m_ParticleSystem = o->GetComponent<eng::ParticleSystem>();
    m_arrayParticleSystem = Refs(o->GetComponentsInChildren<eng::ParticleSystem>());
    m_arrHitCollider = Refs(o->GetComponentsInChildren<iColliderObject>());
    m_Scaler = o->GetComponent<CompParticleScaler>();
    m_arrayRenderer = Refs(o->GetComponentsInChildren<eng::Renderer>());
    // Must follow the filling of m_arrayRenderer, the list it walks.
    SetOrderInLayer(1);
}

void ManagedParticleRes::OnEnable() {
    // An enable before Start does nothing, so the first Play is left to Start; later enables, as
    // when a pooled instance is shown again, replay the effect here.
    if (m_bStarted && m_bAutoPlay) {
        Play();
        m_bPlayableDirectorStop = false;
    }
}

void ManagedParticleRes::Start() {
    m_bStarted = true;
    if (m_bAutoPlay) {
        Play();
        m_bPlayableDirectorStop = false;
    }
}

void ManagedParticleRes::OnDisable() {
    // Routines stop with the disable; the particles are cleared here.
    if (m_bStarted) ClearResource();
}

void ManagedParticleRes::Update() {
    // A paused effect is kept although it does not play. An instance with no system, or with auto
    // play off and nothing started by then, is handed back at the first Update after Start.
    if (m_bStarted && !IsPaused() && !IsPlaying()) Inactivate();
}

void ManagedParticleRes::SetOrderInLayer(int depth) {
    for (auto& r : m_arrayRenderer)
        if (eng::Renderer* renderer = r.Get()) renderer->SetSortOrder(depth);
}

// The root system when there is one, else every listed system still alive;
// visited in place (an effect's every frame asks), the number visited returned.
template <class F>
int ManagedParticleRes::ForEachTarget(F visit) const {
    // The root alone is enough because callers pass true to include its children; visiting the
    // list as well would reach them twice. Without a root, three listed systems of which one is
    // destroyed give two visits and a result of 2.
    if (eng::ParticleSystem* root = m_ParticleSystem.Get()) {
        visit(root);
        return 1;
    }
    int visited = 0;
    for (auto& p : m_arrayParticleSystem)
        if (eng::ParticleSystem* s = p.Get()) {
            visit(s);
            ++visited;
        }
    return visited;
}

void ManagedParticleRes::Play() {
    ForEachTarget([](eng::ParticleSystem* s) { s->Play(true); });
}

void ManagedParticleRes::Pause() {
    ForEachTarget([](eng::ParticleSystem* s) { s->Pause(true); });
}

void ManagedParticleRes::Stop(bool bClear) {
    auto behavior =
        bClear ? eng::ParticleSystemStopBehavior::StopEmittingAndClear : eng::ParticleSystemStopBehavior::StopEmitting;
    // No visit means no live system that could finish, so the object goes straight to its group.
    // EventDestroy is not run on this path, and without a group nothing happens.
    if (ForEachTarget([behavior](eng::ParticleSystem* s) { s->Stop(true, behavior); }) == 0)
        if (auto group = m_PoolGroup.lock()) group->PopUseResource(sceneObject());
}

void ManagedParticleRes::ClearResource() {
    ForEachTarget([](eng::ParticleSystem* s) {
        // Emission stops before the clear, otherwise the system could fill up again.
        s->Stop(true, eng::ParticleSystemStopBehavior::StopEmitting);
        s->Clear(true);
    });
}

void ManagedParticleRes::Inactivate() {
    if (EventDestroy) {
        // The event is moved out and reset before the call, so it runs once and a handler that
        // sets a new event does not have it wiped afterwards.
        DestroyEvent evt = std::move(EventDestroy);
        EventDestroy = nullptr;
        evt(this);
    }
    HandBack();
}

void ManagedParticleRes::HandBack() {
    // The group is held weakly: if it is gone or was never joined, the lock fails and the object
    // is destroyed instead.
    if (auto group = m_PoolGroup.lock())
        group->PopUseResource(sceneObject());
    else
        engine().Destroy(sceneObject());
}

bool ManagedParticleRes::IsPlaying() const {
    // Does not use ForEachTarget, because a listed system on an object switched off by itself must
    // not count as playing and hold the effect back.
    if (eng::ParticleSystem* root = m_ParticleSystem.Get()) return root->isPlaying();
    for (auto& p : m_arrayParticleSystem)
        if (eng::ParticleSystem* s = p.Get(); s && s->sceneObject()->activeSelf() && s->isPlaying()) return true;
    return false;
}

bool ManagedParticleRes::IsPaused() const {
    bool paused = false;
    ForEachTarget([&paused](eng::ParticleSystem* s) { paused = paused || s->isPaused(); });
    return paused || m_bPlayableDirectorPause;
}

bool ManagedParticleRes::IsStopped() const {
    bool stopped = false;
    ForEachTarget([&stopped](eng::ParticleSystem* s) { stopped = stopped || s->isStopped(); });
    return stopped && m_bPlayableDirectorStop;
}

bool ManagedParticleRes::IsAlive() const {
    bool alive = false;
    ForEachTarget([&alive](eng::ParticleSystem* s) { alive = alive || s->IsAlive(true); });
    return alive;
}

void ManagedParticleRes::OnShader() {
    for (auto& p : m_arrayParticleSystem) {
        eng::ParticleSystem* s = p.Get();
        eng::Renderer* renderer = s ? s->sceneObject()->GetComponent<eng::Renderer>() : nullptr;
        if (!renderer) continue;
        for (auto& material : renderer->sharedMaterials())
            if (material && material->shader) material->shader = eng::Shader::Find(material->shader->name());
    }
}

void ManagedParticleRes::SetScale(float factor) {
    CompParticleScaler* scaler = m_Scaler.Get();
    // Leaves before the hit shapes too, so they are not resized when the visible effect cannot be.
    if (!scaler) return;
    scaler->fScale = factor;
    scaler->ApplyScale();
    for (auto& c : m_arrHitCollider)
        if (iColliderObject* collider = c.Get()) collider->SetScale(factor);
}

bool ManagedParticleRes::ColTestCapsule(const eng::Vector3& start, const eng::Vector3& end, float radius,
                                        eng::Vector3& direction, eng::Vector3& hitPosition, float& hitLength) {
    // The first shape in cached order that reports a hit ends the search, even if a later one is
    // nearer; the output values are those of that shape. ColTestSphere works the same way.
    for (auto& c : m_arrHitCollider)
        if (iColliderObject* collider = c.Get();
            collider && collider->ColTestCapsule(start, end, radius, direction, hitPosition, hitLength))
            return true;
    return false;
}

bool ManagedParticleRes::ColTestSphere(const eng::Vector3& centre, float radius, eng::Vector3& direction,
                                       eng::Vector3& hitPosition, float& hitLength) {
    for (auto& c : m_arrHitCollider)
        if (iColliderObject* collider = c.Get();
            collider && collider->ColTestSphere(centre, radius, direction, hitPosition, hitLength))
            return true;
    return false;
}

// --- ParticleScaler ---

void ParticleScaler::Scale(eng::ParticleSystem* system, float factor, bool includeChildren,
                           const ParticleScalerOptions& options) {
    if (!system) return;
    // The root keeps its position, which is where the effect was placed, while children have their
    // offsets scaled to keep the layout. At factor 2 a child at local (1,0,0) moves to (2,0,0).
    ScaleSystem(system, factor, false, options);
    if (!includeChildren) return;
    for (eng::ParticleSystem* child : OthersLastFirst(system)) ScaleSystem(child, factor, true, options);
}

void ParticleScaler::ScaleSystem(eng::ParticleSystem* system, float factor, bool scalePosition,
                                 const ParticleScalerOptions& options) {
    if (!system) return;
    if (scalePosition) system->transform()->SetLocalPosition(system->transform()->localPosition() * factor);
    system->main.startSize = ScaleMinMaxCurve(system->main.startSize, factor);
    system->main.gravityModifier = ScaleMinMaxCurve(system->main.gravityModifier, factor);
    system->main.startSpeed = ScaleMinMaxCurve(system->main.startSpeed, factor);
}

eng::MinMaxCurve ParticleScaler::ScaleMinMaxCurve(eng::MinMaxCurve curve, float factor) {
    // The multiplier and both constants are scaled, so the result holds for a curve as well as for
    // constants: a range of 2 to 6 at factor 0.5 becomes 1 to 3.
    curve.curveMultiplier *= factor;
    curve.constantMin *= factor;
    curve.constantMax *= factor;
    return curve;
}

void ParticleScaler::ScaleTrail(eng::TrailRenderer* trail, float factor) {
    if (!trail) return;
    ScaleTrailRender(trail, factor);
    for (eng::TrailRenderer* other : OthersLastFirst(trail)) ScaleTrailRender(other, factor);
}

void ParticleScaler::ScaleTrailRender(eng::TrailRenderer* trail, float factor) {
    // Only the trail's duration changes: 0.5 s at factor 2 becomes 1 s.
    if (trail) trail->time *= factor;
}

void ParticleScaler::ScaleByTransform(eng::ParticleSystem* system, float factor, bool includeChildren) {
    if (!system) return;
    // OthersLastFirst leaves out the system itself, so each target is scaled once per call. Calls
    // add up: two at factor 2 make the scale 4 times as large.
    std::vector<eng::ParticleSystem*> targets{system};
    if (includeChildren)
        for (eng::ParticleSystem* child : OthersLastFirst(system)) targets.push_back(child);
    for (eng::ParticleSystem* s : targets) {
        s->main.scalingMode = eng::ParticleSystemScalingMode::Local;
        s->transform()->SetLocalScale(s->transform()->localScale() * factor);
        s->main.gravityModifier = ScaleMinMaxCurve(s->main.gravityModifier, factor);
    }
}

// --- CompParticleScaler ---

void CompParticleScaler::Awake() {
    m_particle = sceneObject()->GetComponentInChildren<eng::ParticleSystem>();
    m_trail = sceneObject()->GetComponentInChildren<eng::TrailRenderer>();
}

void CompParticleScaler::Start() {
    // Picks up an fScale set before the start; at the default of 1 nothing is touched or
    // restarted.
    if (fScale != m_fCurScale) ApplyScale();
}

void CompParticleScaler::ApplyScale() {
    eng::ParticleSystem* particle = m_particle.Get();
    // Returning without a particle system leaves m_fCurScale as it was, so a later call with the
    // same fScale still applies it.
    if (!particle || fScale == m_fCurScale) return;
    // Scaling multiplies the live values in place, so the last factor is taken back first. Both
    // fields start at 1, so the first call undoes nothing. Going from 2 to 4, a size of 3 stands
    // at 6, returns to 3 with 0.5, then becomes 12.
    if (m_fCurScale != m_fPreSacle) {
        ParticleScaler::Scale(particle, m_fPreSacle, true);
        if (eng::TrailRenderer* trail = m_trail.Get()) ParticleScaler::ScaleTrail(trail, m_fPreSacle);
    }
    m_fCurScale = fScale;
    m_fPreSacle = 1.0f / fScale;
    ParticleScaler::Scale(particle, fScale, true);
    if (eng::TrailRenderer* trail = m_trail.Get()) ParticleScaler::ScaleTrail(trail, m_fCurScale);
    // StopEmitting lets live particles run out, and Play then starts emission again with the new
    // values.
    particle->Stop(true, eng::ParticleSystemStopBehavior::StopEmitting);
    particle->Play(true);
}

// --- EventEffect ---

EventEffect::EventEffect() {
    static std::once_flag registered;
    // Registration is for the type, not the instance, so the first object built does it for all.
    std::call_once(registered, [] {
        eng::AnimationMethods::Register<EventEffect>("OnShowEffect", &EventEffect::OnShowEffect);
        eng::AnimationMethods::Register<EventEffect>("OnHideEffect", &EventEffect::OnHideEffect);
    });
}

void EventEffect::Awake() {
    // A transform assigned earlier is kept; the object's own is just the fallback.
    if (!m_tran) m_tran = transform();
}

void EventEffect::OnShowEffect(const std::string& name) {
    // Only the latest effect is remembered, and that is the one OnHideEffect gives back.
    m_objEffect = EffectPoolManager::AddEffectObject(name, m_tran.Get(), "");
}

void EventEffect::OnHideEffect() {
    // The effect or the pool may already be gone; the reference is reset in either case, so a
    // second hide does nothing.
    if (eng::SceneObject* effect = m_objEffect.Get())
        if (EffectPoolManager* pool = EffectPoolManager::Instance()) pool->SubResource(effect);
    m_objEffect.Reset();
}
