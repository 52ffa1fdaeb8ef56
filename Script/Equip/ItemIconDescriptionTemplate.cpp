/*
 * Assembles the reward tooltip's object tree under a parent and wires its parts into the component
 * it returns. The title and reward cells hang from the frame, which hangs from a Lift node inside
 * Info, so the lift stays added to any position later set on Info. The tree is left inactive, for
 * the caller to fill and show.
 */
#include "Script/Equip/ItemIconDescriptionTemplate.h"

#include <string>

#include "Script/Common/PopupParts.h"
#include "Script/Common/UISimpleItem.h"
#include "Script/Equip/UIItemDescriptions.h"
#include "platform/UIRect.h"

using namespace popup_parts;
using eng::Color;
using eng::SceneObject;

UIItemIconDescription* BuildItemIconDescription(SceneObject& parent, float lift) {
    SceneObject* o = Part(parent, "UI_ItemDescription_01", {0, 0});
    auto* tip = o->AddComponent<UIItemIconDescription>();
    SceneObject* info = Part(*o, "Info", {0, 0});
    tip->m_rectTranInfo = eng::UIRect::Of(info);
    SceneObject* raised = Part(*info, "Lift", {0, 0}, {0, lift});
    eng::Image* frame = Box(*raised, "Frame", {330, 200}, {}, Color(0.05f, 0.07f, 0.12f, 0.96f));
    frame->SetRaycastTarget(false);
    tip->m_rectTranFrame = eng::UIRect::Of(frame->sceneObject());
    tip->m_arrTextTitle.emplace_back(Text(*frame->sceneObject(), "Title", {300, 44}, {0, 70}, kSmallLabelFontSize));
    for (int i = 0; i < 3; ++i) {
        // The three cells are built at one and the same position; no spacing between them is set
        // here.
        SceneObject* cell = Part(*frame->sceneObject(), ("Reward_" + std::to_string(i)).c_str(), {90, 90}, {0, -20});
        auto* simple = cell->AddComponent<UISimpleItem>();
        eng::Image* currency = Box(*cell, "Currency", {90, 90}, {}, Color(0.3f, 0.3f, 0.45f));
        currency->SetRaycastTarget(false);
        simple->m_objCurrency = currency->sceneObject();
        simple->m_imgCurrencyIcon = Box(*currency->sceneObject(), "Icon", {70, 70}, {}, Color(0.85f, 0.25f, 0.35f));
        simple->m_imgCurrencyIcon->SetRaycastTarget(false);
        simple->m_arrBuyCount.emplace_back(Text(*cell, "Count", {90, 36}, {0, -30}, 22));
        tip->m_arrUIRewardItem.emplace_back(simple);
    }
    tip->m_aniInfo = Clips(*o, {{"Item_Description_Open", 0.15f}, {"Item_Description_Close", 0.15f}});
    SceneObject* catcher = Part(*o, "CloseArea", kPopupScreen * 4.0f);
    catcher->AddComponent<eng::Image>()->SetColor(Color(0, 0, 0, 0));
    // The catcher is created last, which would put it in front, so it is moved to index 0 to lie
    // behind Info and leave the frame visible.
    catcher->transform()->SetSiblingIndex(0);
    eng::Ref<UIItemIconDescription> self(tip);
    OnClick(catcher->AddComponent<eng::Button>(), [self] {
        if (UIItemIconDescription* t = self.Get()) t->OnClickClose(*t);
    });
    o->SetActive(false);
    return tip;
}
