/*
 * Builds the skill popups of a run and the skill card as trees of UI objects and registers their
 * builders by path. A popup builder adds its component to the root, has Window create the camera,
 * canvas and open and close animation, then fills the canvas and stores the parts in the
 * component. BuildSkillCard serves three uses: a registered prefab, the template a skill offer
 * holds, and the single card built straight into the double level-up popup. BuildSkillOfferPart
 * fills in the card and shuffle fields of a skill offer and can be called from other popup
 * builders.
 */
#include "Script/Game/UI/SkillPopupTemplates.h"

#include <memory>

#include "Script/Game/UI/UIGameBonusSkillSelect.h"
#include "Script/Game/UI/UIGameSkillSelectItem.h"
#include "Script/Game/UI/UIGameStageSkillDoubleLevelUp.h"
#include "platform/Animation.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/UI.h"
#include "platform/UIRect.h"

namespace {

using eng::Color;
using eng::SceneObject;
using eng::Vector2;

// The canvas, the dimmed back and the blocker all take this size, and the camera's view height is
// derived from it.
constexpr Vector2 kScreen{720, 1280};
const Color kText(0.95f, 0.95f, 0.95f, 1);
const Color kPanel(0.10f, 0.12f, 0.18f, 0.92f);

// The base of every part here: a child of parent with its size and position set. Panel and Label
// only add a component to it.
SceneObject* UI(SceneObject& parent, const char* name, Vector2 size, Vector2 at = {}) {
    SceneObject* o = parent.engine().CreateObject(name, parent.transform());
    eng::UIRect* rect = eng::UIRect::Of(o);
    rect->SetSize(size);
    rect->SetAnchoredPosition(at);
    return o;
}

eng::Image* Panel(SceneObject& parent, const char* name, Vector2 size, Vector2 at, Color color) {
    eng::Image* image = UI(parent, name, size, at)->AddComponent<eng::Image>();
    image->SetColor(color);
    return image;
}

eng::TextLabel* Label(SceneObject& parent, const char* name, Vector2 size, Vector2 at, int fontSize) {
    auto* label = UI(parent, name, size, at)->AddComponent<eng::TextLabel>();
    label->SetFontSize(fontSize);
    label->SetColor(kText);
    return label;
}

// The event sits at 0.2 s, the length of the clip, so it fires at the end. Change the two numbers
// together, or the event would come early or lie beyond the clip.
std::shared_ptr<eng::AnimationClip> Clip(const std::string& name, const char* endEvent = nullptr) {
    auto clip = eng::AnimationClip::Make(name, 0.2f);
    if (endEvent) clip->AddEvent(0.2f, endEvent);
    return clip;
}

// Camera, canvas, dimmed back and blocker, and the open and close clips.
SceneObject& Window(SceneObject& root, UIPopup* popup, const std::string& clipPrefix) {
    // The popup component must be on hand before this call, as its camera, canvas, back, blocker
    // and animation fields are all set here.
    eng::Engine& e = root.engine();
    auto* camera = e.CreateObject("Camera", root.transform())->AddComponent<eng::Camera>();
    // The orthographic size is half the view height: 1280 * 0.5 = 640, so the camera shows exactly
    // the canvas height.
    camera->SetOrthographicSize(kScreen.y * 0.5f);
    popup->m_camera = camera;
    SceneObject* canvas = UI(root, "Canvas", kScreen);
    popup->m_canvas = canvas->AddComponent<eng::Canvas>();
    popup->m_canvas->SetWorldCamera(camera);
    popup->m_imgBackScreen = Panel(*canvas, "Back", kScreen, {}, Color(0, 0, 0, 0.55f));
    SceneObject* block = UI(*canvas, "Block", kScreen);
    // Fully transparent, so the blocker covers the screen without darkening it further.
    block->AddComponent<eng::Image>()->SetColor(Color(0, 0, 0, 0));
    popup->m_objScreenBlock = block;
    auto* player = root.AddComponent<eng::Animation>();
    player->SetAutoPlay(false);
    // The event names are plain strings that the compiler can't check against the methods they
    // stand for.
    player->AddClip(Clip(clipPrefix + "_open", "OnOpenAnimationComplete"));
    player->AddClip(Clip(clipPrefix + "_close", "OnCloseAnimationComplete"));
    popup->m_aniOpenClose = player;
    popup->m_UIPopupAniEvent = root.AddComponent<UIPopupAnimationEvent>();
    // These must equal the names given to the clips above: the prefix "skillselect" yields
    // "skillselect_open" and "skillselect_close" in both places.
    popup->m_strOpenAniName = clipPrefix + "_open";
    popup->m_strCloseAniName = clipPrefix + "_close";
    return *canvas;
}

template <class P, class Method>
SceneObject* Button(SceneObject& parent, const char* name, Vector2 at, P* popup, Method click, eng::TextLabel** caption,
                    Color color = Color(0.20f, 0.45f, 0.85f, 1)) {
    // The method has its own template parameter, so a handler of a base class works without a
    // cast. caption is written unconditionally and must not be null.
    SceneObject* o = UI(parent, name, {360, 96}, at);
    o->AddComponent<eng::Image>()->SetColor(color);
    eng::Ref<P> self(popup);
    o->AddComponent<eng::Button>()->onClick().AddListener([self, click] {
        if (P* p = self.Get()) (p->*click)();
    });
    *caption = Label(*o, "Text", {300, 80}, {}, 30);
    return o;
}

void BuildSkillCard(SceneObject& root) {
    // Sets the size but not the position of root, so a caller that has placed the card keeps its
    // place.
    eng::UIRect::Of(&root)->SetSize({220, 400});
    auto* card = root.AddComponent<UIGameSkillSelectItem>();
    root.AddComponent<eng::Image>()->SetColor(Color(0.18f, 0.22f, 0.32f, 1));
    eng::Ref<UIGameSkillSelectItem> self(card);
    root.AddComponent<eng::Button>()->onClick().AddListener([self] {
        if (UIGameSkillSelectItem* c = self.Get()) c->OnClickSelect();
    });
    auto* ani = root.AddComponent<eng::Animation>();
    ani->SetAutoPlay(false);
    // Neither clip has an end event, and with auto play off the card stays still until code plays
    // one.
    ani->SetDefaultClip(Clip("SkillSelect_Item_Open"));
    ani->AddClip(Clip(UIGameSkillSelectItem::kCloseClip));
    card->m_ani = ani;
    card->m_textSkillName = Label(root, "Name", {210, 70}, {0, 150}, 26);
    card->m_imgSkillIcon = Panel(root, "Icon", {120, 120}, {0, 50}, Color(1, 1, 1, 1));
    SceneObject* level = UI(root, "Level", {160, 44}, {0, -40});
    level->AddComponent<eng::Image>()->SetColor(Color(0.05f, 0.05f, 0.08f, 0.8f));
    card->m_objSkillLevel = level;
    card->m_textSkillLevel = Label(*level, "Text", {160, 44}, {}, 24);
    card->m_textSkillDescription = Label(root, "Description", {200, 130}, {0, -130}, 20);
    // The badge spans y 164 to 200 and so ends flush with the top edge of the 400-high card. The
    // builder leaves badge, recommend mark and selection overlay active.
    SceneObject* fresh = UI(root, "New", {90, 36}, {-60, 182});
    fresh->AddComponent<eng::Image>()->SetColor(Color(0.85f, 0.25f, 0.25f, 1));
    Label(*fresh, "Text", {90, 36}, {}, 20)->SetText("NEW");
    card->m_objNew = fresh;
    SceneObject* recommend = UI(root, "Recommend", {200, 30}, {0, -186});
    recommend->AddComponent<eng::Image>()->SetColor(Color(0.95f, 0.75f, 0.15f, 1));
    card->m_arrObjRecommend.emplace_back(recommend);
    // Created last and as large as the card, so it tints everything below it; alpha 0.25 keeps the
    // texts readable.
    SceneObject* selected = UI(root, "Selected", {220, 400});
    selected->AddComponent<eng::Image>()->SetColor(Color(0.3f, 0.9f, 0.4f, 0.25f));
    card->m_arrObjSkillSelect.emplace_back(selected);
}

void BuildBonusSkillSelect(SceneObject& root) {
    auto* popup = root.AddComponent<UIGameBonusSkillSelect>();
    SceneObject& canvas = Window(root, popup, "skillselect");
    Panel(canvas, "Frame", {700, 760}, {0, 40}, kPanel);
    // The two titles and the subtitle take indices 0 to 2 of m_textLocalize; the five captions of
    // the offer part follow as 3 to 7.
    popup->m_textLocalize.emplace_back(Label(canvas, "TitleBonus", {280, 70}, {-110, 360}, 44));
    popup->m_textLocalize.emplace_back(Label(canvas, "TitleSkill", {280, 70}, {110, 360}, 44));
    popup->m_textLocalize.emplace_back(Label(canvas, "Subtitle", {600, 44}, {0, 305}, 26));
    // The popup is passed as its UIGameSkillSelect base together with its own label list. The card
    // area spans y -170 to 250 and the shuffle area -320 to -200, so they don't overlap.
    BuildSkillOfferPart(*UI(canvas, "Cards", {700, 420}, {0, 40}), *UI(canvas, "Shuffle", {700, 120}, {0, -260}),
                        *popup, popup->m_textLocalize);
}

// Builds the card directly instead of through a template, as this popup shows one fixed card.
SceneObject* BuildCardAt(SceneObject& parent) {
    SceneObject* card = UI(parent, "Card", {220, 400}, {0, 60});
    BuildSkillCard(*card);
    return card;
}

void BuildDoubleLevelUp(SceneObject& root) {
    auto* popup = root.AddComponent<UIGameStageSkillDoubleLevelUp>();
    SceneObject& canvas = Window(root, popup, "doublelevelup");
    Panel(canvas, "Frame", {620, 900}, {0, -20}, kPanel);
    popup->m_textLocalize.emplace_back(Label(canvas, "Title", {580, 70}, {0, 350}, 36));
    SceneObject* card = BuildCardAt(canvas);
    // Finds the component that BuildSkillCard has just added to this object.
    popup->m_UIGameSkillSelectItem = card->GetComponent<UIGameSkillSelectItem>();
    eng::TextLabel* caption = nullptr;
    // caption is reused for both buttons, so it must be appended to m_textLocalize before the next
    // Button call overwrites it. The indices are 0 title, 1 double upgrade, 2 continue.
    SceneObject* twice = Button(canvas, "DoubleUpgrade", {0, -240}, popup,
                                &UIGameStageSkillDoubleLevelUp::OnClickDoubleLevelUp, &caption);
    popup->m_textLocalize.emplace_back(caption);
    // Shifts the text right to favour the ad icon, which spans x -165 to -115 on a button whose
    // left edge is at -180.
    eng::UIRect::Of(caption->sceneObject())->SetAnchoredPosition({30, 0});
    popup->m_imgAdsIcon = Panel(*twice, "AdIcon", {50, 50}, {-140, 0}, Color(1, 1, 1, 1));
    Button(canvas, "Continue", {0, -360}, popup, &UIGameStageSkillDoubleLevelUp::OnClickContinue, &caption,
           Color(0.30f, 0.32f, 0.38f, 1));
    popup->m_textLocalize.emplace_back(caption);
}

}  // namespace

