/*
 * Builds the trials and champion league popups, their condition lines and the league skill card as
 * trees of UI objects. A popup builder adds the popup component to the root first, passes it to
 * Window for the surrounding frame, then creates the labels, images and buttons and stores them in
 * the component's fields. The order of the calls also fixes each label's index in m_textLocalize.
 * Taps travel back to the popup through a reference that is checked at the time of the tap. Popups
 * and lines are registered by path, while the league card's template is held by the start-skill
 * popup itself.
 */
#include "Script/Game/UI/ModePopupTemplates.h"

#include "Script/Common/PopupWindow.h"
#include "Script/Game/UI/UIGameChampionLeagueCondition.h"
#include "Script/Game/UI/UIGameChampionLeagueConditionItem.h"
#include "Script/Game/UI/UIGameChampionLeagueResult.h"
#include "Script/Game/UI/UIGameChampionLeagueStartSkill.h"
#include "Script/Game/UI/UIGameChampionLeagueStartSkillItem.h"
#include "Script/Game/UI/UIGameTrialsMainStageCondition.h"
#include "Script/Game/UI/UIGameTrialsMainStageConditionItem.h"
#include "Script/Game/UI/UIGameTrialsMainStageResult.h"
#include "framework/ui/UICountAnimation.h"
#include "platform/Animation.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/UI.h"
#include "platform/UIRect.h"

