#pragma once
// The beam and missile bullet templates the sample patterns name, so the
// battle runs headless with them; the battle's own art replaces them.

namespace eng {
class Resources;
}

void RegisterBeamMissileTemplates(eng::Resources& store);
