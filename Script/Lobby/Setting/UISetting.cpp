/*
 * Fills the settings popup from the stored options, the player and the device, and handles its
 * taps. SetInfo brings the switches in line with the options; after that a tap reads the switch's
 * look, flips it, stores the option and, for sound and music, tells the audio manager. The
 * language choice is left to a second popup, which is handed EventChangeLanguage to call after a
 * change.
 */
#include "Script/Lobby/Setting/UISetting.h"

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/Option.h"
#include "Script/Data/LanguageCode.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataGameInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/Setting/SupportMail.h"
#include "Script/Lobby/Setting/UISettingChoiceLanguage.h"
#include "framework/core/TextFormat.h"
#include "framework/ui/AudioManager.h"
#include "framework/ui/IUITools.h"
#include "platform/Engine.h"
#include "platform/UI.h"

namespace {
void OpenAddress(const std::string& url) {
    if (eng::Engine* engine = eng::Engine::Current()) engine->OpenURL(url);
}

// A missing button counts as off, so a tap handler would then turn its option on.
bool IsOn(const eng::Ref<UIToggle>& button) {
    const UIToggle* t = button.Get();
    return t && t->IsSelect();
}

void Show(const eng::Ref<UIToggle>& button, bool on) {
    if (UIToggle* t = button.Get()) t->OnSelect(on);
}
}  // namespace

void UISetting::SetLocalize() {
    // Index for index the slots that BuildSetting fills. ON and OFF come three times because each
    // switch has its own pair of labels.
    const char* keys[] = {"$strKey_Menu_Setting",
                          "$strKey_Setting_Sound",
                          "$strKey_UI_ON",
                          "$strKey_UI_OFF",
                          "$strKey_Setting_Music",
                          "$strKey_UI_ON",
                          "$strKey_UI_OFF",
                          "$strKey_Setting_Haptic",
                          "$strKey_UI_ON",
                          "$strKey_UI_OFF",
                          "$strKey_Setting_Player_Id",
                          "$strKey_Setting_Feed_Back",
                          "$strKey_Setting_Terms_Of_Service",
                          "$strKey_Setting_Privacy_Policy",
                          "$strKey_Setting_Language"};
    for (size_t i = 0; i < m_textLocalize.size() && i < std::size(keys); ++i)
        IUITools::SetLabelText(m_textLocalize[i], TamrelDataManager::ToLocalize(keys[i]));
}

// SetLocalize alone would leave the version line and the language name as they were, since both
// are written in SetInfo.
void UISetting::OnLanguageChange() {
    SetLocalize();
    SetInfo();
}

void UISetting::SetInfo() {
    SetLocalize();
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    IUITools::SetLabelText(m_textPlayerId, player ? player->GetMyPUID() : std::string());
    eng::Engine* engine = eng::Engine::Current();
    IUITools::SetLabelText(m_textVersion, textformat::Format(TamrelDataManager::ToLocalize("$strKey_Setting_Version"),
                                                             engine ? engine->device().appVersion : std::string()));
    // Only full volume shows as on: a stored 0.5 shows as off, and the next tap raises it to 1.
    Show(m_btnSound, Option::AudioEffectVolume() >= 1.0f);
    Show(m_btnMusic, Option::AudioBGMVolume() >= 1.0f);
    Show(m_btnHaptic, Option::Haptic());
    IUITools::SetLabelText(m_textLanguage, LanguageCode::GetCodeToLanguageString(LanguageCode::GetToSystemLanguage()));
}

void UISetting::OnClickSoundToggle() {
    const float volume = IsOn(m_btnSound) ? 0.0f : 1.0f;
    Show(m_btnSound, volume >= 1.0f);
    Option::AudioEffectVolume(volume);
    if (AudioManager* audio = AudioManager::Instance()) audio->SetEffectVolumeRate(volume);
}

void UISetting::OnClickMusicToggle() {
    // Read before Show, which changes the state that IsOn looks at. If the music was on, the
    // option becomes 0 and the mute call gets true; if it was off, 1 and false.
    const bool wasOn = IsOn(m_btnMusic);
    Show(m_btnMusic, !wasOn);
    Option::AudioBGMVolume(wasOn ? 0.0f : 1.0f);
    if (AudioManager* audio = AudioManager::Instance()) audio->ToggleBGMMute(wasOn);
}

void UISetting::OnClickHapticToggle() {
    const bool on = !IsOn(m_btnHaptic);
    Show(m_btnHaptic, on);
    Option::Haptic(on);
}

void UISetting::OnClickLanguage() {
    GamePopupManager* popups = GamePopupManager::Instance();
    auto* choice =
        popups ? dynamic_cast<UISettingChoiceLanguage*>(popups->OpenPopup(PopupId(GAME_UI_ID::UI_SELECT_LANGUAGE)))
               : nullptr;
    // Covers both a popup that did not open and one of another type, as the cast gives null for
    // either.
    if (!choice) return;
    // SetEvent takes its argument by value, so this popup keeps its own callback for the next
    // language change.
    choice->SetEvent(EventChangeLanguage);
    choice->SetInfo();
}

void UISetting::OnClickCopy() {
    eng::Engine* engine = eng::Engine::Current();
    const eng::TextLabel* id = m_textPlayerId.Get();
    if (!engine || !id) return;
    // Taken from the label, so the clipboard gets just what the label holds. The toast follows
    // only when there was an engine and a label to copy with.
    engine->clipboard().SetText(id->text());
    GamePopupManager::OnToastMessage(TamrelDataManager::ToLocalize("$strKey_Setting_Copied_To_Clipboard"),
                                     ToastMessageType::TMT_Center);
}

void UISetting::OnClickFeedback() {
    ContactUs(QLDataManager::m_GameSetting.m_strCustomServiceContactUsEmail, kSupportMailSubject, SupportMailBody());
}

void UISetting::OnClickTermsOfService() { OpenAddress(QLDataManager::m_GameSetting.m_strCustomServiceTermsOfService); }

void UISetting::OnClickPrivacyPolicy() { OpenAddress(QLDataManager::m_GameSetting.m_strCustomServicePrivacyPolicy); }
