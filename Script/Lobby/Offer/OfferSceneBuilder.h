#pragma once
// The templates of the offer popups (first purchase, starter and premium
// pack, growth fund) and of the growth fund's rows and gauge pieces.

namespace eng {
class Resources;
}

void RegisterOfferTemplates(eng::Resources& store);
