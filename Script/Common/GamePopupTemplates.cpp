#include "Script/Common/GamePopupTemplates.h"

#include "Script/Common/UIMessageBoxGame.h"
#include "Script/Common/UIRewardPopups.h"
#include "Script/Common/UIWidgets.h"
#include "Script/Lobby/UINotEnoughPopups.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/UI.h"
#include "platform/UIRect.h"

namespace {

using eng::SceneObject;
using eng::Vector2;

// The design resolution the windows are laid out in.
constexpr Vector2 kScreen{720, 1280};

SceneObject* UI(SceneObject& parent, const char* name, Vector2 size, Vector2 at = {}) {
    SceneObject* o = parent.engine().CreateObject(name, parent.transform());
    eng::UIRect* rect = eng::UIRect::Of(o);
    rect->SetSize(size);
    rect->SetAnchoredPosition(at);
    return o;
}

eng::TextLabel* Label(SceneObject& parent, const char* name, Vector2 at = {}) {
    return UI(parent, name, {600, 60}, at)->AddComponent<eng::TextLabel>();
}

eng::Button* MakeButton(SceneObject& parent, const char* name, Vector2 at, eng::TextLabel** caption = nullptr) {
    SceneObject* o = UI(parent, name, {240, 100}, at);
    o->AddComponent<eng::Image>();
    auto* button = o->AddComponent<eng::Button>();
    if (caption) *caption = Label(*o, "Text");
    return button;
}

std::shared_ptr<eng::AnimationClip> Clip(const std::string& name, const char* endEvent) {
    auto clip = eng::AnimationClip::Make(name, 0.2f);
    clip->AddEvent(0.2f, endEvent);
    return clip;
}

// The parts every popup has; returns the canvas the widgets go on.
SceneObject& Window(SceneObject& root, UIPopup* popup, const std::string& clipPrefix) {
    eng::Engine& e = root.engine();
    auto* camera = e.CreateObject("Camera", root.transform())->AddComponent<eng::Camera>();
    camera->SetOrthographicSize(kScreen.y * 0.5f);
    popup->m_camera = camera;
    SceneObject* canvas = UI(root, "Canvas", kScreen);
    popup->m_canvas = canvas->AddComponent<eng::Canvas>();
    popup->m_canvas->SetWorldCamera(camera);
    popup->m_imgBackScreen = UI(*canvas, "Back", kScreen)->AddComponent<eng::Image>();
    SceneObject* block = UI(*canvas, "Block", kScreen);
    block->AddComponent<eng::Image>();
    popup->m_objScreenBlock = block;
    if (!clipPrefix.empty()) {
        auto* player = root.AddComponent<eng::Animation>();
        player->SetAutoPlay(false);
        player->AddClip(Clip(clipPrefix + "_open", "OnOpenAnimationComplete"));
        player->AddClip(Clip(clipPrefix + "_close", "OnCloseAnimationComplete"));
        popup->m_aniOpenClose = player;
        popup->m_UIPopupAniEvent = root.AddComponent<UIPopupAnimationEvent>();
        popup->m_strOpenAniName = clipPrefix + "_open";
        popup->m_strCloseAniName = clipPrefix + "_close";
    }
    return *canvas;
}

void BuildMessageBox(SceneObject& root) {
    auto* box = root.AddComponent<UIMessageBoxGame>();
    SceneObject& canvas = Window(root, box, "messagebox");
    SceneObject* frame = UI(canvas, "Frame", {640, 480});
    // One window per box type: normal, error.
    for (const char* name : {"WindowNormal", "WindowError"}) {
        SceneObject* window = UI(*frame, name, {640, 480});
        window->AddComponent<eng::Image>();
        box->m_arrMessageWindow.emplace_back(window);
    }
    box->m_textTitle = Label(*frame, "Title", {0, 190});
    box->m_textMessage = Label(*frame, "Message", {0, 40});
    SceneObject* exit = UI(*frame, "Exit", {80, 80}, {280, 200});
    exit->AddComponent<eng::Image>();
    eng::Ref<UIMessageBoxGame> self(box);
    exit->AddComponent<eng::Button>()->onClick().AddListener([self] {
        if (UIMessageBoxGame* b = self.Get()) b->Close();
    });
    box->m_objExit = exit;
    // One button set per button type: OK alone; Yes and No.
    SceneObject* okSet = UI(*frame, "ButtonsOK", {640, 120}, {0, -170});
    SceneObject* yesNoSet = UI(*frame, "ButtonsYesNo", {640, 120}, {0, -170});
    box->m_arrButtons = {eng::Ref<SceneObject>(okSet), eng::Ref<SceneObject>(yesNoSet)};
    eng::TextLabel* caption = nullptr;
    auto onOK = [self] {
        if (UIMessageBoxGame* b = self.Get()) b->OnClickOK();
    };
    auto onCancel = [self] {
        if (UIMessageBoxGame* b = self.Get()) b->OnClickCancel();
    };
    MakeButton(*okSet, "OK", {0, 0}, &caption)->onClick().AddListener(onOK);
    box->m_arrTextOK.emplace_back(caption);
    MakeButton(*yesNoSet, "Yes", {-150, 0}, &caption)->onClick().AddListener(onOK);
    box->m_arrTextOK.emplace_back(caption);
    MakeButton(*yesNoSet, "No", {150, 0}, &caption)->onClick().AddListener(onCancel);
    box->m_arrTextCancel.emplace_back(caption);
}

void BuildLoading(SceneObject& root) {
    auto* loading = root.AddComponent<UILoading>();
    SceneObject& canvas = Window(root, loading, "");
    loading->m_canvasGroup = canvas.AddComponent<eng::CanvasGroup>();
    UI(canvas, "Spinner", {120, 120})->AddComponent<eng::Image>();
    // Transparent, yet it still takes every tap while the loading window is up.
    loading->m_imgBackScreen->SetColor(eng::Color(0, 0, 0, 0));
}

void BuildToast(SceneObject& root) {
    auto* toast = root.AddComponent<UIToastMessage>();
    SceneObject& canvas = Window(root, toast, "");
    // The back image would swallow taps; a toast lets them through.
    toast->m_imgBackScreen->SetRaycastTarget(false);
    const struct {
        const char* name;
        float y;
    } places[] = {{"Top", 500}, {"Center", 0}, {"Bottom", -500}};
    for (const auto& place : places) {
        SceneObject* msg = UI(canvas, place.name, {600, 90}, {0, place.y});
        auto* ani = msg->AddComponent<eng::Animation>();
        ani->SetAutoPlay(false);
        ani->SetDefaultClip(eng::AnimationClip::Make("toast_show", 0.3f));
        toast->m_arrObjMsg.emplace_back(msg);
        toast->m_arrAni.emplace_back(ani);
        toast->m_arrTextMsg.emplace_back(Label(*msg, "Text"));
    }
}

void BuildNotEnoughItem(SceneObject& root) {
    auto* popup = root.AddComponent<UINotEnoughItem>();
    SceneObject& canvas = Window(root, popup, "notenough");
    popup->m_textItemName = Label(canvas, "ItemName", {0, 80});
    popup->m_textCount = Label(canvas, "Count", {0, 0});
    eng::Ref<UINotEnoughItem> self(popup);
    MakeButton(canvas, "Close", {0, -160})->onClick().AddListener([self] {
        if (UINotEnoughItem* p = self.Get()) p->Close();
    });
}

void BuildNotEnoughEnergy(SceneObject& root) {
    auto* popup = root.AddComponent<UINotEnoughEnergy>();
    SceneObject& canvas = Window(root, popup, "notenough");
    popup->m_textCount = Label(canvas, "Count", {0, 0});
    eng::Ref<UINotEnoughEnergy> self(popup);
    MakeButton(canvas, "Close", {0, -160})->onClick().AddListener([self] {
        if (UINotEnoughEnergy* p = self.Get()) p->Close();
    });
}

template <class T>
void BuildRewardPopup(SceneObject& root) {
    auto* popup = root.AddComponent<T>();
    SceneObject& canvas = Window(root, popup, "reward");
    popup->m_textCount = Label(canvas, "Count", {0, 200});
    eng::Ref<T> self(popup);
    MakeButton(canvas, "Close", {0, -400})->onClick().AddListener([self] {
        if (T* p = self.Get()) p->Close();
    });
}

void BuildScreenBlock(SceneObject& root) {
    eng::UIRect::Of(&root)->SetSize(kScreen);
    root.AddComponent<eng::Canvas>();
    UI(root, "Block", kScreen)->AddComponent<eng::Image>()->SetColor(eng::Color(0, 0, 0, 0));
    root.AddComponent<UIScreenBlock>();
}

}  // namespace

void RegisterGamePopupTemplates(eng::Resources& store) {
    const struct {
        const char* path;
        const char* builder;
        void (*build)(SceneObject&);
    } templates[] = {
        {"UI/Popup/UIMessageBoxGame", "UIMessageBoxGame", BuildMessageBox},
        {"UI/Popup/UILoading", "UILoading", BuildLoading},
        {"UI/Popup/UIToastMessage", "UIToastMessage", BuildToast},
        {"UI/Popup/UIRewardItem", "UIRewardItem", BuildRewardPopup<UIRewardItem>},
        {"UI/Popup/UIRefundItem", "UIRefundItem", BuildRewardPopup<UIRefundItem>},
        {"UI/Popup/UINotEnoughItem", "UINotEnoughItem", BuildNotEnoughItem},
        {"UI/Popup/UINotEnoughEnergy", "UINotEnoughEnergy", BuildNotEnoughEnergy},
        {"UI/Prefab/UIScreenBlock", "UIScreenBlock", BuildScreenBlock},
    };
    for (const auto& t : templates) {
        store.RegisterBuilder(t.builder, t.build);
        store.AddTemplate(t.path, t.builder);
    }
}
