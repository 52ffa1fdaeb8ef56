/*
 * Tracks the play state of particle systems without simulating single particles, and keeps a
 * registry of shaders by name. Play, Pause, Stop and Clear change a system and, on request, its
 * descendants, through ForEachWithChildren. LateUpdate moves time on through Advance, which counts
 * down m_particleLife once emission is over. That one countdown stands for all live particles, so
 * it has to change together with the state and m_emitting.
 */
#include "platform/Particles.h"

#include <map>
#include <mutex>

#include "platform/Engine.h"

namespace eng {

const Shader* Shader::Find(const std::string& name) {
    // The map owns the shaders and never drops one, so returned pointers stay valid and equal
    // names share one object. The lock covers lookup and creation together.
    static std::mutex lock;
    static std::map<std::string, std::unique_ptr<Shader>> shaders;
    std::lock_guard guard(lock);
    auto& slot = shaders[name];
    if (!slot) slot = std::make_unique<Shader>(name);
    return slot.get();
}

template <class F>
void ParticleSystem::ForEachWithChildren(bool withChildren, F visit) const {
    // The common effect is one system without children: no list is made for it.
    if (!withChildren || !sceneObject() || transform()->children().empty()) {
        visit(const_cast<ParticleSystem*>(this));
        return;
    }
    for (ParticleSystem* p : WithChildren(true)) visit(p);
}

std::vector<ParticleSystem*> ParticleSystem::WithChildren(bool withChildren) const {
    std::vector<ParticleSystem*> out{const_cast<ParticleSystem*>(this)};
    if (!withChildren || !sceneObject()) return out;
    for (Transform* child : transform()->children())
        for (ParticleSystem* p : child->sceneObject()->GetComponentsInChildren<ParticleSystem>()) out.push_back(p);
    return out;
}

void ParticleSystem::Play(bool withChildren) {
    ForEachWithChildren(withChildren, [](ParticleSystem* p) {
        if (p->m_state == State::Playing) return;
        // Resuming from Paused skips this reset, so the time and the remaining particle life go on
        // from where they were.
        if (p->m_state == State::Stopped) {
            p->m_time = 0;
            p->m_emitting = true;
            p->m_particleLife = 0;
        }
        p->m_state = State::Playing;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEachWithChildren(withChildren, [](ParticleSystem* p) {
        // A stopped system whose last particles are still dying can be paused too, which freezes
        // their countdown.
        if (p->m_state == State::Playing || p->HasParticles()) p->m_state = State::Paused;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForEachWithChildren(withChildren, [behavior](ParticleSystem* p) {
        // Particles already emitted run out unless they are cleared.
        if (p->m_emitting && p->m_state == State::Playing) p->m_particleLife = p->main.startLifetime.Max();
        p->m_state = State::Stopped;
        p->m_emitting = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) p->m_particleLife = 0;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachWithChildren(withChildren, [](ParticleSystem* p) {
        p->m_particleLife = 0;
        // A system that has ended emitting has nothing left to play.
        if (p->m_state == State::Playing && !p->m_emitting) p->m_state = State::Stopped;
    });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    bool alive = false;
    ForEachWithChildren(withChildren, [&alive](ParticleSystem* p) {
        alive = alive || p->m_state != State::Stopped || p->HasParticles();
    });
    return alive;
}

void ParticleSystem::OnEnable() {
    if (main.playOnAwake && m_state == State::Stopped) Play(false);
}

void ParticleSystem::LateUpdate() { Advance(engine().time().deltaTime); }

void ParticleSystem::Advance(float dt) {
    if (m_state == State::Paused || dt <= 0) return;
    if (m_state == State::Playing) {
        m_time += dt;
        if (m_emitting) {
            m_particleLife = main.startLifetime.Max();
            // With a duration of 5, a lifetime of 2 and a step that takes m_time from 4.9 to 5.1,
            // the last particles are already 0.1 old, so 1.9 is left. Overshooting by the whole
            // lifetime or more stops the system in this same step.
            if (!main.loop && m_time >= main.duration) {
                m_emitting = false;
                // The last particles were born when the duration ended.
                m_particleLife -= m_time - main.duration;
            }
            if (m_emitting) return;
        } else {
            m_particleLife -= dt;
        }
        if (m_particleLife <= 0) {
            m_particleLife = 0;
            m_state = State::Stopped;
        }
        return;
    }
    // Stopped systems still drain here, so IsAlive stays true until the countdown reaches 0.
    if (m_particleLife > 0) m_particleLife = m_particleLife - dt > 0 ? m_particleLife - dt : 0;
}

}  // namespace eng
