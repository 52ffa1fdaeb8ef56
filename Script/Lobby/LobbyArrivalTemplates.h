#pragma once
// The templates of the lobby's arrival popups: the unlock card (107) and the
// account level-up (142) and the notices (157).

namespace eng {
class Resources;
}

void RegisterLobbyArrivalTemplates(eng::Resources& store);
