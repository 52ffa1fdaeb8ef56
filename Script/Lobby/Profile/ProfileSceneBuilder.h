#pragma once
// The templates of the profile popup 156 and its portrait entries.

namespace eng {
class Resources;
}

void RegisterProfileTemplates(eng::Resources& store);
