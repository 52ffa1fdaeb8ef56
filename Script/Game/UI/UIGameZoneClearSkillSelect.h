#pragma once
// The skill part of the zone-clear popup: the stage family's skill offer
// (cards, free, ad and ruby shuffles) living inside that popup rather than
// as a popup of its own. The popup drives it through StageZoneClearSkillOffer;
// a picked card goes back to the popup, and the cards' closing ends with the
// popup's own close.

#include <functional>
#include <memory>

#include "Script/Game/UI/UIGameStageSkillSelect.h"
#include "framework/ui/UIPopupID.h"

class IZoneClearSkillOffer;
class UIGameZoneClear;

class UIGameZoneClearSkillSelect : public UIGameStageSkillSelect {
public:
    // Set by the template: the popup this offer belongs to.
    eng::Ref<UIGameZoneClear> m_UIGameZoneClear;

    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_GAME_ZONE_CLEAR); }
    // The captions are the popup's.
    void SetLocalize() override {}
    void OnUpdateUI() override {}
    ShuffleUseContent GetShuffleUseContent() const override { return ShuffleUseContent::SUC_SkillLevelUp; }
    const std::vector<int32_t>& GetShuffleRubyCount() const override;
    void SetSkillItemCount() override { m_nSkillItemCount = 3; }

    // Resets the offer for an opening of the popup; the part counts as open
    // from here (shuffles are taken) until the popup closes.
    void SetInfo(GameModeType mode, int32_t zoneIndex, UnitPlayer* player, GamePlayInfo* record,
                 const SkillRowList* usableSkills) override;
    // Resets and hides the cards, refreshes the shuffle buttons and makes an offer.
    bool MakeOffer();
    // Hands the card's row to the popup, which keeps one pick per offer.
    void OnClickSkillSelectItem(UIGameSkillSelectItem* item) override;
    // The cards' closing routine; `done` runs at its end.
    void CloseCards(std::function<void()> done);
    // Ends the cards' closing: the popup closes, not this part.
    void Close() override;

    // The popup's view of this part, made once (StageZoneClearSkillOffer).
    std::shared_ptr<IZoneClearSkillOffer> m_offer;

private:
    std::function<void()> m_closeDone;
};
