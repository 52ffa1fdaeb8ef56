#pragma once
// The templates of the companion units the drone and shadow skills take from
// the object pool (drones, the guardian's shield, the death-bomb marker and
// the shadow clone), so they run without art: each has its hit shape, its
// animator by data (content/animators/<name>.json) and its component. The
// sample skill rows name them by these names.

namespace eng {
class Resources;
}

void RegisterDroneTemplates(eng::Resources& store);
