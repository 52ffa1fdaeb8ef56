/*
 * Builds the scene trees of three popups in code, one build function each, and registers them as
 * templates. Each builder adds the popup component to the root, hangs a frame with boxes, labels
 * and buttons from the canvas that PopupWindow returns, and stores the parts that change later in
 * the popup's fields. Captions go into m_textLocalize by position, and the popup's SetLocalize
 * fills them from a key array in the same order, so a slot moved here must move there too. Taps
 * reach a component through an eng::Ref, which is tested before the call.
 */
#include "Script/Lobby/Setting/SettingSceneBuilder.h"

#include <string>

#include "Script/Common/PopupParts.h"
#include "Script/Common/PopupWindow.h"
#include "Script/Common/TextSizes.h"
#include "Script/Lobby/Setting/UIRateUs.h"
#include "Script/Lobby/Setting/UISetting.h"
#include "Script/Lobby/Setting/UISettingChoiceLanguage.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/UI.h"
#include "platform/UIRect.h"

namespace {

using namespace popup_parts;

using eng::Color;
using eng::SceneObject;
using eng::Vector2;

const Color kFrame{0.12f, 0.14f, 0.22f};
const Color kRow{0.18f, 0.21f, 0.32f};
const Color kButton{0.20f, 0.32f, 0.55f};
const Color kOn{0.2f, 0.62f, 0.32f};
const Color kOff{0.35f, 0.36f, 0.42f};
const Color kTitle{1, 0.85f, 0.3f};
const Color kStarOn{0.98f, 0.78f, 0.15f};

// Returns the object so that the caller can hang captions and looks from it. The functor is moved
// into the listener and may run long after the builder has returned, so it should capture an
// eng::Ref and values, not references to the builder's locals.
template <class F>
SceneObject* Clickable(SceneObject& parent, const char* name, Vector2 size, Vector2 at, Color color, F call) {
    SceneObject* o = Box(parent, name, size, at, color)->sceneObject();
    o->AddComponent<eng::Button>()->onClick().AddListener(std::move(call));
    return o;
}

// Base is deduced apart from P because a pointer to an inherited method carries the type of the
// class that declares it. &UISetting::Close, which UISetting does not declare itself, would not
// match void (UISetting::*)().
template <class P, class Base>
void CloseButton(SceneObject& frame, P* popup, Vector2 at, void (Base::*close)()) {
    eng::Ref<P> self(popup);
    SceneObject* o = Clickable(frame, "Close", {80, 80}, at, Color(0.45f, 0.2f, 0.22f), [self, close] {
        if (P* p = self.Get()) (p->*close)();
    });
    Text(*o, "Text", {72, 72}, {})->SetText("X");
}

// ---- settings ----

// A row with its caption (slot `captionSlot`) and an on/off switch whose two
// looks carry the ON and OFF captions (the next two slots).
UIToggle* SwitchRow(SceneObject& frame, UISetting* popup, const char* name, float y, size_t captionSlot,
                    void (UISetting::*click)()) {
    SceneObject* row = Box(frame, name, {600, 90}, {0, y}, kRow)->sceneObject();
    // With captionSlot 4, the Music row takes slots 4, 5 and 6, so the next row has to start at 7.
    popup->m_textLocalize[captionSlot] = Text(*row, "Caption", {300, 60}, {-130, 0});
    eng::Ref<UISetting> self(popup);
    // The button's own box has zero alpha: what the player sees are the On and Off boxes below,
    // which have its size.
    SceneObject* button = Clickable(*row, "Switch", {180, 70}, {190, 0}, Color(0, 0, 0, 0), [self, click] {
        if (UISetting* p = self.Get()) (p->*click)();
    });
    auto* toggle = button->AddComponent<UIToggle>();
    SceneObject* on = Box(*button, "On", {180, 70}, {}, kOn)->sceneObject();
    popup->m_textLocalize[captionSlot + 1] = Text(*on, "Text", {170, 60}, {});
    SceneObject* off = Box(*button, "Off", {180, 70}, {}, kOff)->sceneObject();
    popup->m_textLocalize[captionSlot + 2] = Text(*off, "Text", {170, 60}, {});
    toggle->m_objOn = on;
    toggle->m_objOff = off;
    return toggle;
}

void BuildSetting(SceneObject& root) {
    auto* popup = root.AddComponent<UISetting>();
    SceneObject& canvas = PopupWindow(root, popup, "");
    SceneObject* frame = Box(canvas, "Frame", {660, 1080}, {}, kFrame)->sceneObject();
    // The slots are written by index, so the vector needs its full size first: 0 is the title, 1
    // to 9 the three switches, 10 the player id, 11 to 13 the links and 14 the language row. One
    // more caption needs a larger size here and a key at the same index in UISetting::SetLocalize.
    popup->m_textLocalize.resize(15);
    eng::TextLabel* title = Text(*frame, "Title", {500, 70}, {0, 480}, kHeadingFontSize - 16);
    title->SetColor(kTitle);
    popup->m_textLocalize[0] = title;
    CloseButton(*frame, popup, {270, 480}, &UISetting::Close);
    popup->m_btnSound = SwitchRow(*frame, popup, "Sound", 360, 1, &UISetting::OnClickSoundToggle);
    popup->m_btnMusic = SwitchRow(*frame, popup, "Music", 260, 4, &UISetting::OnClickMusicToggle);
    popup->m_btnHaptic = SwitchRow(*frame, popup, "Haptic", 160, 7, &UISetting::OnClickHapticToggle);
    eng::Ref<UISetting> self(popup);
    // Turns a method into a tap handler. The inner lambda holds its own copies of the handle and
    // the method pointer, so it does not depend on `bind` once the builder has returned.
    auto bind = [self](void (UISetting::*click)()) {
        return [self, click] {
            if (UISetting* p = self.Get()) (p->*click)();
        };
    };

    SceneObject* language = Box(*frame, "Language", {600, 90}, {0, 60}, kRow)->sceneObject();
    // Slot 14 although the row stands above the player id with slot 10: slots follow the key
    // array, not the layout.
    popup->m_textLocalize[14] = Text(*language, "Caption", {300, 60}, {-130, 0});
    SceneObject* choose =
        Clickable(*language, "Choose", {220, 70}, {170, 0}, kButton, bind(&UISetting::OnClickLanguage));
    popup->m_textLanguage = Text(*choose, "Text", {210, 60}, {});

    SceneObject* id = Box(*frame, "PlayerId", {600, 130}, {0, -60}, kRow)->sceneObject();
    popup->m_textLocalize[10] = Text(*id, "Caption", {400, 50}, {-90, 32}, kSmallLabelFontSize);
    // Kept out of m_textLocalize because UISetting::SetInfo writes it from the player, and
    // OnClickCopy reads the text back from this label.
    popup->m_textPlayerId = Text(*id, "Id", {420, 50}, {-80, -25}, kSmallLabelFontSize);
    SceneObject* copy = Clickable(*id, "Copy", {130, 70}, {220, -20}, kButton, bind(&UISetting::OnClickCopy));
    Text(*copy, "Text", {120, 60}, {}, kSmallLabelFontSize)->SetText("Copy");

    // The slot and the handler of a link belong together, so they stand in one row. Heights of 80
    // at steps of 100 leave a gap of 20 between the buttons.
    const struct {
        const char* name;
        size_t slot;
        void (UISetting::*click)();
        float y;
    } links[] = {
        {"Feedback", 11, &UISetting::OnClickFeedback, -190},
        {"TermsOfService", 12, &UISetting::OnClickTermsOfService, -290},
        {"PrivacyPolicy", 13, &UISetting::OnClickPrivacyPolicy, -390},
    };
    for (const auto& link : links) {
        SceneObject* o = Clickable(*frame, link.name, {600, 80}, {0, link.y}, kButton, bind(link.click));
        popup->m_textLocalize[link.slot] = Text(*o, "Text", {580, 60}, {});
    }
    popup->m_textVersion = Text(*frame, "Version", {600, 50}, {0, -480}, kSmallLabelFontSize);
}

// ---- language choice ----

void BuildChoiceLanguage(SceneObject& root) {
    auto* popup = root.AddComponent<UISettingChoiceLanguage>();
    SceneObject& canvas = PopupWindow(root, popup, "");
    SceneObject* frame = Box(canvas, "Frame", {560, 560}, {}, kFrame)->sceneObject();
    eng::TextLabel* title = Text(*frame, "Title", {440, 70}, {0, 210}, kHeadingFontSize - 16);
    title->SetColor(kTitle);
    // The only caption this popup fills itself; the labels of the entries are given to the
    // entries.
    popup->m_textLocalize.emplace_back(title);
    CloseButton(*frame, popup, {220, 210}, &UISettingChoiceLanguage::Close);
    // The entries hang from the frame, which holds their list.
    auto* list = frame->AddComponent<UISettingChoiceLanguageList>();
    popup->m_UILanguageList = list;
    // Entry i shows language i of LanguageCode::m_arrLanguage, so a further language needs a
    // further entry here. The y values are 80, -40 and -160, which leaves 20 between entries 100
    // high.
    for (size_t i = 0; i < 3; ++i) {
        const std::string name = "Language" + std::to_string(i + 1);
        SceneObject* o = PopupPart(*frame, name.c_str(), {480, 100}, {0, 80.0f - 120.0f * static_cast<float>(i)});
        auto* item = o->AddComponent<UISettingChoiceLanguageListItem>();
        item->m_objDisable = Box(*o, "Disable", {480, 100}, {}, kOff)->sceneObject();
        item->m_objSelect = Box(*o, "Select", {480, 100}, {}, kOn)->sceneObject();
        item->m_arrTextLanguage.emplace_back(Text(*o, "Text", {460, 70}, {}));
        eng::Ref<UISettingChoiceLanguageListItem> self(item);
        o->AddComponent<eng::Button>()->onClick().AddListener([self] {
            if (UISettingChoiceLanguageListItem* it = self.Get()) it->OnClick();
        });
        // The popup's Awake has the list wire the entries found in m_arrItem, so they must be in
        // it before Awake runs.
        list->m_arrItem.emplace_back(item);
    }
}

// ---- rate-us ----

void BuildRateUs(SceneObject& root) {
    auto* popup = root.AddComponent<UIRateUs>();
    SceneObject& canvas = PopupWindow(root, popup, "");
    SceneObject* frame = Box(canvas, "Frame", {640, 620}, {}, kFrame)->sceneObject();
    eng::TextLabel* title = Text(*frame, "Title", {500, 70}, {0, 240}, kHeadingFontSize - 16);
    title->SetColor(kTitle);
    // Title, description and confirm caption are appended in the order of the keys in
    // UIRateUs::SetLocalize. The digits on the stars have no key and stay out.
    popup->m_textLocalize.emplace_back(title);
    popup->m_textLocalize.emplace_back(Text(*frame, "Description", {580, 110}, {0, 130}, kLabelFontSize));
    eng::Ref<UIRateUs> self(popup);
    // The x values are -232, -116, 0, 116 and 232, centred for five stars with 16 between them;
    // another kStars needs another start value.
    for (int i = 0; i < UIRateUs::kStars; ++i) {
        const std::string name = "Star" + std::to_string(i + 1);
        SceneObject* o = PopupPart(*frame, name.c_str(), {100, 100}, {-232.0f + 116.0f * static_cast<float>(i), 0});
        auto* star = o->AddComponent<UIRateUsToggle>();
        star->m_objOff = Box(*o, "Off", {96, 96}, {}, kOff)->sceneObject();
        star->m_objOn = Box(*o, "On", {96, 96}, {}, kStarOn)->sceneObject();
        Text(*o, "Text", {90, 90}, {}, kHeadingFontSize - 16)->SetText(std::to_string(i + 1));
        eng::Ref<UIRateUsToggle> s(star);
        o->AddComponent<eng::Button>()->onClick().AddListener([s] {
            if (UIRateUsToggle* t = s.Get()) t->OnClickStar();
        });
        // The place in this array decides the star's number: UIRateUs::Awake makes index 0 star 1,
        // so the stars must be added from left to right.
        popup->m_arrUIRateUsToggle.emplace_back(star);
    }
    SceneObject* confirm = Clickable(*frame, "Confirm", {300, 90}, {0, -200}, kOn, [self] {
        if (UIRateUs* p = self.Get()) p->OnClickConfirm();
    });
    popup->m_textLocalize.emplace_back(Text(*confirm, "Text", {280, 70}, {}));
    // Bound to OnClickExit, not Close, so that leaving without a rating can still be reported to
    // the server.
    CloseButton(*frame, popup, {260, 250}, &UIRateUs::OnClickExit);
}

}  // namespace

// AddTemplate refers to a builder by name, so its second string must equal the name registered on
// the line before it.
void RegisterSettingTemplates(eng::Resources& store) {
    store.RegisterBuilder("UISetting", BuildSetting);
    store.AddTemplate("UI/Popup/UISetting", "UISetting");
    store.RegisterBuilder("UISettingChoiceLanguage", BuildChoiceLanguage);
    store.AddTemplate("UI/Popup/UISettingChoiceLanguage", "UISettingChoiceLanguage");
    store.RegisterBuilder("UIRateUs", BuildRateUs);
    store.AddTemplate("UI/Popup/UIRateUs", "UIRateUs");
}