void BuildSkillOfferPart(SceneObject& cards, SceneObject& shuffle, UIGameSkillSelect& offer,
                         std::vector<eng::Ref<eng::TextLabel>>& captions) {
    // The fields set below belong to the base class, so any popup derived from it can be filled in
    // this way.
    UIGameSkillSelect* popup = &offer;
    popup->m_tranSkillSelectItemParent = &cards;
    // The offer holds the card template itself and doesn't need the registered prefab path.
    popup->m_objSkillSelectItem = std::make_shared<eng::Template>("UIGameSkillSelectItem", BuildSkillCard);
    popup->m_objShuffle = &shuffle;
    eng::TextLabel* caption = nullptr;
    // The free, ad, ruby and disabled variants all lie at the centre of the shuffle area. They
    // cover one another unless just one is active, and nothing is hidden here.
    popup->m_objShuffleFree =
        Button(shuffle, "ShuffleFree", {0, 0}, popup, &UIGameSkillSelect::OnClickShuffleFree, &caption);
    // captions is appended to and never cleared, so the caller's earlier labels keep their
    // indices. The free button adds two labels, its own caption and the separate shuffle text.
    captions.emplace_back(caption);
    eng::UIRect::Of(caption->sceneObject())->SetAnchoredPosition({-70, 0});
    captions.emplace_back(Label(*popup->m_objShuffleFree.Get(), "Shuffle", {180, 80}, {50, 0}, 30));
    SceneObject* ads = Button(shuffle, "ShuffleAds", {0, 0}, popup, &UIGameSkillSelect::OnClickShuffleAds, &caption);
    popup->m_objShuffleAds = ads;
    captions.emplace_back(caption);
    eng::UIRect::Of(caption->sceneObject())->SetAnchoredPosition({30, 0});
    popup->m_arrAdsIcon.emplace_back(Panel(*ads, "AdIcon", {50, 50}, {-140, 0}, Color(1, 1, 1, 1)));
    SceneObject* ruby = Button(shuffle, "ShuffleRuby", {0, 0}, popup, &UIGameSkillSelect::OnClickShuffleRuby, &caption,
                               Color(0.55f, 0.20f, 0.70f, 1));
    popup->m_objShuffleRuby = ruby;
    captions.emplace_back(caption);
    // The caption spans x -160 to 60, the ruby icon 70 to 100 and the price 100 to 170, all within
    // the button's -180 to 180.
    eng::UIRect::Of(caption->sceneObject())->SetAnchoredPosition({-50, 0});
    eng::UIRect::Of(caption->sceneObject())->SetSize({220, 80});
    Panel(*ruby, "RubyIcon", {30, 30}, {85, 0}, Color(0.95f, 0.35f, 0.55f, 1));
    popup->m_arrTextRubyCount.emplace_back(Label(*ruby, "Price", {70, 60}, {135, 0}, 28));
    // Repeats the ruby button's layout in grey but has no button component, so it has no click
    // handler. Its price becomes entry 1 of m_arrTextRubyCount, after the live button's entry 0.
    SceneObject* disabled = UI(shuffle, "ShuffleRubyDisable", {360, 96});
    disabled->AddComponent<eng::Image>()->SetColor(Color(0.35f, 0.35f, 0.38f, 1));
    captions.emplace_back(Label(*disabled, "Text", {220, 80}, {-50, 0}, 30));
    Panel(*disabled, "RubyIcon", {30, 30}, {85, 0}, Color(0.6f, 0.5f, 0.55f, 1));
    popup->m_arrTextRubyCount.emplace_back(Label(*disabled, "Price", {70, 60}, {135, 0}, 28));
    popup->m_objShuffleRubyDisable = disabled;
}

void RegisterSkillPopupTemplates(eng::Resources& store) {
    // Each row links a load path to a function through the builder name. The card is listed so it
    // can also be loaded on its own.
    const struct {
        const char* path;
        const char* builder;
        void (*build)(SceneObject&);
    } templates[] = {
        {"UI/Popup/UIGameBonusSkillSelect", "UIGameBonusSkillSelect", BuildBonusSkillSelect},
        {"UI/Popup/UIGameStageSkillDoubleLevelUp", "UIGameStageSkillDoubleLevelUp", BuildDoubleLevelUp},
        {"UI/Prefab/UIGameSkillSelectItem", "UIGameSkillSelectItem", BuildSkillCard},
    };
    for (const auto& t : templates) {
        store.RegisterBuilder(t.builder, t.build);
        store.AddTemplate(t.path, t.builder);
    }
}
