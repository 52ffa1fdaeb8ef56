#pragma once
// The zone-clear popup: the run's level and experience gauge, filled with
// the experience gained in the zone (each level the gauge passes counted),
// then one skill offer per level gained, one after another. The last pick
// of a stage run may turn into a double level-up, which the double level-up
// popup takes over. With no level gained, after the last pick or when no
// candidate is left, the popup closes and the game flow goes to the next zone.
//
// The offer itself (cards, shuffles, the double level-up popup) is the skill
// offer's, reached through IZoneClearSkillOffer.
//
// The champion league's variant (UIGameChampionLeagueZoneClear) waits longer,
// always fills, keeps its old cards until the new offer is shown and has no
// double level-up.

#include <cstdint>
#include <functional>
#include <memory>

#include "Script/Data/CommDefine.h"
#include "framework/ui/Fader.h"
#include "framework/ui/UIPopup.h"
#include "framework/ui/UIPopupID.h"
#include "platform/Routine.h"

class GamePlayInfo;
class Unit;
namespace qlData {
class rtDataSkillPlayer;
}

enum class ZoneClearPhase { ZCP_ZoneClear = 0, ZCP_SkillSelect = 1 };

// What the zone-clear popup needs of the skill offer.
class IZoneClearSkillOffer {
public:
    using SkillRow = const qlData::rtDataSkillPlayer*;
    virtual ~IZoneClearSkillOffer() = default;
    // Resets and hides the cards, refreshes the shuffle buttons and makes an
    // offer; false when no candidate is left.
    virtual bool MakeOffer() = 0;
    // Shows the offer made (the cards appear); a pick comes back through
    // UIGameZoneClear::OnClickSkillSelectItem.
    virtual void ShowOffer() = 0;
    // The cards' closing routine; `done` runs at its end.
    virtual void CloseCards(std::function<void()> done) = 0;
    // Whether the pick becomes a double level-up.
    virtual bool CheckSkillDoubleLevelUpable(SkillRow picked) = 0;
    // Opens the double level-up popup with the pick; it takes over the
    // level-up and next-zone callbacks.
    virtual void OpenDoubleLevelUp(SkillRow picked, std::function<void(SkillRow)> levelUp,
                                   std::function<void()> nextZone) = 0;
    // The skill-upgrade analytics event of a pick.
    virtual void SendUpgradeAnalytic(SkillRow picked, bool doubleUp) = 0;
};

class UIGameZoneClear : public UIPopup {
public:
    using SkillRow = IZoneClearSkillOffer::SkillRow;
    static constexpr const char* kPopupOpenClip = "ZoneClear_Popup_Open";
    static constexpr const char* kMainCloseClip = "ZoneClear_Main_Close";
    static constexpr const char* kPopupCloseClip = "ZoneClear_Popup_Close";

    // Set by the template.
    eng::Ref<eng::TextLabel> m_textLevel;
    eng::Ref<eng::Image> m_imgExpGauge;
    eng::Ref<eng::TextLabel> m_textExp;
    eng::Ref<eng::SceneObject> m_objShuffle;

    std::function<void(UIGameZoneClear*, SkillRow)> EventZoneClearPlayerSkillLevelUp;
    std::function<void()> EventExpUpdate;
    std::function<void()> EventNextZone;

    UIGameZoneClear();
    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_GAME_ZONE_CLEAR); }
    void SetLocalize() override;
    void OnUpdateUI() override {}
    void Update() override;

    void SetOffer(std::shared_ptr<IZoneClearSkillOffer> offer) { m_offer = std::move(offer); }
    void SetEvent(std::function<void(UIGameZoneClear*, SkillRow)> levelUp, std::function<void()> expUpdate,
                  std::function<void()> nextZone);
    void SetInfo(tamrelData::CommDefine::GameModeType mode, int32_t zoneIndex, Unit* player, GamePlayInfo* record);

    // The open clip's end starts the experience routine.
    void OpenAnimationComplete() override;
    // True while a level-up remains (the game flow calls it after each pick).
    virtual bool OnNextSkillLevelUp();
    // The end of "ZoneClear_Popup_Open": the offer is shown.
    virtual void OnSkillSelectOpen();
    void OnClickSkillSelectItem(SkillRow picked);
    void OnPlayerSkillLevelUp(SkillRow row);
    void CloseAnimation() override;
    void CloseAnimationComplete() override;

    ZoneClearPhase GetPhase() const { return m_eZoneClearPhase; }
    int32_t GetSkillLevelUpCount() const { return m_nSkillLevelUpCount; }
    const Fader& GetFader() const { return m_fader; }

protected:
    // How the variants differ.
    struct Timing {
        float before = 0.2f, fill = 0.5f, after = 0.5f;
        bool alwaysFill = false;    // fill also with no experience gained
        bool doubleLevelUp = true;  // the last pick may become a double level-up
        bool closeOnlyWhenShown = true;
        bool countDownOnlyWhenLeft = true;
    };
    explicit UIGameZoneClear(Timing timing);

private:
    void UpdateGauge();
    void SetLevelText();
    eng::Routine coExpRoutine();

    Timing m_timing;
    std::shared_ptr<IZoneClearSkillOffer> m_offer;
    Unit* m_unitPlayer = nullptr;
    GamePlayInfo* m_record = nullptr;
    tamrelData::CommDefine::GameModeType m_eGameModeType{};
    int32_t m_nZoneIndex = 0;
    Fader m_fader;
    ZoneClearPhase m_eZoneClearPhase = ZoneClearPhase::ZCP_ZoneClear;
    int32_t m_nSkillLevelUpCount = 0;
    std::string m_strLevelFormat;
    bool m_bPicking = false;
};

class UIGameChampionLeagueZoneClear : public UIGameZoneClear {
public:
    UIGameChampionLeagueZoneClear();
    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_GAME_CHAMPION_LEAGUE_ZONE_CLEAR); }
};
