// The settings, language choice, profile and rate-us popups in the real lobby
// against the local server: what they store, what they hand to the device,
// and what the server accepts of them.

#include <gtest/gtest.h>

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/GamePopupTemplates.h"
#include "Script/Common/Option.h"
#include "Script/Common/UINotEnoughPopups.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/Profile/UIProfile.h"
#include "Script/Lobby/Profile/UIProfileList.h"
#include "Script/Lobby/Setting/UIRateUs.h"
#include "Script/Lobby/Setting/UISetting.h"
#include "Script/Lobby/Setting/UISettingChoiceLanguage.h"
#include "Script/Lobby/UILobby.h"
#include "Script/Lobby/UILobbyManager.h"
#include "Script/Lobby/UILobbyTopInfo.h"
#include "Script/Lobby/UIMenu.h"
#include "TitleTestSupport.h"
#include "platform/UI.h"
#include "tools/server/ServerDatabase.h"

namespace server_test {
namespace {

// Holds one signed-in account and takes it into the lobby, as often as a test asks. The popup
// manager and the lobby manager are looked up again on each entry, so a test that calls EnterLobby
// itself must also fetch its popup and window pointers anew.
struct ProfileLobby {
    // `sql` runs on the account (?1 is its login id) before the second login.
    explicit ProfileLobby(const std::vector<std::string>& sql = {}) {
        RegisterGamePopupTemplates(f.t->engine().resources());
        f.server->SignInAndLogin("title-device-1");
        EnterLobby();
        // The edits go straight into the server's tables, where the running client does not see
        // them. The second EnterLobby logs in again so that the client loads the changed rows; it
        // also runs when there is no sql.
        auto& db = f.server->server().database();
        for (const std::string& q : sql) db.Query(q, {f.identity->m_userId});
        EnterLobby();
    }

    // The waits use EXPECT, so a lobby that does not come up is recorded but does not stop the
    // code after it.
    void EnterLobby() {
        f.StartTitle();
        EXPECT_TRUE(f.RunUntil([&] { return f.t->engine().ActiveSceneName() == "Lobby"; }, 4000));
        EXPECT_TRUE(f.FinishArrival());
        popups = GamePopupManager::Instance();
        // Popups opened on arrival would lie over the ones under test. The steps after this let
        // them finish closing.
        popups->AllCloseOpenPopup();
        f.t->Step(30);
        manager = f.t->engine().FindObjectOfType<UILobbyManager>();
    }

    // The result of the wait is not used: the popup is looked up again afterwards. One that is
    // open but still waiting for a reply after 600 steps is therefore returned, while one that is
    // not open, or is not a P, gives nullptr.
    template <class P>
    P* Opened(GAME_UI_ID id) {
        // Up, and no request it opened with still waiting for its reply.
        f.RunUntil([&] { return popups->IsOpenedPopup(PopupId(id)) && Idle(); }, 600);
        return popups->IsOpenedPopup(PopupId(id)) ? dynamic_cast<P*>(popups->GetPopup(PopupId(id))) : nullptr;
    }

    // Takes the player's route through the top bar and the side menu, so it also fails with
    // nullptr when the menu does not open.
    UISetting* OpenSetting() {
        manager->m_UILobbyTopInfo->OnClickMenu();
        auto* menu = Opened<UIMenu>(GAME_UI_ID::UI_MENU);
        if (!menu) return nullptr;
        menu->OnClickSetting();
        return Opened<UISetting>(GAME_UI_ID::UI_SETTING);
    }

    UIProfile* OpenProfile() {
        manager->m_UILobbyTopInfo->OnClickProfile();
        return Opened<UIProfile>(GAME_UI_ID::UI_PROFILE);
    }

    bool Idle() const { return f.t->engine().webBackend().ActiveCount() == 0; }

    // Reads what the server has stored, not what the client believes. The column name is pasted
    // into the SQL and must hold an integer, since std::get throws on another type; -1 means that
    // the account has no row.
    int64_t Column(const std::string& column) {
        auto rows = f.server->server().database().Query("SELECT " + column + " FROM accounts WHERE login_id = ?1",
                                                        {f.identity->m_userId});
        return rows.empty() ? -1 : std::get<int64_t>(rows[0].values[0]);
    }

