/*
 * Builds the Shop tab's widget tree in code and registers the templates of its four popups.
 * BuildShopWindow makes the window and its scroll view, then BuildPanels fills the scrolled
 * content: Panel enters each panel in the window's lists, and PanelCard enters a card in its
 * panel's list. The builders store the created parts in the widgets' fields, which is how the
 * widgets reach their labels and buttons later. Tap handlers hold a Ref to their widget, so a tap
 * that arrives after the widget is gone does nothing.
 */
#include "Script/Lobby/Shop/ShopSceneBuilder.h"

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "Script/Common/PopupParts.h"
#include "Script/Common/PopupWindow.h"
#include "Script/Common/TextSizes.h"
#include "Script/Lobby/Shop/ShopRules.h"
#include "Script/Lobby/Shop/UIShop.h"
#include "Script/Lobby/Shop/UIShopBuyRandomBoxItemButton.h"
#include "Script/Lobby/Shop/UIShopDailyItem.h"
#include "Script/Lobby/Shop/UIShopEventCrateItem.h"
#include "Script/Lobby/Shop/UIShopGoldItem.h"
#include "Script/Lobby/Shop/UIShopPanels.h"
#include "Script/Lobby/Shop/UIShopPopups.h"
#include "Script/Lobby/Shop/UIShopProbabilityList.h"
#include "Script/Lobby/Shop/UIShopRubyFreeItem.h"
#include "Script/Lobby/Shop/UIShopRubyItem.h"
#include "Script/Lobby/Shop/UIShopSpecialCrateItem.h"
#include "Script/Lobby/Shop/UIShopSupplyCrateItem.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/UI.h"
#include "platform/UIRect.h"

