// The energy purchase popup's template: its title over the two ladders, the
// paid one on the left and the free one on the right, and a close button.

#include "Script/Common/PopupParts.h"
#include "Script/Common/PopupWindow.h"
#include "Script/Common/TextSizes.h"
#include "Script/Lobby/UIPurchaseEnergy.h"
#include "Script/Lobby/UIPurchaseEnergyItem.h"
#include "platform/Object.h"
#include "platform/UI.h"
#include "platform/UIRect.h"

namespace {

using eng::SceneObject;
using eng::Vector2;

// These five colours are shared by the frame, both cards and the buttons; colours used in one
// place are written where they are used.
const eng::Color kFrame{0.12f, 0.14f, 0.22f};
const eng::Color kCard{0.18f, 0.21f, 0.32f};
const eng::Color kBuy{0.2f, 0.42f, 0.75f};
const eng::Color kOff{0.35f, 0.35f, 0.38f};
const eng::Color kTitle{1, 0.85f, 0.3f};

// Text is kept out of hit testing. The price label lies over its button, so a label that took
// raycasts could catch the tap meant for the button.
eng::TextLabel* CardLabel(SceneObject& parent, const char* name, Vector2 size, Vector2 at, int font) {
    auto* label = PopupPart(parent, name, size, at)->AddComponent<eng::TextLabel>();
    label->SetFontSize(font);
    label->SetColor(eng::Color(0.95f, 0.95f, 0.97f));
    label->SetRaycastTarget(false);
    return label;
}

// Builds one ladder card and hands the item a reference to each part it will change later. Both
// ladders get the same parts, the ad and pay icons included, so the item can be driven the same
// way on either side. Cards are 290 wide and the two calls place them 310 apart, which leaves a
// gap of 20.
UIPurchaseEnergyItem* BuildLadder(SceneObject& frame, const char* name, float x) {
    SceneObject* card = PopupPart(frame, name, {290, 440}, {x, -20});
    card->AddComponent<eng::Image>()->SetColor(kCard);
    auto* item = card->AddComponent<UIPurchaseEnergyItem>();
    item->m_textTitle = CardLabel(*card, "Heading", {270, 50}, {0, 180}, kSmallLabelFontSize);
    SceneObject* icon = PopupPart(*card, "IconCenter", {120, 120}, {0, 80});
    icon->AddComponent<eng::Image>()->SetColor(eng::Color(0.35f, 0.8f, 0.3f));
    item->m_tranIconCenter = icon->transform();
    item->m_textBuyCount = CardLabel(*card, "BuyCount", {270, 50}, {0, -10}, kLabelFontSize);
    item->m_textRemainBuyCount = CardLabel(*card, "RemainBuyCount", {280, 44}, {0, -70}, kSmallLabelFontSize);

    SceneObject* buy = PopupPart(*card, "Buy", {240, 90}, {0, -155});
    buy->AddComponent<eng::Image>()->SetColor(kBuy);
    // The tap listeners hold a Ref and test it on each tap, so a tap that arrives after the item
    // is gone does nothing. A raw pointer captured here would dangle.
    eng::Ref<UIPurchaseEnergyItem> self(item);
    buy->AddComponent<eng::Button>()->onClick().AddListener([self] {
        if (UIPurchaseEnergyItem* i = self.Get()) i->OnClickBuyItem();
    });
    item->m_objBuyButton = buy;
    // The ad icon and the pay icon share the spot at -85, left of the price, and would overlap if
    // both showed. The item gets a reference to each, so they can be switched separately.
    auto* ad = PopupPart(*buy, "AdIcon", {44, 44}, {-85, 0})->AddComponent<eng::Image>();
    ad->SetRaycastTarget(false);
    item->m_imgAdsIcon = ad;
    // The paid ladder is paid in rubies: their colour beside the price.
    auto* pay = PopupPart(*buy, "PayIcon", {36, 36}, {-85, 0})->AddComponent<eng::Image>();
    pay->SetColor(eng::Color(0.9f, 0.2f, 0.35f));
    pay->SetRaycastTarget(false);
    item->m_objPayIcon = pay->sceneObject();
    item->m_textPaymentCount = CardLabel(*buy, "Price", {150, 60}, {15, 0}, kLabelFontSize);

    // The grey button has the same size and place as Buy and starts hidden, so one of the two
    // shows at first. It needs its own price label because the other one is a child of Buy and
    // disappears with it.
    SceneObject* off = PopupPart(*card, "BuyOff", {240, 90}, {0, -155});
    off->AddComponent<eng::Image>()->SetColor(kOff);
    off->AddComponent<eng::Button>()->onClick().AddListener([self] {
        if (UIPurchaseEnergyItem* i = self.Get()) i->OnClickBuyOff();
    });
    item->m_objBuyOffButton = off;
    item->m_textPaymentCountOff = CardLabel(*off, "Price", {200, 60}, {0, 0}, kLabelFontSize);
    off->SetActive(false);
    return item;
}

}  // namespace

// The popup component is added first because the window shell and the close button's binding both
// need it.
void BuildPurchaseEnergyTemplate(SceneObject& root) {
    auto* popup = root.AddComponent<UIPurchaseEnergy>();
    SceneObject& canvas = PopupWindow(root, popup, "");
    SceneObject* frame = PopupPart(canvas, "Frame", {660, 700});
    frame->AddComponent<eng::Image>()->SetColor(kFrame);
    eng::TextLabel* title = PopupLabel(*frame, "Title", {0, 265});
    title->SetColor(kTitle);
    popup->m_textLocalize.push_back(title);
    popup->m_UIEnergyPay = BuildLadder(*frame, "EnergyPay", -155);
    popup->m_UIEnergyFree = BuildLadder(*frame, "EnergyFree", 155);
    popup_parts::CloseButton(*frame, {0, -295}, {120, 70}, popup_parts::Bind(popup, &UIPurchaseEnergy::Close));
}
