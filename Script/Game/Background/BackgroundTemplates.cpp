/*
 * Registers the images and templates of the stage backgrounds and their props in the resource
 * store. A template is a function that assembles its content under a given root: a background gets
 * a StageBG, two scroll layers and one generator per row of kProps, while a prop gets a renderer
 * and a BGRandomProp. The rows of kProps serve both sides, naming the template a generator asks
 * for and the one registered here, so a new row adds a prop kind to all the backgrounds.
 */
#include "Script/Game/Background/BackgroundTemplates.h"

#include <initializer_list>
#include <string>

#include "Script/Game/Background/BGLooping.h"
#include "Script/Game/Background/BGRandomProp.h"
#include "Script/Game/Background/StageBG.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/UI.h"

namespace {

// Backgrounds draw below everything else of the battle.
constexpr int kFarOrder = -300;
constexpr int kNearOrder = -290;
// The highest of the three orders, so props pass in front of both scroll layers.
constexpr int kPropOrder = -280;

// Width and height are in pixels at 100 to a world unit, so a 240 x 120 image measures 2.4 x 1.2.
// Speeds are in units per second, waits in seconds.
struct PropKind {
    const char* name;
    int width;
    int height;
    int maxCount;
    float minSpeed, maxSpeed;
    float minWait, maxWait;
};
// Speed, wait and maximum work together: at a camera size of 5 a cloud falls 11.2 units, which
// takes 7 to 11.2 seconds, while a new one is due every 1.5 to 3 seconds, so its maximum of 4 can
// be reached and then holds back further starts.
constexpr PropKind kProps[] = {
    {"BG_Cloud", 240, 120, 4, 1.0f, 1.6f, 1.5f, 3.0f},
    {"BG_Debris", 96, 64, 6, 2.0f, 3.0f, 0.8f, 2.0f},
    {"BG_Rock", 140, 140, 3, 1.4f, 2.2f, 2.5f, 5.0f},
};

std::string TexturePath(const std::string& name) { return "Stage/Texture/" + name; }

// Texture and sprite share one path, and the sprite covers the whole texture, so BGRandomProp
// measures the same height from either. The pivot is a fraction of the size: 0.5, 0.5 is the
// centre.
void DeclareImage(eng::Resources& store, const std::string& name, int width, int height, eng::Vector2 pivot) {
    store.AddTexture(TexturePath(name), width, height);
    eng::Resources::SpriteInfo sprite;
    sprite.texture = TexturePath(name);
    sprite.rect = eng::Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
    sprite.pivot = pivot;
    store.AddSprite(TexturePath(name), sprite);
}

eng::SpriteRenderer* AddImage(eng::SceneObject& parent, const std::string& objectName, const std::string& image,
                              eng::Vector3 position, int order) {
    eng::SceneObject* object = parent.engine().CreateObject(objectName, parent.transform());
    object->transform()->SetLocalPosition(position);
    auto* renderer = object->AddComponent<eng::SpriteRenderer>();
    // The sprite is looked up by path while the template is being built, so DeclareImage must have
    // run for this name before.
    renderer->SetSprite(parent.engine().resources().Load<eng::Sprite>(TexturePath(image)));
    renderer->SetSortOrder(order);
    return renderer;
}

// A scroll layer: the images at the given x, each with its copy one image height above.
BGLooping* AddLayer(eng::SceneObject& root, const char* layerName, const std::string& image, int pixelHeight,
                    std::initializer_list<float> xs, float speed, int order) {
    eng::SceneObject* layer = root.engine().CreateObject(layerName, root.transform());
    eng::SpriteRenderer* first = nullptr;
    // The same 100 pixels to a unit as in BGRandomProp: 2048 pixels give 20.48, and the copy sits
    // at y 20.48. Another factor would leave a gap or an overlap between image and copy.
    const float imageHeight = static_cast<float>(pixelHeight) * 0.01f;
    int n = 0;
    for (float x : xs) {
        const std::string index = std::to_string(n++);
        eng::SpriteRenderer* image0 = AddImage(*layer, "Image_" + index, image, {x, 0, 0}, order);
        AddImage(*layer, "ImageCopy_" + index, image, {x, imageHeight, 0}, order);
        // The images of a layer all show the same picture, so the first renderer can stand for
        // them. With no x given it stays null.
        if (!first) first = image0;
    }
    auto* looping = layer->AddComponent<BGLooping>();
    looping->m_tranBG = layer->transform();
    looping->m_spriteBG = first;
    looping->m_fBaseBGSpeed = speed;
    return looping;
}

void BuildBackground(eng::SceneObject& root, const std::string& name) {
    auto* background = root.AddComponent<StageBG>();
    background->m_vLightDirection = {0.1f, -0.2f};
    // Each image is centred on its place and its copy sits one image height
    // above: with the layer's y in (-height, 0] the pair spans at least half
    // an image height on either side of 0, which covers the screen.
    background->m_arrBGLooping.push_back(AddLayer(root, "Layer_Far", name + "_Far", 2048, {0}, 0.6f, kFarOrder));
    // The near images are 1.2 wide, so centred at 2.55 they cover x 1.95 to 3.15 on either side
    // and leave the middle open to the far layer.
    background->m_arrBGLooping.push_back(
        AddLayer(root, "Layer_Near", name + "_Near", 1536, {-2.55f, 2.55f}, 1.8f, kNearOrder));
    eng::SceneObject* props = root.engine().CreateObject("Props", root.transform());
    // StageBG::Init hands this object to the generators as the parent of their props.
    background->m_tranRandomProp = props->transform();
    for (const PropKind& kind : kProps) {
        // The reference stays valid while further generators are added, because StageBG holds them
        // by pointer. The sideways drift is not set here and keeps its defaults: rate 3, 0.5
        // seconds, easeOutCubic.
        BGRandomPropInfo& info = background->AddRandomPropInfo();
        info.m_strPrefabName = kind.name;
        info.m_nMaxCount = kind.maxCount;
        info.m_fMinSpeed = kind.minSpeed;
        info.m_fMaxSpeed = kind.maxSpeed;
        info.m_fMinCreateWaitTime = kind.minWait;
        info.m_fMaxCreateWaitTime = kind.maxWait;
    }
}

}  // namespace

void RegisterStageBackgroundTemplates(eng::Resources& store) {
    for (const char* name : {"Background_01", "Background_02", "Background_03"}) {
        const std::string background = name;
        DeclareImage(store, background + "_Far", 720, 2048, {0.5f, 0.5f});
        DeclareImage(store, background + "_Near", 120, 1536, {0.5f, 0.5f});
        // The builder captures its own copy of the name, as it can run after this function and its
        // locals are gone.
        store.AddTemplate("Stage/" + background,
                          [background](eng::SceneObject& root) { BuildBackground(root, background); });
    }
    for (const PropKind& kind : kProps) {
        const std::string name = kind.name;
        DeclareImage(store, name, kind.width, kind.height, {0.5f, 0.5f});
        store.AddTemplate("Stage/Prop/" + name, [name](eng::SceneObject& root) {
            auto* renderer = root.AddComponent<eng::SpriteRenderer>();
            renderer->SetSprite(root.engine().resources().Load<eng::Sprite>(TexturePath(name)));
            renderer->SetSortOrder(kPropOrder);
            // The renderer has its sprite before the prop component is added, since
            // BGRandomProp::Awake takes the image height from that sprite.
            root.AddComponent<BGRandomProp>()->m_sprite = renderer;
        });
    }
}
