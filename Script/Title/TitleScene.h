#pragma once
// The title scene's objects: title art, the logo group with its animation,
// the loading bar and the two texts, wired to a TitleManager on the root.
// Each part is a builder function, also registered as a template.

namespace eng {
class Engine;
class SceneObject;
}  // namespace eng

namespace title_scene {

// The logo clip's fixed length: the known-device road waits while it plays.
inline constexpr float kLogoClipSeconds = 1.5f;
inline constexpr const char* kLogoClipName = "CI";

void BuildLogo(eng::SceneObject& root);
void BuildLoadingBar(eng::SceneObject& root);
void BuildVersionText(eng::SceneObject& root);

// Registers the title's templates ("UI/Title/Logo", "UI/Title/LoadingBar", "UI/Title/Version").
void RegisterTemplates(eng::Engine& engine);
// The scene "Title".
void BuildTitleScene(eng::Engine& engine);

}  // namespace title_scene
