#pragma once
// The battle's unit, bullet, item, shadow and effect templates at the paths
// the content's rows name, for the client without shipped art: each unit has
// its hit shape, its animator by data, its component and a flat sprite of its
// kind's size and colour, so the battle can be seen and played.

namespace eng {
class Resources;
}

void RegisterBattleUnitTemplates(eng::Resources& store);
