#pragma once
// What the stage popups share: the rewarded-ad step of their doubling and
// revive buttons, the ad icons, the one-shot sounds and the texts.

#include <functional>
#include <string>

namespace stagepopup {

// The player has the ad-free membership: rewards come without an ad.
bool IsAdFree();
// The ad icon's sprite by membership.
std::string AdIconName();
// Shows a rewarded ad of the unit; `done` hears whether it was watched to its
// reward. False (and the ad message shown) when it cannot start.
bool ShowRewardedAd(const std::string& unit, std::function<void(bool)> done);
void PlaySound(const char* name);
std::string Text(const std::string& key);

}  // namespace stagepopup
