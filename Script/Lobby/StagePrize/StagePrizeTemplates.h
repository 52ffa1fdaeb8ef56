#pragma once
// The stage list (148) and stage prize (149) popups' templates.

namespace eng {
class Resources;
}

void RegisterStagePrizeTemplates(eng::Resources& store);
