#include "Script/Game/UI/ModePopupTemplates.h"

#include "Script/Common/PopupWindow.h"
#include "Script/Game/UI/UIGameTrialsMainStageCondition.h"
#include "Script/Game/UI/UIGameTrialsMainStageConditionItem.h"
#include "Script/Game/UI/UIGameTrialsMainStageResult.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/UI.h"
#include "platform/UIRect.h"

namespace {

using eng::SceneObject;
using eng::Vector2;

const eng::Color kWindow(0.1f, 0.12f, 0.2f, 0.96f);
const eng::Color kLine(0.16f, 0.2f, 0.32f);
const eng::Color kIcon(0.85f, 0.35f, 0.35f);
const eng::Color kButton(0.2f, 0.42f, 0.78f);

eng::Image* MakeImage(SceneObject& parent, const char* name, Vector2 size, Vector2 at, eng::Color color) {
    auto* image = PopupPart(parent, name, size, at)->AddComponent<eng::Image>();
    image->SetColor(color);
    return image;
}

eng::TextLabel* Text(SceneObject& parent, const char* name, Vector2 at, Vector2 size, int fontSize = kLabelFontSize) {
    eng::TextLabel* label = PopupLabel(parent, name, at);
    eng::UIRect::Of(label->sceneObject())->SetSize(size);
    label->SetFontSize(fontSize);
    return label;
}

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
    eng::TextLabel* text = nullptr;
    eng::Button* button = PopupButton(parent, name, at, &text);
    eng::UIRect::Of(button->sceneObject())->SetSize(size);
    button->sceneObject()->GetComponent<eng::Image>()->SetColor(kButton);
    if (caption)
        *caption = text;
    else
        text->sceneObject()->SetActive(false);
    button->onClick().AddListener([self = eng::Ref<P>(popup), method] {
        if (P* p = self.Get()) (p->*method)();
    });
    return button;
}

// A tap anywhere on the window: an invisible button over the whole window.
template <class P>
void TapAnywhere(SceneObject& window, Vector2 size, P* popup, void (P::*method)()) {
    eng::Button* tap = Tap(window, "TapToContinue", {}, size, popup, method);
    tap->sceneObject()->GetComponent<eng::Image>()->SetColor(eng::Color(0, 0, 0, 0));
}

// ---- trials ----

void BuildTrialsConditionItem(SceneObject& root) {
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
    popup->m_textLocalize.emplace_back(Text(window, "Title", {0, 310}, {600, 80}, kHeadingFontSize));
    popup->m_tranPenalty = PopupPart(window, "Penalty", {600, 500}, {0, 200})->transform();
    popup->m_textLocalize.emplace_back(Text(window, "TapToContinueText", {0, -320}, {600, 50}, kSmallLabelFontSize));
    TapAnywhere(window, {660, 760}, popup, &UIGameTrialsMainStageCondition::OnClickTapToContinue);
}

void BuildTrialsResult(SceneObject& root) {
    auto* popup = root.AddComponent<UIGameTrialsMainStageResult>();
    SceneObject& window = Window(root, popup, "trialsresult", {660, 640});
    popup->m_objSuccess = PopupPart(window, "Success", {600, 80}, {0, 230});
    popup->m_textLocalize.emplace_back(Text(*popup->m_objSuccess, "Title", {}, {600, 80}, kHeadingFontSize));
    popup->m_objFail = PopupPart(window, "Failed", {600, 80}, {0, 230});
    popup->m_textLocalize.emplace_back(Text(*popup->m_objFail, "Title", {}, {600, 80}, kHeadingFontSize));
    popup->m_textLocalize.emplace_back(Text(window, "BestReached", {0, 110}, {600, 60}));
    // The second copy of the reached label stands in the layout's other state.
    popup->m_textLocalize.emplace_back(Text(window, "BestReachedAlt", {0, 110}, {600, 60}));
    popup->m_textLocalize.back()->sceneObject()->SetActive(false);
    popup->m_arrTextZone.emplace_back(Text(window, "Zone", {0, 30}, {600, 60}));
    eng::TextLabel* caption = nullptr;
    Tap(window, "Lobby", {0, -200}, {420, 100}, popup, &UIGameTrialsMainStageResult::OnClickBackToLobby, &caption);
    popup->m_textLocalize.emplace_back(caption);
}

}  // namespace

void RegisterModePopupTemplates(eng::Resources& store) {
    const struct {
        const char* path;
        const char* builder;
        void (*build)(SceneObject&);
    } templates[] = {
        {"UI/Popup/UIGameTrialsMainStageCondition", "UIGameTrialsMainStageCondition", BuildTrialsCondition},
        {"UI/Popup/UIGameTrialsMainStageResult", "UIGameTrialsMainStageResult", BuildTrialsResult},
        {"UI/Prefab/UI_GameTrialsMainStageConditionItem", "UI_GameTrialsMainStageConditionItem",
         BuildTrialsConditionItem},
    };
    for (const auto& t : templates) {
        store.RegisterBuilder(t.builder, t.build);
        store.AddTemplate(t.path, t.builder);
    }
}
