#pragma once
// The equip tutorial: tap the Equip tab, tap the first item of the
// equipment grid, and in its detail popup (127, the overlay above it) tap the
// equip button; the tutorial equips the item through the popup's own button
// and records itself with the game server.

#include "Script/Tutorial/Tutorial.h"
#include "platform/Object.h"

class UIUnderMenu;
class UIEquip;
class UIEquipListItem;
class UIEquipItemInfo;

class TutorialEquip : public Tutorial {
public:
    enum Step {
        TS_ClickEquip = 0,
        TS_MoveEquip,
        TS_ClickEquipItem,
        TS_OpenEquipItemInfo,
        TS_ClickEquipItemEquip,
        TS_EquipedItem,
        TS_EquipedEffect
    };
    static int GetTutorialStepMaxNumberForAE() { return 7; }

    TutorialType GetTutorialType() const override { return TutorialType::TT_Equip; }
    void SetInfo(eng::Camera* camera, UIUnderMenu* underMenu, UIEquip* equip);
    void StartStep() override;
    bool OnUpdate(float deltaTime) override;

private:
    void AppendItemSteps();
    void AppendPopupSteps();

    eng::Ref<eng::Camera> m_camera;
    eng::Ref<UIUnderMenu> m_UIUnderMenu;
    eng::Ref<UIEquip> m_UIEquip;
    eng::Ref<UIEquipListItem> m_UIEquipItem;
    eng::Ref<UIEquipItemInfo> m_UIPopup;
};
