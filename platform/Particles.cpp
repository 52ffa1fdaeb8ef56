#include "platform/Particles.h"

#include <map>
#include <mutex>

#include "platform/Engine.h"

namespace eng {

const Shader* Shader::Find(const std::string& name) {
    static std::mutex lock;
    static std::map<std::string, std::unique_ptr<Shader>> shaders;
    std::lock_guard guard(lock);
    auto& slot = shaders[name];
    if (!slot) slot = std::make_unique<Shader>(name);
    return slot.get();
}

std::vector<ParticleSystem*> ParticleSystem::WithChildren(bool withChildren) const {
    std::vector<ParticleSystem*> out{const_cast<ParticleSystem*>(this)};
    if (!withChildren || !sceneObject()) return out;
    for (Transform* child : transform()->children())
        for (ParticleSystem* p : child->sceneObject()->GetComponentsInChildren<ParticleSystem>()) out.push_back(p);
    return out;
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* p : WithChildren(withChildren)) {
        if (p->m_state == State::Playing) continue;
        if (p->m_state == State::Stopped) {
            p->m_time = 0;
            p->m_emitting = true;
            p->m_particleLife = 0;
        }
        p->m_state = State::Playing;
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* p : WithChildren(withChildren))
        if (p->m_state == State::Playing || p->HasParticles()) p->m_state = State::Paused;
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (ParticleSystem* p : WithChildren(withChildren)) {
        // Particles already emitted run out unless they are cleared.
        if (p->m_emitting && p->m_state == State::Playing) p->m_particleLife = p->main.startLifetime.Max();
        p->m_state = State::Stopped;
        p->m_emitting = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) p->m_particleLife = 0;
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* p : WithChildren(withChildren)) {
        p->m_particleLife = 0;
        // A system that has ended emitting has nothing left to play.
        if (p->m_state == State::Playing && !p->m_emitting) p->m_state = State::Stopped;
    }
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    for (ParticleSystem* p : WithChildren(withChildren))
        if (p->m_state != State::Stopped || p->HasParticles()) return true;
    return false;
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
    if (m_particleLife > 0) m_particleLife = m_particleLife - dt > 0 ? m_particleLife - dt : 0;
}

}  // namespace eng