namespace {

using eng::SceneObject;
using eng::Vector2;

const eng::Color kWindow(0.1f, 0.12f, 0.2f, 0.96f);
const eng::Color kLine(0.16f, 0.2f, 0.32f);
const eng::Color kIcon(0.85f, 0.35f, 0.35f);
const eng::Color kButton(0.2f, 0.42f, 0.78f);

// Returns the image rather than its object, so callers that need a parent or an object field go
// through sceneObject().
eng::Image* MakeImage(SceneObject& parent, const char* name, Vector2 size, Vector2 at, eng::Color color) {
    auto* image = PopupPart(parent, name, size, at)->AddComponent<eng::Image>();
    image->SetColor(color);
    return image;
}

// PopupLabel takes no size here, so the rect and the font size are set afterwards and replace
// whatever it chose.
eng::TextLabel* Text(SceneObject& parent, const char* name, Vector2 at, Vector2 size, int fontSize = kLabelFontSize) {
    eng::TextLabel* label = PopupLabel(parent, name, at);
    eng::UIRect::Of(label->sceneObject())->SetSize(size);
    label->SetFontSize(fontSize);
    return label;
}

// The popup component must already exist, since PopupWindow is given it to work on. The result is
// the panel and not the canvas, so the positions callers pass are relative to the panel.
SceneObject& Window(SceneObject& root, UIPopup* popup, const std::string& clipPrefix, Vector2 panel) {
    SceneObject& canvas = PopupWindow(root, popup, clipPrefix);
    SceneObject& window = *MakeImage(canvas, "Window", panel, {}, kWindow)->sceneObject();
    window.transform()->SetSiblingIndex(1);  // after the back image, before the blocker
    return window;
}

// A button whose tap calls the popup's method while the popup lives; its caption into *caption.
template <class P>
eng::Button* Tap(SceneObject& parent, const char* name, Vector2 at, Vector2 size, P* popup, void (P::*method)(),
                 eng::TextLabel** caption = nullptr) {
    // P is deduced from both the popup and the method, so the two must name exactly the same
    // class. A method of a base class needs the popup cast to that base, as the shuffle buttons of
    // the league popup do.
    eng::TextLabel* text = nullptr;
    eng::Button* button = PopupButton(parent, name, at, &text);
    eng::UIRect::Of(button->sceneObject())->SetSize(size);
    button->sceneObject()->GetComponent<eng::Image>()->SetColor(kButton);
    // A caller that passes no caption pointer gets a button without visible text: the label still
    // exists but is inactive.
    if (caption)
        *caption = text;
    else
        text->sceneObject()->SetActive(false);
    // The listener keeps a Ref and not the raw pointer, so a tap that arrives after the popup is
    // gone finds null and does nothing.
    button->onClick().AddListener([self = eng::Ref<P>(popup), method] {
        if (P* p = self.Get()) (p->*method)();
    });
    return button;
}

// A tap anywhere on the window: an invisible button over the whole window.
template <class P>
void TapAnywhere(SceneObject& window, Vector2 size, P* popup, void (P::*method)()) {
    // Both callers do this as their last step, which puts the button after the window's other
    // parts. The size must be the window's own, or the margin outside it would not react.
    eng::Button* tap = Tap(window, "TapToContinue", {}, size, popup, method);
    // Replaces the button colour that Tap has just set. With alpha 0 the image stays in place for
    // the button but hides nothing beneath it.
    tap->sceneObject()->GetComponent<eng::Image>()->SetColor(eng::Color(0, 0, 0, 0));
}

// ---- trials ----

void BuildTrialsConditionItem(SceneObject& root) {
    // The root is sized here because no PopupPart call made it. The icon spans x -290 to -218 and
    // the texts start at 46 - 250 = -204, which leaves 14 units between them.
    eng::UIRect::Of(&root)->SetSize({600, 88});
    auto* item = root.AddComponent<UIGameTrialsMainStageConditionItem>();
    MakeImage(root, "Back", {600, 88}, {}, kLine);
    item->m_imgIcon = MakeImage(root, "Icon", {72, 72}, {-254, 0}, kIcon);
    item->m_textName = Text(root, "Name", {46, 18}, {500, 40}, kSmallLabelFontSize);
    item->m_textDescription = Text(root, "Description", {46, -20}, {500, 40}, kSmallLabelFontSize);
}

void BuildTrialsCondition(SceneObject& root) {
    auto* popup = root.AddComponent<UIGameTrialsMainStageCondition>();
    SceneObject& window = Window(root, popup, "trialscondition", {660, 760});
    // In m_textLocalize the title gets index 0 and the tap hint index 1; a label added between
    // them would move the hint to 2.
    popup->m_textLocalize.emplace_back(Text(window, "Title", {0, 310}, {600, 80}, kHeadingFontSize));
    popup->m_tranPenalty = PopupPart(window, "Penalty", {600, 500}, {0, 200})->transform();
    popup->m_textLocalize.emplace_back(Text(window, "TapToContinueText", {0, -320}, {600, 50}, kSmallLabelFontSize));
    TapAnywhere(window, {660, 760}, popup, &UIGameTrialsMainStageCondition::OnClickTapToContinue);
}

void BuildTrialsResult(SceneObject& root) {
    auto* popup = root.AddComponent<UIGameTrialsMainStageResult>();
    SceneObject& window = Window(root, popup, "trialsresult", {660, 640});
    // Success and Failed occupy the same place, each with a title of its own, so the two headings
    // overlap if both objects are active. This builder hides neither.
    popup->m_objSuccess = PopupPart(window, "Success", {600, 80}, {0, 230});
    popup->m_textLocalize.emplace_back(Text(*popup->m_objSuccess, "Title", {}, {600, 80}, kHeadingFontSize));
    popup->m_objFail = PopupPart(window, "Failed", {600, 80}, {0, 230});
    popup->m_textLocalize.emplace_back(Text(*popup->m_objFail, "Title", {}, {600, 80}, kHeadingFontSize));
    popup->m_textLocalize.emplace_back(Text(window, "BestReached", {0, 110}, {600, 60}));
    // The second copy of the reached label stands in the layout's other state.
    popup->m_textLocalize.emplace_back(Text(window, "BestReachedAlt", {0, 110}, {600, 60}));
    // back() is the alternative label only because it was appended just before; another append in
    // between would hide the wrong one. The label keeps index 3 although it is inactive: 0 success
    // title, 1 fail title, 2 reached label, 3 its copy, 4 lobby caption.
    popup->m_textLocalize.back()->sceneObject()->SetActive(false);
    // The zone text goes into its own list and so takes no index in m_textLocalize.
    popup->m_arrTextZone.emplace_back(Text(window, "Zone", {0, 30}, {600, 60}));
    eng::TextLabel* caption = nullptr;
    Tap(window, "Lobby", {0, -200}, {420, 100}, popup, &UIGameTrialsMainStageResult::OnClickBackToLobby, &caption);
    popup->m_textLocalize.emplace_back(caption);
}

// ---- champion league ----

void BuildLeagueConditionItem(SceneObject& root) {
    // The same layout as the trials line but 104 high: the two 44-high texts at y 22 and -22 meet
    // at 0 and leave 8 units free above and below.
    eng::UIRect::Of(&root)->SetSize({600, 104});
    auto* item = root.AddComponent<UIGameChampionLeagueConditionItem>();
    MakeImage(root, "Back", {600, 104}, {}, kLine);
    item->m_imgIcon = MakeImage(root, "Icon", {80, 80}, {-250, 0}, kIcon);
    item->m_textTitle = Text(root, "Title", {46, 22}, {500, 44}, kSmallLabelFontSize);
    item->m_textDescription = Text(root, "Description", {46, -22}, {500, 44}, kSmallLabelFontSize);
}

void BuildLeagueCondition(SceneObject& root) {
    auto* popup = root.AddComponent<UIGameChampionLeagueCondition>();
    SceneObject& window = Window(root, popup, "leaguecondition", {660, 700});
    // Indices in m_textLocalize: 0 mission, 1 description, 2 condition, 3 tap hint.
    popup->m_textLocalize.emplace_back(Text(window, "Mission", {0, 290}, {600, 70}, kHeadingFontSize));
    popup->m_textLocalize.emplace_back(Text(window, "Description", {0, 210}, {600, 60}, kSmallLabelFontSize));
    popup->m_textLocalize.emplace_back(Text(window, "Condition", {0, 140}, {600, 60}));
    popup->m_tranAdvantage = PopupPart(window, "Advantage", {600, 240}, {0, 50})->transform();
    popup->m_textLocalize.emplace_back(Text(window, "TapToContinueText", {0, -290}, {600, 50}, kSmallLabelFontSize));
    TapAnywhere(window, {660, 700}, popup, &UIGameChampionLeagueCondition::OnClickTapToContinue);
}

// These clips carry a name and a length but no event, unlike the open and close clips in
// SkillPopupTemplates.cpp.
std::shared_ptr<eng::AnimationClip> Clip(const char* name, float seconds = 0.2f) {
    return eng::AnimationClip::Make(name, seconds);
}

// A league card: the skill card's parts on a smaller card, so two rows of three fit the window.
void BuildLeagueCard(SceneObject& root) {
    // Used for the root and again for the selection overlay, so the overlay covers the card
    // exactly.
    const Vector2 size{200, 330};
    eng::UIRect::Of(&root)->SetSize(size);
    auto* card = root.AddComponent<UIGameChampionLeagueStartSkillItem>();
    root.AddComponent<eng::Image>()->SetColor(eng::Color(0.18f, 0.22f, 0.32f));
    // The card takes taps on its whole surface, as the button sits on the root. The reference
    // guards against a tap after the card component is gone.
    eng::Ref<UIGameChampionLeagueStartSkillItem> self(card);
    root.AddComponent<eng::Button>()->onClick().AddListener([self] {
        if (UIGameChampionLeagueStartSkillItem* c = self.Get()) c->OnClickSelect();
    });
    auto* ani = root.AddComponent<eng::Animation>();
    // Without auto play the open clip waits until code starts it, although it is the default clip.
    ani->SetAutoPlay(false);
    ani->SetDefaultClip(Clip("SkillSelect_Item_Open"));
    // The close clip takes its name from the constant in UIGameSkillSelectItem, so renaming it
    // there carries over to this card.
    ani->AddClip(Clip(UIGameSkillSelectItem::kCloseClip));
    card->m_ani = ani;
    card->m_textSkillName = Text(root, "Name", {0, 125}, {190, 60}, 24);
    card->m_imgSkillIcon = MakeImage(root, "Icon", {100, 100}, {0, 40}, eng::Color::white());
    SceneObject* level = PopupPart(root, "Level", {150, 40}, {0, -35});
    level->AddComponent<eng::Image>()->SetColor(eng::Color(0.05f, 0.05f, 0.08f, 0.8f));
    card->m_objSkillLevel = level;
    card->m_textSkillLevel = Text(*level, "Text", {}, {150, 40}, 22);
    card->m_textSkillDescription = Text(root, "Description", {0, -110}, {185, 100}, 18);
    // Made last so that it lies over the icon and texts; its alpha of 0.3 lets them show through.
    // Unlike the regular skill card, this one has no new badge and no recommend mark.
    SceneObject* selected = MakeImage(root, "Selected", size, {}, eng::Color(0.3f, 0.9f, 0.4f, 0.3f))->sceneObject();
    card->m_arrObjSkillSelect.emplace_back(selected);
}

void BuildLeagueStartSkill(SceneObject& root) {
    auto* popup = root.AddComponent<UIGameChampionLeagueStartSkill>();
    SceneObject& window = Window(root, popup, "leaguestartskill", {700, 1060});
    // Both values are 15 more than the card's 200 by 330. Three columns take 3 * 215 = 645 of the
    // window's 700, and two rows take 2 * 345 = 690, within the 700 of the Cards part.
    popup->m_nItemWidth = 215;
    popup->m_nItemHeight = 345;
    popup->m_textLocalize.emplace_back(Text(window, "Description", {0, 470}, {640, 60}));
    popup->m_textSelectSkillCount = Text(window, "SelectCount", {0, 410}, {640, 50}, kSmallLabelFontSize);
    SceneObject* cards = PopupPart(window, "Cards", {680, 700}, {0, 205});
    popup->m_tranSkillSelectItemParent = cards;
    // The popup owns this template through a shared pointer, so the card needs no entry in the
    // table at the end.
    popup->m_objSkillSelectItem =
        std::make_shared<eng::Template>("UIGameChampionLeagueStartSkillItem", BuildLeagueCard);
    // The row has the same y as the select button. Shuffle buttons at x -170 span -320 to -20 and
    // the select button spans 20 to 320, so there are 40 units between them.
    SceneObject* shuffle = PopupPart(window, "Shuffle", {700, 110}, {0, -440});
    popup->m_objShuffle = shuffle;
    eng::TextLabel* caption = nullptr;
    // The cast makes the popup's type match the class that declares the handler; without it P
    // would be deduced as two different classes and the call would not compile.
    popup->m_objShuffleFree = Tap(*shuffle, "ShuffleFree", {-170, 0}, {300, 96}, static_cast<UIGameSkillSelect*>(popup),
                                  &UIGameSkillSelect::OnClickShuffleFree, &caption)
                                  ->sceneObject();
    // The text is set directly, and the label isn't added to m_textLocalize, so it doesn't shift
    // the select caption's index.
    caption->SetText("Free shuffle");
    // The league has no ad shuffle: the offer's ad button stays hidden.
    popup->m_objShuffleAds = PopupPart(*shuffle, "ShuffleAds", {300, 96}, {-170, 0});
    // The field still points to an object, but one with neither image nor button.
    popup->m_objShuffleAds->SetActive(false);
    eng::Button* ruby = Tap(*shuffle, "ShuffleRuby", {-170, 0}, {300, 96}, static_cast<UIGameSkillSelect*>(popup),
                            &UIGameSkillSelect::OnClickShuffleRuby, &caption);
    ruby->sceneObject()->GetComponent<eng::Image>()->SetColor(eng::Color(0.55f, 0.2f, 0.7f));
    popup->m_objShuffleRuby = ruby->sceneObject();
    // Makes room for the price: the caption now spans x -130 to 50 and the price 60 to 140, inside
    // a button that reaches from -150 to 150.
    eng::UIRect::Of(caption->sceneObject())->SetSize({180, 80});
    eng::UIRect::Of(caption->sceneObject())->SetAnchoredPosition({-40, 0});
    caption->SetText("Shuffle");
    popup->m_arrTextRubyCount.emplace_back(Text(*ruby->sceneObject(), "Price", {100, 0}, {80, 60}, 28));
    // Takes the same place as the ruby button but is a plain image with no click listener. Its
    // price is entry 1 of m_arrTextRubyCount, the live button's is entry 0, and both need the same
    // amount.
    SceneObject* disabled = MakeImage(*shuffle, "ShuffleRubyDisable", {300, 96}, {-170, 0}, kLine)->sceneObject();
    Text(*disabled, "Text", {-40, 0}, {180, 80})->SetText("Shuffle");
    popup->m_arrTextRubyCount.emplace_back(Text(*disabled, "Price", {100, 0}, {80, 60}, 28));
    popup->m_objShuffleRubyDisable = disabled;
    // Outside the shuffle row, which shows only while a shuffle is offered.
    eng::Button* select =
        Tap(window, "Select", {170, -440}, {300, 96}, popup,
            static_cast<void (UIGameChampionLeagueStartSkill::*)()>(&UIGameChampionLeagueStartSkill::OnClickSelect),
            &caption);
    // The handler was cast to a method pointer of the league popup's own class, again so that P
    // has a single type. The caption variable now holds the select text, the third one written to
    // it, and becomes index 1 in m_textLocalize.
    popup->m_tranButtonSelect = select->transform();
    popup->m_textLocalize.emplace_back(caption);
}

// A score part: its title, its count-up text and the animation before it counts.
void ScorePart(SceneObject& window, const char* name, float y, UIGameChampionLeagueResult* popup,
               eng::Ref<UICountAnimation>& count, eng::Ref<eng::Animation>& ani) {
    // count and ani are the popup's own fields, passed by reference and filled here, so each call
    // must get the pair that belongs to its name. The part's title is appended to m_textLocalize,
    // which makes the order of the calls matter.
    SceneObject* part = PopupPart(window, name, {600, 110}, {0, y});
    MakeImage(*part, "Back", {600, 110}, {}, kLine);
    popup->m_textLocalize.emplace_back(Text(*part, "Title", {0, 25}, {560, 50}, kSmallLabelFontSize));
    auto* counter = part->AddComponent<UICountAnimation>();
    counter->m_textCount = Text(*part, "Count", {0, -25}, {560, 56});
    count = counter;
    auto* player = part->AddComponent<eng::Animation>();
    // The popup has to start this clip itself; the part doesn't animate merely by being created.
    player->SetAutoPlay(false);
    player->SetDefaultClip(Clip("ResultPart_Open", 0.3f));
    ani = player;
}

void BuildLeagueResult(SceneObject& root) {
    auto* popup = root.AddComponent<UIGameChampionLeagueResult>();
    SceneObject& window = Window(root, popup, "leagueresult", {680, 900});
    popup->m_textLocalize.emplace_back(Text(window, "Title", {0, 380}, {620, 80}, kHeadingFontSize));
    // The rows are 130 apart and 110 high, so 20 units stay free between them. Their titles take
    // indices 1 to 4 after the heading at 0, and the confirm caption follows at 5.
    ScorePart(window, "DamageDealt", 230, popup, popup->m_UICountDamageDealt, popup->m_aniDamageDealt);
    ScorePart(window, "DestroyedEnemies", 100, popup, popup->m_UICountDestroyedEnemies, popup->m_aniDestroyedEnemies);
    ScorePart(window, "SurvivedTime", -30, popup, popup->m_UICountSurvivedTime, popup->m_aniSurvivedTime);
    ScorePart(window, "TotalScore", -160, popup, popup->m_UICountTotalScore, popup->m_aniTotalScore);
    eng::TextLabel* caption = nullptr;
    eng::Button* enter =
        Tap(window, "Confirm", {0, -340}, {360, 100}, popup, &UIGameChampionLeagueResult::OnClickBackToLobby, &caption);
    popup->m_textLocalize.emplace_back(caption);
    popup->m_objEnter = enter->sceneObject();
    // The button gets its own animation, apart from the score parts, so it can appear at a
    // different moment.
    auto* appear = enter->sceneObject()->AddComponent<eng::Animation>();
    appear->SetAutoPlay(false);
    appear->SetDefaultClip(Clip("Confirm_Open"));
    popup->m_aniEnter = appear;
}

}  // namespace

