#pragma once
// Builds the Trials tab's scene objects (the list and its row template) and
// registers the template of its enter popup 150.

namespace eng {
class Resources;
class SceneObject;
}  // namespace eng
class UITrials;

UITrials* BuildTrialsWindow(eng::SceneObject& parent);
void RegisterTrialsTemplates(eng::Resources& store);
