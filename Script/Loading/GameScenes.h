#pragma once
// The builders of the scenes past the title: "Loading", "Intro", "Lobby",
// and the three battle scenes, whose roots come with the battle flow (until
// then each holds only its root object, which is all the loading scene's
// hand-off needs). Also the assets these scenes name: the energy purchase
// popup (135) and the app flow's sounds.

namespace eng {
class Engine;
class Resources;
}  // namespace eng

namespace game_scenes {

// The intro cut-scene's fixed length, with "intro_start" at its start and "intro_done" at its end.
inline constexpr float kIntroClipSeconds = 3.0f;

void BuildLoadingScene(eng::Engine& engine);
void BuildIntroScene(eng::Engine& engine);
void BuildLobbyScene(eng::Engine& engine);
void BuildBattleScene(eng::Engine& engine, const char* name);
// The stage battle: its camera, background, bullet manager, battle canvas and root.
void BuildStageGameScene(eng::Engine& engine);
void BuildTrialsMainGameScene(eng::Engine& engine);
void BuildChampionLeagueGameScene(eng::Engine& engine);
void RegisterAppFlowAssets(eng::Resources& store);

}  // namespace game_scenes