namespace {

using eng::Color;
using eng::SceneObject;
using eng::Vector2;
using popup_parts::Part;

// The width of the scroll view. Panels are 20 narrower (700) and their titles 40 narrower (680),
// which leaves a margin at both sides.
constexpr float kContentWidth = 720;
constexpr float kViewHeight = 1000;
const Color kPanel{0.14f, 0.12f, 0.22f};
const Color kCard{0.22f, 0.20f, 0.34f};
const Color kButton{0.2f, 0.42f, 0.75f};
const Color kText{0.95f, 0.95f, 0.97f};

// Labels do not catch taps, so a text lying on a button leaves the tap to the button. A label
// meant to be tapped has to turn this back on, as TapLabel does.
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
// runs into the next), held by a widget of kind `T`; with `button`, its
// button at the bottom buys through the widget.
template <class T>
T* Card(SceneObject& parent, const std::string& name, Vector2 size, Vector2 at, size_t texts, bool button = true,
        float line = 44, std::vector<float> heights = {}) {
    SceneObject* o = Part(parent, name, size, at, {0.5f, 1});
    o->AddComponent<eng::Image>()->SetColor(kCard);
    T* card = o->AddComponent<T>();
    // Positions inside a card count from its centre, so the first line starts 8 below the top
    // edge. On a card 290 tall, top is 137, and a first line of 44 is centred at 115.
    float top = size.y / 2 - 8;
    for (size_t i = 0; i < texts; ++i) {
        const float height = i < heights.size() ? heights[i] : line;
        card->m_arrText.emplace_back(
            Label(*o, "Text_" + std::to_string(i), {size.x - 16, height}, {0, top - height / 2}));
        top -= height;
    }
    if (button) {
        // The button is 64 tall with its centre 42 above the card's bottom edge, so it ends 10
        // above that edge. On a card 290 tall it spans -135 to -71.
        SceneObject* b = Part(*o, "Button", {size.x - 30, 64}, {0, -size.y / 2 + 42});
        b->AddComponent<eng::Image>()->SetColor(kButton);
        eng::Ref<T> self(card);
        b->AddComponent<eng::Button>()->onClick().AddListener([self] {
            if (T* c = self.Get()) c->OnClickBuyItem();
        });
        card->m_objButton = b;
        // The price line moves onto the button.
        if (!card->m_arrText.empty()) {
            // The last text is taken as the price, so a widget's text order must end with it. A
            // card built with a single text has that text as its button caption. The label stays
            // in m_arrText, so the widget still sets it by index.
            eng::TextLabel* price = card->m_arrText.back().Get();
            price->sceneObject()->transform()->SetParent(b->transform());
            eng::UIRect::Of(price->sceneObject())->SetAnchoredPosition({0, 0});
        }
    }
    return card;
}

// A panel's widget: a card of kind `T` the panel hands its buy handler to.
template <class T>
T* PanelCard(UIShopCategory& panel, SceneObject& parent, const std::string& name, Vector2 size, Vector2 at,
             size_t texts, bool button = true, float line = 44, std::vector<float> heights = {}) {
    T* card = Card<T>(parent, name, size, at, texts, button, line, std::move(heights));
    // Only cards made here join the panel's list. Buttons built with plain Card, such as the
    // crates' buy buttons, stay out of it and must be reached through their item.
    panel.m_listUIShopItem.emplace_back(card);
    return card;
}

// A label that runs `tap` when tapped.
eng::TextLabel* TapLabel(SceneObject& parent, const std::string& name, Vector2 size, Vector2 at, const char* text,
                         std::function<void()> tap) {
    eng::TextLabel* label = Label(parent, name, size, at);
    label->SetText(text);
    // Label switched taps off, and the Button added below needs them on this object.
    label->SetRaycastTarget(true);
    label->sceneObject()->AddComponent<eng::Button>()->onClick().AddListener(std::move(tap));
    return label;
}

// Creates an empty panel with its title and enters both in the window. Panels are appended to
// m_arrUIShopCategory in the order of these calls, while titleSlot alone decides the title's place
// in m_textLocalize.
template <class T>
T* Panel(SceneObject& content, const char* name, UIShop& window, size_t titleSlot) {
    SceneObject* o = Part(content, name, {kContentWidth - 20, 300}, {}, {0.5f, 1}, {0.5f, 1});
    o->AddComponent<eng::Image>()->SetColor(kPanel);
    T* panel = o->AddComponent<T>();
    panel->m_rect = eng::UIRect::Of(o);
    panel->m_textTitle = Label(*o, "Title", {kContentWidth - 40, 50}, {0, 0}, kLabelFontSize);
    eng::UIRect* title = eng::UIRect::Of(panel->m_textTitle->sceneObject());
    // Both anchors sit on the panel's top edge, so the title stays 30 below it whatever height the
    // panel has. The position is set after the anchors because it is measured from them.
    title->SetAnchorMin({0.5f, 1});
    title->SetAnchorMax({0.5f, 1});
    title->SetAnchoredPosition({0, -30});
    // Grows the list just far enough for this slot, so panels may be built in any slot order.
    // Slots skipped on the way hold empty references until their panel fills them.
    if (window.m_textLocalize.size() <= titleSlot) window.m_textLocalize.resize(titleSlot + 1);
    window.m_textLocalize[titleSlot] = panel->m_textTitle;
    window.m_arrUIShopCategory.emplace_back(panel);
    return panel;
}

// Grid cards under a panel's title: column by i mod 3, rows 310 apart.
Vector2 GridAt(float listY, int i) { return {shoprules::GridX(i), listY + shoprules::GridY(i)}; }

// Wraps an action on a panel as a tap handler. The panel is looked up at the time of the tap, and
// the action is skipped if it no longer exists.
template <class P>
std::function<void()> Tap(P* panel, std::function<void(P&)> act) {
    eng::Ref<P> self(panel);
    return [self, act] {
        if (P* p = self.Get()) act(*p);
    };
}

// The event or the special crate: its card, two buy buttons, the odds and the featured item's buttons.
template <class PanelT, class Item>
void BuildCrate(SceneObject& content, UIShop& window, const char* name, size_t titleSlot,
                eng::Ref<Item> PanelT::*slot) {
    auto* crate = Panel<PanelT>(content, name, window, titleSlot);
    // The card's centre lies 230 below the panel's top and the card is 300 tall, so it ends at
    // 380, the height shoprules::CratePanelHeight gives for these two figures.
    crate->m_fListY = -230;
    crate->m_fItemHeight = 300;
    // The name and two one-line guarantees above the buy buttons: the guarantee
    // lines a size below the small labels so the longest fits the card's width.
    auto* item =
        PanelCard<Item>(*crate, *crate->sceneObject(), "Crate", {660, 300}, {0, crate->m_fListY}, 3, false, 50);
    for (size_t i = 1; i < item->m_arrText.size(); ++i) item->m_arrText[i]->SetFontSize(kSmallLabelFontSize - 4);
    // The member pointer tells which field of the panel receives the card, so one function serves
    // both crate panels.
    crate->*slot = item;
    // The buy buttons are children of the panel, not of the card. They sit at x -160 and 160, 20
    // apart, and at y -315 with a height of 130, so their lower edge meets the card's at -380. The
    // three text lines end at -238, just above the buttons' top at -250.
    for (size_t i = 0; i < 2; ++i)
        item->m_arrUIShoBuyRandomBoxItemButton.emplace_back(
            Card<UIShopBuyRandomBoxItemButton>(*crate->sceneObject(), "Buy_" + std::to_string(i), {300, 130},
                                               {-160.0f + 320.0f * static_cast<float>(i), crate->m_fListY - 85}, 2));
    eng::Ref<Item> self(item);
    // The odds and item buttons in the corners of the card's name line, clear of its texts.
    item->m_objItemProbability = TapLabel(*crate->sceneObject(), "Probability", {60, 44}, {300, 37}, "%", [self] {
                                     if (Item* c = self.Get()) c->OnClickProbability();
                                 })->sceneObject();
    // The call is compiled in only for the event crate's item. For the special crate the label is
    // built the same way, but its handler does nothing.
    item->m_objItemInfo = TapLabel(*crate->sceneObject(), "ItemInfo", {60, 44}, {-300, 37}, "i", [self] {
                              if constexpr (std::is_same_v<Item, UIShopEventCrateItem>)
                                  if (Item* c = self.Get()) c->OnClickItemInfo();
                          })->sceneObject();
}

// A supply crate's card with its ad, key and spare buttons and its odds button.
template <class Item>
Item* BuildSupplyCrate(UIShopCategorySupplyCrate& supply, const char* name, float x) {
    // The name, the description (two lines) and the guarantee (three lines) above the buttons.
    auto* item = PanelCard<Item>(supply, *supply.sceneObject(), name, {330, supply.m_fItemHeight}, {x, supply.m_fListY},
                                 4, false, 64, {50, 76, 104, 0});
    // The first three lines take 50 + 76 + 104 = 230 after the margin of 8, so they end 238 below
    // the card's top. The buttons at -300 are 70 tall and start at 265, clear of the texts.
    SceneObject& card = *item->sceneObject();
    // The three buttons are created on this one spot, on top of each other. It is kept in the item
    // as the base position, so it has to be set before the buttons that read it.
    item->m_vBtnPos = {0, -300};
    item->m_objAds = Card<UIShopBuyRandomBoxItemButton>(card, "Ads", {150, 70}, item->m_vBtnPos, 1);
    item->m_objPayKey = Card<UIShopBuyRandomBoxItemButton>(card, "PayKey", {150, 70}, item->m_vBtnPos, 1);
    item->m_UIShopPayItemButton = Card<UIShopBuyRandomBoxItemButton>(card, "Spare", {150, 70}, item->m_vBtnPos, 1);
    // A payment such as "Ruby x100" fits the narrow buttons on one line a size below the small labels.
    for (UIShopBuyRandomBoxItemButton* b :
         {item->m_objAds.Get(), item->m_objPayKey.Get(), item->m_UIShopPayItemButton.Get()})
        for (const auto& text : b->m_arrText) text->SetFontSize(kSmallLabelFontSize - 4);
    // A child of the key button, near its upper right corner (the button reaches 75 by 35 from its
    // centre), so it moves and hides together with the button.
    SceneObject* alarm = Part(*item->m_objPayKey->sceneObject(), "Alarm", {16, 16}, {70, 30});
    alarm->AddComponent<eng::Image>()->SetColor(Color(0.95f, 0.2f, 0.2f));
    item->m_objPayKeyAlarm = alarm;
    eng::Ref<Item> self(item);
    item->m_objItemProbability = TapLabel(card, "Probability", {50, 40}, {140, 160}, "%", [self] {
                                     if (Item* c = self.Get()) c->OnClickProbability();
                                 })->sceneObject();
    return item;
}

// Panels are built in title slot order, 0 for the stage package to 6 for gold, so a panel's index
// in m_arrUIShopCategory equals its title's index in m_textLocalize. Inserting or moving a panel
// changes the first, and the slot numbers must follow to keep them equal.
void BuildPanels(SceneObject& content, UIShop& window) {
    // Fits the grid of shoprules: 210 wide in columns of 220 leaves 10 between cards, and 290 tall
    // in rows of 310 leaves 20.
    constexpr Vector2 kCardSize{210, 290};
    // The two arrows are plain labels turned into buttons, so each has its taps switched on before
    // the handler is added. The card is the panel's only one, and the arrows act on the panel
    // rather than on the card.
    auto* package = Panel<UIShopCategoryStagePackage>(content, "StagePackage", window, 0);
    package->m_fItemHeight = 390;
    package->m_UIShopItem =
        PanelCard<UIShopItem>(*package, *package->sceneObject(), "Package", {640, 300}, {0, -220}, 6);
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
    // Anchored to the panel's top edge like the title, so the refresh time keeps its place under
    // the title when the panel's height differs.
    eng::UIRect::Of(daily->m_textRefreshTime->sceneObject())->SetAnchorMin({0.5f, 1});
    eng::UIRect::Of(daily->m_textRefreshTime->sceneObject())->SetAnchorMax({0.5f, 1});
    eng::UIRect::Of(daily->m_textRefreshTime->sceneObject())->SetAnchoredPosition({0, -70});
    // Puts the top of the first row at -255 + 145 = -110, which is 20 below the lower edge of the
    // refresh time at -90.
    daily->m_fListY = -255;
    daily->m_UIShopRubyFreeItem = PanelCard<UIShopRubyFreeItem>(*daily, *daily->sceneObject(), "RubyFree", kCardSize,
                                                                GridAt(daily->m_fListY, 0), 5);
    for (size_t k = 0; k < daily->m_listUIShopDailyItem.size(); ++k) {
        // The free ruby card holds grid slot 0, so the daily cards start at slot 1. For k = 2 the
        // slot is 3, the first column of the second row: x -220, y -255 - 310 = -565.
        const int slot = static_cast<int>(k) + 1;
        auto* item = PanelCard<UIShopDailyItem>(*daily, *daily->sceneObject(), "Daily_" + std::to_string(k), kCardSize,
                                                GridAt(daily->m_fListY, slot), 5);
        // The item keeps its index in m_listUIShopDailyItem, counted from 0, not its grid slot,
        // which is one higher.
        item->m_nSlot = k;
        daily->m_listUIShopDailyItem[k] = item;
    }

    // The panel and item types are both deduced from the member pointer, so a call names only the
    // field to fill.
    BuildCrate(content, window, "EventCrate", 2, &UIShopCategoryEventCrate::m_UIShopEventCrateItem);
    BuildCrate(content, window, "SpecialCrate", 3, &UIShopCategorySpecialCrate::m_UIShopSpecialCrateItem);

    auto* supply = Panel<UIShopCategorySupplyCrate>(content, "SupplyCrate", window, 4);
    // Both figures must be set before the crates are built, because BuildSupplyCrate reads them
    // from the panel for the card's position and height.
    supply->m_fListY = -250;
    supply->m_fItemHeight = 360;
    supply->m_UIShopSupplyCrateNormalItem =
        BuildSupplyCrate<UIShopSupplyCrateNormalItem>(*supply, "SupplyNormal", -170);
    // The cards are 330 wide and centred at -170 and 170, which leaves 10 between them.
    supply->m_UIShopSupplyCrateHighItem = BuildSupplyCrate<UIShopSupplyCrateHighItem>(*supply, "SupplyHigh", 170);

    auto* ruby = Panel<UIShopCategoryRuby>(content, "Ruby", window, 5);
    // The cards' top comes to -215 + 145 = -70, 15 below the title's lower edge at -55. The first
    // three lines take 206 and end at -69 from the card's centre, just above the button's top at
    // -71. The fourth text has no height, and the fifth moves onto the button.
    ruby->m_fListY = -215;
    for (int i = 0; i < 3; ++i)
        ruby->m_listUIShopRubyItem.emplace_back(
            // The name (two lines), the count and the first-purchase bonus (three lines) above the price.
            PanelCard<UIShopRubyItem>(*ruby, *ruby->sceneObject(), "Ruby_" + std::to_string(i), kCardSize,
                                      GridAt(ruby->m_fListY, i), 5, true, 64, {70, 36, 100, 0}));
    auto* gold = Panel<UIShopCategoryGold>(content, "Gold", window, 6);
    // The same start as the ruby row; slots 0 to 2 fill one row at x -220, 0 and 220.
    gold->m_fListY = -215;
    for (int i = 0; i < 3; ++i)
        gold->m_listUIShopGoldItem.emplace_back(PanelCard<UIShopGoldItem>(*gold, *gold->sceneObject(),
                                                                          "Gold_" + std::to_string(i), kCardSize,
                                                                          GridAt(gold->m_fListY, i), 5, true, 64));
}

// Shared by the item and the equipment popup, whose class must derive from UIShopItemInfo. Title
// and buttons are placed from the frame's edges and follow `height`, while count and description
// keep fixed places around the centre. At height 600 the title is at 240 and the buttons at -220.
void BuildItemInfo(SceneObject& root, UIShopItemInfo* popup, float height, bool buy) {
    SceneObject& canvas = PopupWindow(root, popup, "");
    SceneObject* frame = PopupPart(canvas, "Frame", {620, height});
    frame->AddComponent<eng::Image>()->SetColor(Color(0.12f, 0.14f, 0.22f));
    popup->m_textTitle = PopupLabel(*frame, "Title", {0, height / 2 - 60});
    popup->m_textCount = PopupLabel(*frame, "Count", {0, 60});
    popup->m_textDescription = PopupLabel(*frame, "Description", {0, -20});
    // Leaves 30 free at each side of the 620 wide frame.
    eng::UIRect::Of(popup->m_textDescription->sceneObject())->SetSize({560, 160});
    eng::Ref<UIShopItemInfo> self(popup);
    // Without `buy` there is no buy button, m_textPayCount stays unset, and the close button moves
    // from x -160 to the middle.
    if (buy) {
        eng::TextLabel* caption = nullptr;
        PopupButton(*frame, "Buy", {120, -height / 2 + 80}, &caption)->onClick().AddListener([self] {
            if (UIShopItemInfo* p = self.Get()) p->OnClickBuyItem();
        });
        // The button's own caption serves as the price text, so the popup writes the price
        // straight onto the button.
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
    // Panels go into the scroll's content, not into the view, so that they move when the player
    // scrolls.
    eng::ScrollView* scroll = popup_parts::TopHungScroll(*view, {kContentWidth, kViewHeight});
    SceneObject* content = scroll->content()->sceneObject();
    // The first field is the fixed view of 720 by 1000 and the second the content that moves
    // inside it. Scroll positions, such as those of shoprules::MoveShopY, need the heights of
    // both.
    window->m_rectTransScroll = eng::UIRect::Of(view);
    window->m_rectTransScrollRect = eng::UIRect::Of(content);
    BuildPanels(*content, *window);
    return window;
}

// Each template is a function that builds its popup on the root object it is given. The popup
// component is added first, because PopupWindow and the close handler both need it. The path
// strings are the keys the templates are stored under.
void RegisterShopTemplates(eng::Resources& store) {
    store.AddTemplate("UI/Popup/UIShopItemInfo",
                      [](SceneObject& root) { BuildItemInfo(root, root.AddComponent<UIShopItemInfo>(), 600, true); });
    store.AddTemplate("UI/Popup/UIShopEquipItemInfo", [](SceneObject& root) {
        BuildItemInfo(root, root.AddComponent<UIShopEquipItemInfo>(), UIShopEquipItemInfo::kFrameHeight, true);
    });
    // Built on its own rather than through BuildItemInfo, since it has only a title, a description
    // and a centred close button, with no count and no purchase.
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
        auto* list = frame->AddComponent<UIShopProbabilityList>();
        popup->m_UIShopProbabilityList = list;
        // Ten lines, 62 apart and 50 tall, run from y 310 down to 310 - 558 = -248, above the
        // close button at -380. They are appended from top to bottom, so an index in the list is
        // also the line's place on screen.
        for (int i = 0; i < 10; ++i) {
            const float y = 310.0f - 62.0f * static_cast<float>(i);
            // The name spans x -280 to 100 and the chance 120 to 280, so the two columns keep 20
            // between them.
            eng::TextLabel* name = Label(*frame, "Name_" + std::to_string(i), {380, 50}, {-90, y});
            eng::TextLabel* chance = Label(*frame, "Chance_" + std::to_string(i), {160, 50}, {200, y});
            // A line is its name label's object; the chance label sits beside it.
            auto* line = name->sceneObject()->AddComponent<UIShopProbabilityListItem>();
            line->m_textName = name;
            line->m_textProbability = chance;
            list->m_listUIShopProbabilityListItem.emplace_back(line);
        }
        eng::Ref<UIShopProbability> self(popup);
        eng::TextLabel* close = nullptr;
        PopupButton(*frame, "Close", {0, -380}, &close)->onClick().AddListener([self] {
            if (UIShopProbability* p = self.Get()) p->Close();
        });
        close->SetText("X");
    });
}
