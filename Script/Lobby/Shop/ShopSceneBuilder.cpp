#include "Script/Lobby/Shop/ShopSceneBuilder.h"

#include <string>
#include <vector>

#include "Script/Common/PopupParts.h"
#include "Script/Common/PopupWindow.h"
#include "Script/Common/TextSizes.h"
#include "Script/Lobby/Shop/ShopRules.h"
#include "Script/Lobby/Shop/UIShop.h"
#include "Script/Lobby/Shop/UIShopPanels.h"
#include "Script/Lobby/Shop/UIShopPopups.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/UI.h"
#include "platform/UIRect.h"

namespace {

using eng::Color;
using eng::SceneObject;
using eng::Vector2;
using popup_parts::Part;

constexpr float kContentWidth = 720;
constexpr float kViewHeight = 1000;
const Color kPanel{0.14f, 0.12f, 0.22f};
const Color kCard{0.22f, 0.20f, 0.34f};
const Color kButton{0.2f, 0.42f, 0.75f};
const Color kText{0.95f, 0.95f, 0.97f};

eng::TextLabel* Label(SceneObject& parent, const std::string& name, Vector2 size, Vector2 at,
                      int font = kSmallLabelFontSize) {
    auto* label = Part(parent, name, size, at)->AddComponent<eng::TextLabel>();
    label->SetFontSize(font);
    label->SetColor(kText);
    label->SetRaycastTarget(false);
    return label;
}

// A card of `texts` lines stacked from its top, each `line` tall or as tall
// as `heights` lists it (room for the lines a text wraps into, so no text
// runs into the next); its button at the bottom runs `tap`.
UIShopCard Card(SceneObject& parent, const std::string& name, Vector2 size, Vector2 at, size_t texts,
                std::function<void()> tap, const char* button = "Button", float line = 44,
                std::vector<float> heights = {}) {
    UIShopCard card;
    SceneObject* o = Part(parent, name, size, at, {0.5f, 1});
    o->AddComponent<eng::Image>()->SetColor(kCard);
    card.m_obj = o;
    float top = size.y / 2 - 8;
    for (size_t i = 0; i < texts; ++i) {
        const float height = i < heights.size() ? heights[i] : line;
        card.m_texts.emplace_back(Label(*o, "Text_" + std::to_string(i), {size.x - 16, height}, {0, top - height / 2}));
        top -= height;
    }
    if (tap) {
        SceneObject* b = Part(*o, button, {size.x - 30, 64}, {0, -size.y / 2 + 42});
        b->AddComponent<eng::Image>()->SetColor(kButton);
        b->AddComponent<eng::Button>()->onClick().AddListener(std::move(tap));
        card.m_objButton = b;
        // The price line moves onto the button.
        if (!card.m_texts.empty()) {
            eng::TextLabel* price = card.m_texts.back().Get();
            price->sceneObject()->transform()->SetParent(b->transform());
            eng::UIRect::Of(price->sceneObject())->SetAnchoredPosition({0, 0});
        }
    }
    return card;
}

template <class T, class... A>
T* Panel(SceneObject& content, const char* name, UIShop& window, size_t titleSlot, A&&... args) {
    SceneObject* o = Part(content, name, {kContentWidth - 20, 300}, {}, {0.5f, 1}, {0.5f, 1});
    o->AddComponent<eng::Image>()->SetColor(kPanel);
    T* panel = o->AddComponent<T>(std::forward<A>(args)...);
    panel->m_rect = eng::UIRect::Of(o);
    panel->m_textTitle = Label(*o, "Title", {kContentWidth - 40, 50}, {0, 0}, kLabelFontSize);
    eng::UIRect* title = eng::UIRect::Of(panel->m_textTitle->sceneObject());
    title->SetAnchorMin({0.5f, 1});
    title->SetAnchorMax({0.5f, 1});
    title->SetAnchoredPosition({0, -30});
    if (window.m_textLocalize.size() <= titleSlot) window.m_textLocalize.resize(titleSlot + 1);
    window.m_textLocalize[titleSlot] = panel->m_textTitle;
    window.m_arrUIShopCategory.emplace_back(panel);
    return panel;
}

// Grid cards under a panel's title: column by i mod 3, rows 310 apart.
Vector2 GridAt(float listY, int i) { return {shoprules::GridX(i), listY + shoprules::GridY(i)}; }

template <class P>
std::function<void()> Tap(P* panel, std::function<void(P&)> act) {
    eng::Ref<P> self(panel);
    return [self, act] {
        if (P* p = self.Get()) act(*p);
    };
}

void BuildPanels(SceneObject& content, UIShop& window) {
    constexpr Vector2 kCardSize{210, 290};
    auto* package = Panel<UIShopCategoryStagePackage>(content, "StagePackage", window, 0);
    package->m_fItemHeight = 390;
    package->m_card = Card(*package->sceneObject(), "Package", {640, 300}, {0, -220}, 6,
                           Tap<UIShopCategoryStagePackage>(package, [](auto& p) { p.Buy(p.m_card); }));
    package->m_objLeft = Label(*package->sceneObject(), "Left", {50, 50}, {-330, -40}, kLabelFontSize)->sceneObject();
    package->m_objLeft->GetComponent<eng::TextLabel>()->SetText("<");
    package->m_objLeft->GetComponent<eng::TextLabel>()->SetRaycastTarget(true);
    package->m_objLeft->AddComponent<eng::Button>()->onClick().AddListener(
        Tap<UIShopCategoryStagePackage>(package, [](auto& p) { p.OnClickLeft(); }));
    package->m_objRight = Label(*package->sceneObject(), "Right", {50, 50}, {330, -40}, kLabelFontSize)->sceneObject();
    package->m_objRight->GetComponent<eng::TextLabel>()->SetText(">");
    package->m_objRight->GetComponent<eng::TextLabel>()->SetRaycastTarget(true);
    package->m_objRight->AddComponent<eng::Button>()->onClick().AddListener(
        Tap<UIShopCategoryStagePackage>(package, [](auto& p) { p.OnClickRight(); }));

    auto* daily = Panel<UIShopCategoryDaily>(content, "Daily", window, 1);
    daily->m_textRefreshTime = Label(*daily->sceneObject(), "RefreshTime", {600, 40}, {0, 0});
    eng::UIRect::Of(daily->m_textRefreshTime->sceneObject())->SetAnchorMin({0.5f, 1});
    eng::UIRect::Of(daily->m_textRefreshTime->sceneObject())->SetAnchorMax({0.5f, 1});
    eng::UIRect::Of(daily->m_textRefreshTime->sceneObject())->SetAnchoredPosition({0, -70});
    daily->m_fListY = -255;
    daily->m_cardRubyFree = Card(*daily->sceneObject(), "RubyFree", kCardSize, GridAt(daily->m_fListY, 0), 5,
                                 Tap<UIShopCategoryDaily>(daily, [](auto& p) { p.OnClickRubyFree(); }));
    for (size_t k = 0; k < daily->m_arrDaily.size(); ++k) {
        const int slot = static_cast<int>(k) + 1;
        daily->m_arrDaily[k] =
            Card(*daily->sceneObject(), "Daily_" + std::to_string(k), kCardSize, GridAt(daily->m_fListY, slot), 5,
                 Tap<UIShopCategoryDaily>(daily, [k](auto& p) { p.OnClickDaily(k); }));
    }

    for (bool special : {false, true}) {
        auto* crate = Panel<UIShopCategoryCrate>(content, special ? "SpecialCrate" : "EventCrate", window,
                                                 special ? 3 : 2, special);
        crate->m_fListY = -230;
        crate->m_fItemHeight = 300;
        crate->m_card =
            Card(*crate->sceneObject(), "Crate", {660, 300}, {0, crate->m_fListY}, 3, nullptr, "Button", 64);
        for (size_t i = 0; i < 2; ++i) {
            crate->m_arrButtons.push_back(
                Card(*crate->sceneObject(), "Buy_" + std::to_string(i), {300, 130},
                     {-160.0f + 320.0f * static_cast<float>(i), crate->m_fListY - 70}, 2,
                     Tap<UIShopCategoryCrate>(crate, [i](auto& p) { p.Buy(p.m_arrButtons[i]); })));
        }
        auto* prob = Label(*crate->sceneObject(), "Probability", {60, 44}, {300, -40});
        prob->SetText("%");
        prob->SetRaycastTarget(true);
        prob->sceneObject()->AddComponent<eng::Button>()->onClick().AddListener(
            Tap<UIShopCategoryCrate>(crate, [](auto& p) { p.OnClickProbability(); }));
        crate->m_objItemProbability = prob->sceneObject();
        auto* info = Label(*crate->sceneObject(), "ItemInfo", {60, 44}, {-300, -40});
        info->SetText("i");
        info->SetRaycastTarget(true);
        info->sceneObject()->AddComponent<eng::Button>()->onClick().AddListener(
            Tap<UIShopCategoryCrate>(crate, [](auto& p) { p.OnClickItemInfo(); }));
        crate->m_objItemInfo = info->sceneObject();
    }

    auto* supply = Panel<UIShopCategorySupplyCrate>(content, "SupplyCrate", window, 4);
    supply->m_fListY = -250;
    supply->m_fItemHeight = 360;
    for (size_t i = 0; i < supply->m_arrCrate.size(); ++i) {
        auto& c = supply->m_arrCrate[i];
        // The name, the description (two lines) and the guarantee (three lines) above the buttons.
        c.m_card = Card(*supply->sceneObject(), i == 0 ? "SupplyNormal" : "SupplyHigh", {330, supply->m_fItemHeight},
                        {i == 0 ? -170.0f : 170.0f, supply->m_fListY}, 4, nullptr, "Button", 64, {50, 76, 104, 0});
        SceneObject& card = *c.m_card.m_obj.Get();
        c.m_vBtnPos = {0, -300};
        auto button = [&](const char* name, std::function<void(UIShopCategorySupplyCrate&)> act) {
            UIShopCard b =
                Card(card, name, {150, 70}, c.m_vBtnPos, 1, Tap<UIShopCategorySupplyCrate>(supply, std::move(act)));
            return b;
        };
        c.m_ads = button("Ads", [i](auto& p) { p.Buy(p.m_arrCrate[i].m_ads); });
        c.m_key = button("PayKey", [i](auto& p) { p.Buy(p.m_arrCrate[i].m_key); });
        c.m_spare = button("Spare", [i](auto& p) { p.Buy(p.m_arrCrate[i].m_spare); });
        c.m_objKeyAlarm = Part(*c.m_key.m_obj.Get(), "Alarm", {16, 16}, {70, 30});
        c.m_objKeyAlarm->AddComponent<eng::Image>()->SetColor(Color(0.95f, 0.2f, 0.2f));
        auto* prob = Label(card, "Probability", {50, 40}, {140, 160});
        prob->SetText("%");
        prob->SetRaycastTarget(true);
        prob->sceneObject()->AddComponent<eng::Button>()->onClick().AddListener(
            Tap<UIShopCategorySupplyCrate>(supply, [i](auto& p) { p.OnClickProbability(i); }));
        c.m_objItemProbability = prob->sceneObject();
    }

    auto* ruby = Panel<UIShopCategoryRuby>(content, "Ruby", window, 5);
    ruby->m_fListY = -215;
    for (int i = 0; i < 3; ++i)
        ruby->m_listCards.push_back(
            // The name (two lines), the count and the first-purchase bonus (three lines) above the price.
            Card(*ruby->sceneObject(), "Ruby_" + std::to_string(i), kCardSize, GridAt(ruby->m_fListY, i), 5,
                 Tap<UIShopCategoryRuby>(ruby, [i](auto& p) { p.Buy(p.m_listCards[static_cast<size_t>(i)]); }),
                 "Button", 64, {70, 36, 100, 0}));
    auto* gold = Panel<UIShopCategoryGold>(content, "Gold", window, 6);
    gold->m_fListY = -215;
    for (int i = 0; i < 3; ++i)
        gold->m_listCards.push_back(
            Card(*gold->sceneObject(), "Gold_" + std::to_string(i), kCardSize, GridAt(gold->m_fListY, i), 5,
                 Tap<UIShopCategoryGold>(gold, [i](auto& p) { p.Buy(p.m_listCards[static_cast<size_t>(i)]); }),
                 "Button", 64));
}

void BuildItemInfo(SceneObject& root, UIShopItemInfo* popup, float height, bool buy) {
    SceneObject& canvas = PopupWindow(root, popup, "");
    SceneObject* frame = PopupPart(canvas, "Frame", {620, height});
    frame->AddComponent<eng::Image>()->SetColor(Color(0.12f, 0.14f, 0.22f));
    popup->m_textTitle = PopupLabel(*frame, "Title", {0, height / 2 - 60});
    popup->m_textCount = PopupLabel(*frame, "Count", {0, 60});
    popup->m_textDescription = PopupLabel(*frame, "Description", {0, -20});
    eng::UIRect::Of(popup->m_textDescription->sceneObject())->SetSize({560, 160});
    eng::Ref<UIShopItemInfo> self(popup);
    if (buy) {
        eng::TextLabel* caption = nullptr;
        PopupButton(*frame, "Buy", {120, -height / 2 + 80}, &caption)->onClick().AddListener([self] {
            if (UIShopItemInfo* p = self.Get()) p->OnClickBuyItem();
        });
        popup->m_textPayCount = caption;
    }
    eng::TextLabel* close = nullptr;
    PopupButton(*frame, "Close", {buy ? -160.0f : 0.0f, -height / 2 + 80}, &close)->onClick().AddListener([self] {
        if (UIShopItemInfo* p = self.Get()) p->Close();
    });
    close->SetText("X");
}

}  // namespace