void RegisterModePopupTemplates(eng::Resources& store) {
    // path is the key a popup or line is loaded by, builder the name that links this path to its
    // function. A new entry needs a builder name not yet used in the store.
    const struct {
        const char* path;
        const char* builder;
        void (*build)(SceneObject&);
    } templates[] = {
        {"UI/Popup/UIGameTrialsMainStageCondition", "UIGameTrialsMainStageCondition", BuildTrialsCondition},
        {"UI/Popup/UIGameTrialsMainStageResult", "UIGameTrialsMainStageResult", BuildTrialsResult},
        {"UI/Prefab/UI_GameTrialsMainStageConditionItem", "UI_GameTrialsMainStageConditionItem",
         BuildTrialsConditionItem},
        {"UI/Popup/UIGameChampionLeagueCondition", "UIGameChampionLeagueCondition", BuildLeagueCondition},
        {"UI/Popup/UIGameChampionLeagueStartSkill", "UIGameChampionLeagueStartSkill", BuildLeagueStartSkill},
        {"UI/Popup/UIGameChampionLeagueResult", "UIGameChampionLeagueResult", BuildLeagueResult},
        {"UI/Prefab/UI_GameChampionLeagueConditionItem", "UI_GameChampionLeagueConditionItem",
         BuildLeagueConditionItem},
    };
    // The builder is registered before the template that refers to it by name. Only function
    // pointers are passed on; this loop builds no objects itself.
    for (const auto& t : templates) {
        store.RegisterBuilder(t.builder, t.build);
        store.AddTemplate(t.path, t.builder);
    }
}
