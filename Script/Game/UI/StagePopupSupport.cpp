#include "Script/Game/UI/StagePopupSupport.h"

#include "Script/Common/Ads.h"
#include "Script/Common/GamePopupManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Info/PlayerGameInfo.h"
#include "framework/ui/AudioManager.h"

namespace stagepopup {

bool IsAdFree() {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    return player && player->IsMembershipAdFree();
}

std::string AdIconName() { return IsAdFree() ? "icon_ad_stop" : "icon_ad"; }

bool ShowRewardedAd(const std::string& unit, std::function<void(bool)> done) {
    Ads* ads = Ads::Instance();
    if (ads && ads->OnShowRewardedAd(unit, std::move(done))) return true;
    GamePopupManager::OnMessageBox(Text("$strKey_UI_NOTICE"), Text("$strKey_Message_ADS_Preparation"), "", nullptr,
                                   MessageBoxType::MBT_Normal);
    return false;
}

namespace {
// One text kept for the sound names, its room (past the longest name) made at
// start-up: a name past the short-string room would allocate at every play,
// and a room made at the first play would take heap memory in a battle frame.
std::string MakeNameRoom() {
    std::string room;
    room.reserve(64);
    return room;
}
std::string g_soundName = MakeNameRoom();
}  // namespace

void PlaySound(const char* name) {
    g_soundName.assign(name);
    if (AudioManager* audio = AudioManager::Instance()) audio->SoundPlayOneShot(g_soundName);
}

std::string Text(const std::string& key) { return TamrelDataManager::ToLocalize(key); }

}  // namespace stagepopup