UIShop* BuildShopWindow(SceneObject& parent) {
    SceneObject* o = popup_parts::FilledWindow(parent, "Shop", Color(0.10f, 0.08f, 0.16f));
    auto* window = o->AddComponent<UIShop>();
    SceneObject* view = Part(*o, "ShopScroll", {kContentWidth, kViewHeight}, {0, 10});
    view->AddComponent<eng::Image>()->SetColor(Color(0, 0, 0, 0.15f));
    eng::ScrollView* scroll = popup_parts::TopHungScroll(*view, {kContentWidth, kViewHeight});
    SceneObject* content = scroll->content()->sceneObject();
    window->m_rectTransScroll = eng::UIRect::Of(view);
    window->m_rectTransScrollRect = eng::UIRect::Of(content);
    BuildPanels(*content, *window);
    return window;
}

void RegisterShopTemplates(eng::Resources& store) {
    store.AddTemplate("UI/Popup/UIShopItemInfo",
                      [](SceneObject& root) { BuildItemInfo(root, root.AddComponent<UIShopItemInfo>(), 600, true); });
    store.AddTemplate("UI/Popup/UIShopEquipItemInfo", [](SceneObject& root) {
        BuildItemInfo(root, root.AddComponent<UIShopEquipItemInfo>(), UIShopEquipItemInfo::kFrameHeight, true);
    });
    store.AddTemplate("UI/Popup/UIShopEventEquipItemInfo", [](SceneObject& root) {
        auto* popup = root.AddComponent<UIShopEventEquipItemInfo>();
        SceneObject& canvas = PopupWindow(root, popup, "");
        const float h = UIShopEventEquipItemInfo::kFrameHeight;
        SceneObject* frame = PopupPart(canvas, "Frame", {620, h});
        frame->AddComponent<eng::Image>()->SetColor(Color(0.12f, 0.14f, 0.22f));
        popup->m_textTitle = PopupLabel(*frame, "Title", {0, h / 2 - 60});
        popup->m_textDescription = PopupLabel(*frame, "Description", {0, 0});
        eng::Ref<UIShopEventEquipItemInfo> self(popup);
        eng::TextLabel* close = nullptr;
        PopupButton(*frame, "Close", {0, -h / 2 + 80}, &close)->onClick().AddListener([self] {
            if (UIShopEventEquipItemInfo* p = self.Get()) p->Close();
        });
        close->SetText("X");
    });
    store.AddTemplate("UI/Popup/UIShopProbability", [](SceneObject& root) {
        auto* popup = root.AddComponent<UIShopProbability>();
        SceneObject& canvas = PopupWindow(root, popup, "");
        SceneObject* frame = PopupPart(canvas, "Frame", {620, 900});
        frame->AddComponent<eng::Image>()->SetColor(Color(0.12f, 0.14f, 0.22f));
        popup->m_textTitle = PopupLabel(*frame, "Title", {0, 390});
        for (int i = 0; i < 10; ++i) {
            const float y = 310.0f - 62.0f * static_cast<float>(i);
            popup->m_listLines.emplace_back(Label(*frame, "Name_" + std::to_string(i), {380, 50}, {-90, y}),
                                            Label(*frame, "Chance_" + std::to_string(i), {160, 50}, {200, y}));
        }
        eng::Ref<UIShopProbability> self(popup);
        eng::TextLabel* close = nullptr;
        PopupButton(*frame, "Close", {0, -380}, &close)->onClick().AddListener([self] {
            if (UIShopProbability* p = self.Get()) p->Close();
        });
        close->SetText("X");
    });
}
