#pragma once
// The champion league's popup templates: the league window (143), its
// information popup (144) and a season's result (145).

namespace eng {
class Resources;
}

void RegisterLeagueTemplates(eng::Resources& store);
