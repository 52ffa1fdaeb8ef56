#pragma once
// The missions popup's template (146).

namespace eng {
class Resources;
}

void RegisterMissionTemplates(eng::Resources& store);