    TitleFixture f;
    GamePopupManager* popups = nullptr;
    UILobbyManager* manager = nullptr;
};

// An unset reference counts as off, so only a true result shows that the toggle exists.
bool On(const eng::Ref<UIToggle>& t) { return t.Get() && t->IsSelect(); }

TEST(LobbyProfile, SwitchesAreStoredAndTheCopyPutsTheIdOnTheClipboard) {
    ProfileLobby lobby;
    UISetting* setting = lobby.OpenSetting();
    ASSERT_TRUE(setting);
    EXPECT_TRUE(On(setting->m_btnSound));
    setting->OnClickSoundToggle();
    setting->OnClickHapticToggle();
    EXPECT_FALSE(On(setting->m_btnSound));
    eng::Preferences& prefs = lobby.f.t->engine().prefs();
    // The fallback passed here is 1, so a missing key would read as on. A zero can only come from
    // a stored value.
    EXPECT_EQ(prefs.GetFloat(Option::OPTION_AUDIO_SFX_KEY, 1), 0.0f);
    EXPECT_EQ(prefs.GetInt(Option::OPTION_HAPTIC_KEY, 1), 0);

    setting->OnClickCopy();
    EXPECT_EQ(lobby.f.t->engine().clipboard().GetText(), PlayerGameInfo::Instance()->GetMyPUID());
    // Two empty strings would satisfy the comparison above, so the text itself is checked too.
    EXPECT_FALSE(lobby.f.t->engine().clipboard().GetText().empty());

    // A new start reads the stored switches.
    lobby.EnterLobby();
    setting = lobby.OpenSetting();
    ASSERT_TRUE(setting);
    EXPECT_FALSE(On(setting->m_btnSound));
    // Music was not touched, which shows that the switches are stored apart from each other.
    EXPECT_TRUE(On(setting->m_btnMusic));
    EXPECT_FALSE(On(setting->m_btnHaptic));
}

TEST(LobbyProfile, ALanguageChoiceIsStoredAndRelocalisesTheOpenSettings) {
    ProfileLobby lobby;
    UISetting* setting = lobby.OpenSetting();
    ASSERT_TRUE(setting);
    EXPECT_EQ(setting->m_textLocalize[0]->text(), "Settings");
    setting->OnClickLanguage();
    auto* choice = lobby.Opened<UISettingChoiceLanguage>(GAME_UI_ID::UI_SELECT_LANGUAGE);
    ASSERT_TRUE(choice);
    // The size is asserted first because the items are then taken by index.
    ASSERT_EQ(choice->m_UILanguageList->m_arrItem.size(), 3u);
    EXPECT_TRUE(choice->m_UILanguageList->m_arrItem[0]->m_objSelect->activeSelf());  // English
    choice->m_UILanguageList->m_arrItem[1]->OnClick();                               // Korean
    EXPECT_EQ(lobby.f.t->engine().prefs().GetString("LanguageCode"), "Korean");
    // No frame has run since the tap, so the open settings must be relocalised within the click
    // itself.
    EXPECT_EQ(setting->m_textLocalize[0]->text(), "\xEC\x84\xA4\xEC\xA0\x95");  // the Korean title
    // The choice popup needs some frames to close; the settings below it must stay.
    lobby.f.t->Step(30);
    EXPECT_FALSE(lobby.popups->IsOpenedPopup(PopupId(GAME_UI_ID::UI_SELECT_LANGUAGE)));
    EXPECT_TRUE(lobby.popups->IsOpenedPopup(PopupId(GAME_UI_ID::UI_SETTING)));
}

TEST(LobbyProfile, APaidRenameShortOfThePriceAsksForTheWholePrice) {
    // The free change used, 10 rubies of the 50 a change costs.
    ProfileLobby lobby({"UPDATE accounts SET nickname_change_count = 1 WHERE login_id = ?1",
                        "UPDATE items SET count = 10 WHERE idx = 2 AND account_id = "
                        "(SELECT id FROM accounts WHERE login_id = ?1)"});
    UIProfile* profile = lobby.OpenProfile();
    ASSERT_TRUE(profile);
    profile->OnOpenEditNickname();
    UIProfileNicknameEdit* edit = profile->m_UIProfileNicknameEdit.Get();
    ASSERT_TRUE(edit);
    // With one change already counted, the edit offers the paid button.
    EXPECT_TRUE(edit->m_objBtnEnterPayOff->activeSelf());
    edit->OnClickNickname();
    auto* short_ = lobby.Opened<UINotEnoughItem>(GAME_UI_ID::UI_NOT_ENOUGH_ITEM);
    ASSERT_TRUE(short_);
    // The popup names the full price of 50, not the 40 that are missing after the 10 held.
    EXPECT_EQ(short_->GetCount(), 50);
    // The field must not take focus, or the player could type a name that cannot be paid for.
    EXPECT_FALSE(edit->m_inputFieldNickname->isFocused());
}

TEST(LobbyProfile, ALockedPortraitShowsItsConditionPlateOnlyWithText) {
    ProfileLobby lobby;
    UIProfile* profile = lobby.OpenProfile();
    ASSERT_TRUE(profile && profile->m_UIProfileList.Get());
    // Both kinds are counted so that the loop cannot pass by meeting just one of them, or no
    // locked portrait at all.
    int stageLocked = 0, otherLocked = 0;
    for (const auto& ref : profile->m_UIProfileList->m_arrItem) {
        UIProfileListItem* item = ref.Get();
        if (!item || !item->m_objLockIcon->activeSelf()) continue;
        const bool hasText = !item->m_textUnlockCondition->text().empty();
        // A stage condition reads "Clear stage N"; a level condition has no text, so no empty plate shows.
        EXPECT_EQ(item->m_objTextUnlockCondition->activeSelf(), hasText);
        ++(hasText ? stageLocked : otherLocked);
    }
    EXPECT_GT(stageLocked, 0);
    EXPECT_GT(otherLocked, 0);
}

TEST(LobbyProfile, TheFreeRenameIsKeptAndAMarkupNameIsRefused) {
    ProfileLobby lobby;
    UIProfile* profile = lobby.OpenProfile();
    ASSERT_TRUE(profile);
    profile->OnOpenEditNickname();
    UIProfileNicknameEdit* edit = profile->m_UIProfileNicknameEdit.Get();
    ASSERT_TRUE(edit);
    edit->OnClickNickname();
    eng::InputField* field = edit->m_inputFieldNickname.Get();
    ASSERT_TRUE(field && field->isFocused());
    field->InsertText("<b>Ace</b>");
    field->FinishEdit();
    // The confirm button is shown even for a name that will be refused; the refusal comes when it
    // is pressed.
    EXPECT_TRUE(edit->m_objBtnEnterFreeOn->activeSelf());
    // The confirm refuses it with the toast, and nothing is sent.
    edit->OnEditNickname();
    lobby.f.t->Step(30);
    // A count still at 0 also means that the free change is left for the valid name below.
    EXPECT_EQ(lobby.Column("nickname_change_count"), 0);

    edit->OnClickNickname();
    // Empties the field first, so that the refused text does not become part of the new name.
    field->SetText("");
    // The literal is split before "Ace" because a hex escape takes in all hex digits that follow,
    // and A, c and e are hex digits.
    field->InsertText(
        "\xED\x95\x9C\xEA\xB8\x80"
        "Ace");  // Hangul and Latin
    field->FinishEdit();
    edit->OnEditNickname();
    EXPECT_TRUE(lobby.f.RunUntil([&] { return lobby.Column("nickname_change_count") == 1; }));
    // The server has stored it; the client's model and the profile follow once the reply is read.
    const std::string renamed =
        "\xED\x95\x9C\xEA\xB8\x80"
        "Ace";
    // All three conditions must hold in the same frame: no request running, the model renamed and
    // the label redrawn.
    EXPECT_TRUE(lobby.f.RunUntil([&] {
        return lobby.Idle() && PlayerGameInfo::Instance()->GetMyNickname() == renamed &&
               profile->m_textUserNickname->text() == renamed;
    }));
    // Repeats the conditions one by one, so that a timeout shows which value was wrong.
    EXPECT_EQ(PlayerGameInfo::Instance()->GetMyNickname(), renamed);
    EXPECT_EQ(profile->m_textUserNickname->text(), renamed);
}

TEST(LobbyProfile, RateUsDoneNeverBringsThePromptBack) {
    ProfileLobby lobby;
    UILobby* home = lobby.manager->m_UILobby.Get();
    ASSERT_TRUE(home);
    // Past the stage of the first prompt row.
    lobby.f.server->server().database().Query(
        "UPDATE accounts SET state = json_set(state, '$.stage.stageIdx', 3) WHERE login_id = ?1",
        {lobby.f.identity->m_userId});
    // The stage was changed in the database alone, so a new login has to bring it to the client.
    lobby.EnterLobby();
    lobby.popups->AllCloseOpenPopup();
    home = lobby.manager->m_UILobby.Get();
    auto* prompt = dynamic_cast<UIRateUs*>(home->OnOpenRateUs());
    ASSERT_TRUE(prompt);
    lobby.f.t->Step(30);
    prompt->OnSelectStart(4);
    // The list of opened addresses may already have entries, so the test compares with its size
    // before the tap.
    const size_t before = lobby.f.t->engine().application().openedUrls.size();
    prompt->OnClickConfirm();
    prompt->OnClickConfirm();  // the second tap while the request runs does nothing
    const auto& urls = lobby.f.t->engine().application().openedUrls;
    ASSERT_EQ(urls.size(), before + 1);
    // rfind with position 0 can match only at the start, so a result of 0 means that the address
    // begins with the mail scheme.
    EXPECT_EQ(urls.back().rfind("mailto:", 0), 0u);
    EXPECT_TRUE(lobby.f.RunUntil([&] { return !lobby.popups->IsOpenedPopup(PopupId(GAME_UI_ID::UI_RATE_US)); }, 600));
    // The answer is kept as bit 10 of the column, a mask of 1024, and the other bits are ignored
    // here.
    EXPECT_NE(lobby.Column("rate_us") & (1 << 10), 0);
    // Asked in the same scene without a new login, so the client's own state must have taken in
    // the answer.
    EXPECT_EQ(home->OnOpenRateUs(), nullptr);
}

}  // namespace
}  // namespace server_test
