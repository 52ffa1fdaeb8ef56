#include "Script/Game/UI/StagePopupTemplates.h"

#include "Script/Common/PopupBuildKit.h"
#include "Script/Game/UI/UIGameBonusZone.h"
#include "Script/Game/UI/UIGameBonusZoneItem.h"
#include "Script/Game/UI/UIGameContinue.h"
#include "Script/Game/UI/UIGameResult.h"
#include "Script/Game/UI/UIGameZoneClear.h"
#include "framework/ui/AnimationEvent.h"
#include "platform/Engine.h"
#include "platform/UI.h"
#include "platform/UIRect.h"

namespace {

using eng::SceneObject;
using eng::Vector2;
using namespace popupbuild;

// A button whose tap calls the popup's method while the popup lives.
template <class P>
eng::Button* Tap(SceneObject& parent, const char* name, Vector2 at, P* popup, void (P::*method)(),
                 eng::TextLabel** caption = nullptr) {
    eng::Button* button = MakeButton(parent, name, at, caption);
    button->onClick().AddListener([self = eng::Ref<P>(popup), method] {
        if (P* p = self.Get()) (p->*method)();
    });
    return button;
}

eng::Animation* Player(SceneObject& o, std::initializer_list<std::shared_ptr<eng::AnimationClip>> clips) {
    auto* ani = o.AddComponent<eng::Animation>();
    ani->SetAutoPlay(false);
    for (const auto& clip : clips) ani->AddClip(clip);
    return ani;
}

void BuildBonusCard(SceneObject& grid, UIGameBonusZone* popup, const char* name) {
    SceneObject* o = UI(grid, name, {210, 420});
    auto* card = o->AddComponent<UIGameBonusZoneItem>();
    MakeImage(*o, "Back", {210, 420});
    card->m_arrObjSelected.emplace_back(UI(*o, "Selected", {220, 430}));
    card->m_arrObjSelected.back()->AddComponent<eng::Image>();
    card->m_objGold = UI(*o, "Gold", {120, 120}, {0, 100});
    card->m_objGold->AddComponent<eng::Image>();
    card->m_objHeart = UI(*o, "Heart", {120, 120}, {0, 100});
    card->m_objHeart->AddComponent<eng::Image>();
    card->m_objChip = UI(*o, "Chip", {120, 120}, {0, 100});
    card->m_imgChipIcon = card->m_objChip->AddComponent<eng::Image>();
    card->m_imgBonusItemIcon = card->m_imgChipIcon;
    card->m_textName = Label(*o, "Name", {0, 10});
    eng::UIRect::Of(card->m_textName->sceneObject())->SetSize({200, 50});
    card->m_textDescription = Label(*o, "Description", {0, -70});
    eng::UIRect::Of(card->m_textDescription->sceneObject())->SetSize({200, 100});
    card->m_arrTextItemCount.emplace_back(Label(*o, "Count", {0, 40}));
    eng::UIRect::Of(card->m_arrTextItemCount.back()->sceneObject())->SetSize({200, 40});
    card->m_ani = Player(*o, {eng::AnimationClip::Make("SkillSelect_Item_Open", 0.2f),
                              eng::AnimationClip::Make("SkillSelect_Item_Close", 0.2f)});
    o->AddComponent<eng::Button>()->onClick().AddListener([self = eng::Ref<UIGameBonusZoneItem>(card)] {
        if (UIGameBonusZoneItem* c = self.Get()) c->OnClickSelect();
    });
    popup->m_listUIGameBonusZoneItem.emplace_back(card);
}

void BuildBonusZone(SceneObject& root) {
    auto* popup = root.AddComponent<UIGameBonusZone>();
    SceneObject& canvas = Window(root, popup, "bonuszone");
    popup->m_textLocalize.emplace_back(Label(canvas, "Title", {0, 380}));
    SceneObject* grid = UI(canvas, "Grid", {720, 440}, {0, 60});
    popup->m_tranBonusGrid = grid->transform();
    for (const char* name : {"CardGold", "CardHP", "CardItem"}) BuildBonusCard(*grid, popup, name);
    eng::TextLabel* caption = nullptr;
    popup->m_objAds = Tap(canvas, "Ads", {-140, -300}, popup, &UIGameBonusZone::OnClickAds, &caption)->sceneObject();
    popup->m_textLocalize.emplace_back(caption);
    popup->m_objAdsOff = MakeButton(canvas, "AdsOff", {-140, -300}, &caption)->sceneObject();
    popup->m_textLocalize.emplace_back(caption);
    popup->m_objAdsIcon = UI(*popup->m_objAds, "Icon", {40, 40}, {-90, 0});
    popup->m_arrImgAdsIcon.emplace_back(popup->m_objAdsIcon->AddComponent<eng::Image>());
    popup->m_objAdsIconOff = UI(*popup->m_objAds, "IconOff", {40, 40}, {-90, 0});
    popup->m_objClaim =
        Tap(canvas, "Claim", {140, -300}, popup, &UIGameBonusZone::OnClickClaim, &caption)->sceneObject();
    popup->m_textLocalize.emplace_back(caption);
    popup->m_objClaimOff = MakeButton(canvas, "ClaimOff", {140, -300}, &caption)->sceneObject();
    popup->m_textLocalize.emplace_back(caption);
}

void BuildContinue(SceneObject& root) {
    auto* popup = root.AddComponent<UIGameContinue>();
    SceneObject& canvas = Window(root, popup, "continue");
    popup->m_textLocalize.emplace_back(Label(canvas, "Title", {0, 380}));
    popup->m_textLocalize.emplace_back(Label(canvas, "Description", {0, 300}));
    // The countdown: ten seconds, a number a second, its end event closing the popup.
    SceneObject* countdown = UI(canvas, "CountDown", {200, 200}, {0, 80});
    auto* digits = Label(*countdown, "Seconds");
    digits->SetText("10");
    auto clip = eng::AnimationClip::Make(UIGameContinue::kCountDownClip, 10.0f);
    clip->AddEvent(10.0f, "OnAnimationEvent", std::string("countdown_done"));
    popup->m_aniCountDown = Player(*countdown, {clip});
    popup->m_aniEvent = countdown->AddComponent<AnimationEvent>();
    eng::TextLabel* caption = nullptr;
    eng::Button* ads = Tap(canvas, "Ads", {-150, -200}, popup, &UIGameContinue::OnClickAd, &caption);
    popup->m_textLocalize.emplace_back(caption);
    popup->m_rectTranBtnAds = eng::UIRect::Of(ads->sceneObject());
    popup->m_imgAdsIcon = MakeImage(*ads->sceneObject(), "Icon", {40, 40}, {-90, 0});
    eng::Button* ruby = Tap(canvas, "Ruby", {150, -200}, popup, &UIGameContinue::OnClickContinue);
    popup->m_rectTranBtnRuby = eng::UIRect::Of(ruby->sceneObject());
    popup->m_objBtnRubyActive = UI(*ruby->sceneObject(), "Active", {240, 100});
    popup->m_arrTextPayRubyCount.emplace_back(Label(*popup->m_objBtnRubyActive, "Price"));
    popup->m_objBtnRubyInactive = UI(*ruby->sceneObject(), "Inactive", {240, 100});
    popup->m_objBtnRubyInactive->AddComponent<eng::Image>()->SetColor(eng::Color(0.3f, 0.3f, 0.3f, 1));
    popup->m_arrTextPayRubyCount.emplace_back(Label(*popup->m_objBtnRubyInactive, "Price"));
    Tap(canvas, "Exit", {0, -420}, popup, &UIGameContinue::OnClickExit)->sceneObject();
}

template <class P>
void BuildZoneClear(SceneObject& root) {
    auto* popup = root.AddComponent<P>();
    SceneObject& canvas = Window(root, popup, "zoneclear");
    // The skill part's clips on the same player: its open ends by showing the offer.
    popup->m_aniOpenClose->AddClip(Clip(UIGameZoneClear::kPopupOpenClip, "OnSkillSelectOpen"));
    popup->m_aniOpenClose->AddClip(Clip(UIGameZoneClear::kMainCloseClip, "OnCloseAnimationComplete"));
    popup->m_aniOpenClose->AddClip(Clip(UIGameZoneClear::kPopupCloseClip, "OnCloseAnimationComplete"));
    popup->m_textLocalize.emplace_back(Label(canvas, "Zone", {-80, 380}));
    eng::UIRect::Of(popup->m_textLocalize.back()->sceneObject())->SetSize({200, 60});
    popup->m_textLocalize.emplace_back(Label(canvas, "Clear", {80, 380}));
    eng::UIRect::Of(popup->m_textLocalize.back()->sceneObject())->SetSize({200, 60});
    popup->m_textLevel = Label(canvas, "Level", {0, 160});
    MakeImage(canvas, "GaugeBack", {520, 40}, {0, 80})->SetColor(eng::Color(0.2f, 0.2f, 0.2f, 1));
    eng::Image* gauge = MakeImage(canvas, "Gauge", {520, 40}, {0, 80});
    gauge->SetColor(eng::Color(0.3f, 0.8f, 1.0f, 1));
    popup->m_imgExpGauge = gauge;
    popup->m_textExp = Label(canvas, "Exp", {0, 20});
    popup->m_objShuffle = UI(canvas, "Shuffle", {720, 120}, {0, -420});
    popup->m_objShuffle->SetActive(false);
    for (const char* name : {"Free", "Shuffle1", "Shuffle2", "Shuffle3"})
        popup->m_textLocalize.emplace_back(Label(*popup->m_objShuffle, name));
}

void BuildResult(SceneObject& root) {
    auto* popup = root.AddComponent<UIGameResult>();
    SceneObject& canvas = Window(root, popup, "result");
    popup->m_objSuccess = UI(canvas, "Success", {600, 80}, {0, 440});
    popup->m_textLocalize.emplace_back(Label(*popup->m_objSuccess, "Title"));
    popup->m_arrTextStage.emplace_back(Label(canvas, "Stage", {0, 360}));
    popup->m_textLocalize.emplace_back(Label(canvas, "BestReached", {0, 290}));
    popup->m_textLocalize.emplace_back(Label(canvas, "BestReachedBelow", {0, 290}));
    popup->m_textLocalize.back()->sceneObject()->SetActive(false);
    popup->m_arrTextZone.emplace_back(Label(canvas, "Zone", {0, 230}));
    popup->m_textLocalize.emplace_back(Label(canvas, "RewardsEarned", {0, 150}));
    popup->m_objFaile = UI(canvas, "Failed", {600, 80}, {0, 440});
    popup->m_textLocalize.emplace_back(Label(*popup->m_objFaile, "Title"));
    popup->m_tranRewardGrid = UI(canvas, "Grid", {600, 260}, {0, 20})->transform();
    eng::TextLabel* gold = nullptr;
    eng::Button* ads = Tap(canvas, "DoubleGold", {0, -300}, popup, &UIGameResult::OnClickDoubleRewardAds, &gold);
    popup->m_textDoubleRewardAds = gold;
    popup->m_objDoubleRewardAds = ads->sceneObject();
    popup->m_arrAdsIcon.emplace_back(MakeImage(*ads->sceneObject(), "Icon", {40, 40}, {-90, 0}));
    eng::TextLabel* caption = nullptr;
    Tap(canvas, "Lobby", {0, -430}, popup, &UIGameResult::OnClickBackToLobby, &caption);
    popup->m_textLocalize.emplace_back(caption);
}

}  // namespace

void RegisterStagePopupTemplates(eng::Resources& store) {
    const struct {
        const char* path;
        const char* builder;
        void (*build)(SceneObject&);
    } templates[] = {
        {"UI/Popup/UIGameBonusZone", "UIGameBonusZone", BuildBonusZone},
        {"UI/Popup/UIGameContinue", "UIGameContinue", BuildContinue},
        {"UI/Popup/UIGameZoneClear", "UIGameZoneClear", BuildZoneClear<UIGameZoneClear>},
        {"UI/Popup/UIGameChampionLeagueZoneClear", "UIGameChampionLeagueZoneClear",
         BuildZoneClear<UIGameChampionLeagueZoneClear>},
        {"UI/Popup/UIGameResult", "UIGameResult", BuildResult},
    };
    for (const auto& t : templates) {
        store.RegisterBuilder(t.builder, t.build);
        store.AddTemplate(t.path, t.builder);
    }
}
