#pragma once
// Stand-ins for the effects and sounds the content plays by name while the
// build ships no art or audio of its own.

#include <initializer_list>
#include <string>

#include "platform/Particles.h"
#include "platform/Resources.h"

namespace placeholder {

// Short one-shot particle systems, so a played effect goes back to its pool.
inline void AddOneShotEffects(eng::Resources& store, std::initializer_list<const char*> paths) {
    for (const char* path : paths)
        store.AddTemplate(path, [](eng::SceneObject& root) {
            auto* particles = root.AddComponent<eng::ParticleSystem>();
            particles->main.duration = 0.3f;
            particles->main.loop = false;
            particles->main.startLifetime = 0.2f;
        });
}

// Sound clips of one fixed length under `folder` ("Sound/Effect/", "Sound/BGM/").
inline void AddSounds(eng::Resources& store, const char* folder, std::initializer_list<const char*> names,
                      float seconds) {
    for (const char* name : names) store.AddAudioClip(std::string(folder) + name, seconds);
}

// Effect sounds, half a second each.
inline void AddEffectSounds(eng::Resources& store, std::initializer_list<const char*> names) {
    AddSounds(store, "Sound/Effect/", names, 0.5f);
}

}  // namespace placeholder
