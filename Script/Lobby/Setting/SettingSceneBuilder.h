#pragma once
// The templates of the settings popup 109, the language choice 110 and the
// rate-us prompt 111.

namespace eng {
class Resources;
}

void RegisterSettingTemplates(eng::Resources& store);
