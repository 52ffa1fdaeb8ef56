#pragma once
// The patrol popups' templates (140 and 141).

namespace eng {
class Resources;
}  // namespace eng
void RegisterPatrolTemplates(eng::Resources& store);
