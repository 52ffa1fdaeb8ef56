#pragma once
// The tutorial overlay's template (popup 106).

namespace eng {
class Resources;
}  // namespace eng
void RegisterTutorialTemplates(eng::Resources& store);
