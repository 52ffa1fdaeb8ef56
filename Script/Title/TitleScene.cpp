/*
 * Builds the title scene's object tree in code. BuildTitleScene registers the builder functions as
 * templates if needed, creates an inactive root, instantiates the logo, bar and version text under
 * it, and stores the found components in a TitleManager before switching the root on. Each builder
 * dresses the root object it is given, which is why the components can be fetched straight from
 * the instance. Layout is given by anchors, as fractions of the parent, so the parts follow the
 * screen's size.
 */
#include "Script/Title/TitleScene.h"

#include "Script/Common/ScreenCanvasFit.h"
#include "Script/Common/TextSizes.h"
#include "Script/Title/TitleManager.h"
#include "platform/Animation.h"
#include "platform/Engine.h"
#include "platform/Template.h"
#include "platform/UI.h"
#include "platform/UIRect.h"

namespace title_scene {

namespace {

// A child stretched over its parent's rectangle, inset by the margins (pixels).
eng::SceneObject* Stretched(eng::SceneObject& parent, const char* name, eng::Vector2 anchorMin = {0, 0},
                            eng::Vector2 anchorMax = {1, 1}) {
    eng::SceneObject* o = eng::Engine::Get().CreateObject(name);
    o->transform()->SetParent(parent.transform(), false);
    eng::UIRect* rect = eng::UIRect::Of(o);
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    // With a size of zero the rectangle is exactly what the anchors span. Anchors from 0.1 to 0.9
    // in a parent 1000 wide give 100 to 900, 800 wide.
    rect->SetSize({0, 0});
    rect->SetAnchoredPosition({0, 0});
    return o;
}

// Returns the label so that a caller can override the defaults set here, as the title text does
// with its font size.
eng::TextLabel* Label(eng::SceneObject& parent, const char* name, eng::Vector2 anchorMin, eng::Vector2 anchorMax,
                      std::string text, eng::Color color = eng::Color(1, 1, 1)) {
    eng::SceneObject* o = Stretched(parent, name, anchorMin, anchorMax);
    auto* label = o->AddComponent<eng::TextLabel>();
    label->SetText(std::move(text));
    label->SetColor(color);
    label->SetFontSize(kLabelFontSize);
    return label;
}

// Returns null when the template cannot be loaded. Callers test for that and leave the manager's
// pointer null, which TitleManager checks before use.
eng::SceneObject* Instance(eng::Engine& engine, eng::SceneObject& parent, const char* path) {
    auto tpl = engine.resources().Load<eng::Template>(path);
    eng::SceneObject* o = tpl ? tpl->Instantiate(parent.transform()) : nullptr;
    // Placed by its anchors inside the parent.
    if (o) eng::UIRect::Of(o)->SetAnchoredPosition({0, 0});
    return o;
}

}  // namespace

void BuildLogo(eng::SceneObject& root) {
    eng::UIRect* rect = eng::UIRect::Of(&root);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSize({0, 0});
    root.AddComponent<eng::Image>()->SetColor(eng::Color(0.05f, 0.05f, 0.08f));
    Label(root, "LogoText", {0.1f, 0.45f}, {0.9f, 0.55f}, "TAMREL GAMES", eng::Color(0.9f, 0.9f, 0.95f));
    // The clip plays by itself; coShowCI does not start it, it only waits while isPlaying holds.
    // Without a clip here the logo would be taken down at once.
    auto* animation = root.AddComponent<eng::Animation>();
    animation->SetDefaultClip(eng::AnimationClip::Make(kLogoClipName, kLogoClipSeconds));
    animation->SetAutoPlay(true);
}

// A strip from 8% to 10% of the parent's height and 80% of its width. The Image must sit on the
// root itself, because BuildTitleScene asks the instance for it.
void BuildLoadingBar(eng::SceneObject& root) {
    eng::UIRect* rect = eng::UIRect::Of(&root);
    rect->SetAnchorMin({0.1f, 0.08f});
    rect->SetAnchorMax({0.9f, 0.1f});
    rect->SetSize({0, 0});
    auto* fill = root.AddComponent<eng::Image>();
    fill->SetColor(eng::Color(0.3f, 0.8f, 1.0f));
    // Starts empty; TitleManager::SetProgressStart raises the fill as steps are reported.
    fill->SetFillAmount(0);
}

// Leaves the text unset: TitleManager::Start writes the app version into it.
void BuildVersionText(eng::SceneObject& root) {
    eng::UIRect* rect = eng::UIRect::Of(&root);
    rect->SetAnchorMin({0.6f, 0.01f});
    rect->SetAnchorMax({0.98f, 0.04f});
    rect->SetSize({0, 0});
    auto* label = root.AddComponent<eng::TextLabel>();
    label->SetColor(eng::Color(0.8f, 0.8f, 0.8f));
    label->SetFontSize(kSmallLabelFontSize);
}

// The paths must match those BuildTitleScene passes to Instance, or that part is missing from the
// scene.
void RegisterTemplates(eng::Engine& engine) {
    engine.resources().AddTemplate("UI/Title/Logo", BuildLogo);
    engine.resources().AddTemplate("UI/Title/LoadingBar", BuildLoadingBar);
    engine.resources().AddTemplate("UI/Title/Version", BuildVersionText);
}

void BuildTitleScene(eng::Engine& engine) {
    // The logo stands for all three, as they are registered together. On a second build of the
    // scene the lookup succeeds and registration is skipped.
    if (!engine.resources().FindBuilder("UI/Title/Logo")) RegisterTemplates(engine);
    eng::SceneObject* root = engine.CreateObject("Title");
    // If the manager woke while being added, its pointers would still be null and Awake would skip
    // hiding the logo, art and bar.
    root->SetActive(false);  // wired before the manager wakes
    root->AddComponent<eng::Canvas>();
    root->AddComponent<ScreenCanvasFit>()->Fit();

    eng::SceneObject* art = Stretched(*root, "TitleArt");
    art->AddComponent<eng::Image>()->SetColor(eng::Color(0.08f, 0.1f, 0.25f));
    Label(*art, "TitleText", {0.05f, 0.6f}, {0.95f, 0.72f}, engine.device().productName, eng::Color(1, 0.85f, 0.3f))
        ->SetFontSize(kHeadingFontSize);

    auto* manager = root->AddComponent<TitleManager>();
    manager->m_objTitle = art;
    manager->m_objCI = Instance(engine, *root, "UI/Title/Logo");
    // If the logo has no instance, m_aniCI stays null too and coShowCI does not wait for a clip.
    if (manager->m_objCI) manager->m_aniCI = manager->m_objCI->GetComponent<eng::Animation>();
    if (eng::SceneObject* bar = Instance(engine, *root, "UI/Title/LoadingBar"))
        manager->m_imgLoadingBar = bar->GetComponent<eng::Image>();
    if (eng::SceneObject* version = Instance(engine, *root, "UI/Title/Version"))
        manager->m_textVersion = version->GetComponent<eng::TextLabel>();
    // Placed just above the bar: the bar ends at 0.10 of the height and this label starts at 0.11.
    manager->m_textLoadingState = Label(*root, "LoadingState", {0.1f, 0.11f}, {0.9f, 0.14f}, "");
    // Must stay last, after every pointer of the manager has been set.
    root->SetActive(true);
}

}  // namespace title_scene
