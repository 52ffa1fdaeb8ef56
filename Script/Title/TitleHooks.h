#pragma once
// What the start-up calls of the application system, the options and the
// ads. Each of those installs its own entry when it is built into the game;
// an empty entry is skipped, so the start-up runs with whichever stand.

#include <functional>

struct TitleHooks {
    TitleHooks() = delete;
    // The application system's Init (pause rule, return to the title).
    static inline std::function<void()> systemInit;
    // The ads gateway's Init, and its loading of the game's ad units.
    static inline std::function<void()> adsInit;
    static inline std::function<void()> adsLoadForGame;
    // Reads the stored options and applies the volumes; then the two volume rates to apply again.
    static inline std::function<void()> optionLoad;
    static inline std::function<float()> optionMusicVolume;
    static inline std::function<float()> optionEffectVolume;
    // Writes the default options to the stored preferences (a new user).
    static inline std::function<void()> optionInit;
};
