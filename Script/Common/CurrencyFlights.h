#pragma once
// The currency a claim gave flies to the top bar: rubies to the ruby
// counter, gold to the gold counter and, where the screen asks, energy to
// the energy counter, each amount split into icons of a tenth of it (at least
// one icon, so a small amount still lands and refreshes the lobby).

#include <functional>
#include <vector>

struct ChangeItemInfo;

// Starts the flights of the currency among the changes; `done` runs when the
// last icon has landed, or at once when nothing flies.
void FlyCurrencyToTopBar(const std::vector<ChangeItemInfo>& changes, bool withEnergy,
                         const std::function<void()>& done);
