/*
 * Walks the engine's object tree and turns what is visible into a flat list of screen-space items,
 * lowest first. The walk numbers the objects parent before child, and that number goes into the
 * key built for each item along with what its canvas or camera contributes. Objects on a canvas
 * give widget items, which are cut to the current scroll viewport; the others give world items,
 * once for each camera that shows their layer. A stable sort by key at the end settles the paint
 * order, so items with equal keys stay in the order they were added. Items refer to names, texts
 * and sprites of the scene and do not copy them, so the list must be used before the scene
 * changes.
 */
#include "platform/DrawList.h"

#include <algorithm>
#include <functional>

#include "platform/Camera.h"
#include "platform/DrawOrder.h"
#include "platform/Engine.h"
#include "platform/Particles.h"
#include "platform/SkeletonAnimation.h"
#include "platform/Sprite.h"
#include "platform/UI.h"

namespace eng {

namespace {

// Pairs an item with its sort key while the list is built; the key is dropped once the order is
// settled.
struct Keyed {
    DrawKey key;
    DrawItem item;
};

// The alpha the canvas groups above (and on) the object multiply a widget's by.
float GroupAlpha(const SceneObject* object) {
    float alpha = 1.0f;
    // Starts at the object itself and multiplies upwards: groups of 0.5 and 0.8 give 0.4. A group
    // that ignores its parents still counts its own alpha, then ends the climb. Disabled groups
    // are passed over, including their ignoreParents.
    for (Transform* t = object->transform(); t; t = t->parent()) {
        for (CanvasGroup* g : t->sceneObject()->GetComponents<CanvasGroup>()) {
            if (!g->isActiveAndEnabled()) continue;
            alpha *= g->alpha();
            if (g->ignoreParents()) return alpha;
        }
    }
    return alpha;
}

std::array<Vector2, 4> ToScreen(const Camera* camera, const std::array<Vector3, 4>& world) {
    std::array<Vector2, 4> out;
    for (size_t i = 0; i < 4; ++i) out[i] = EventSystem::WorldToScreen(camera, world[i]);
    return out;
}

// The corners of a local rectangle placed by the transform.
std::array<Vector3, 4> WorldCornersOf(const Transform* t, const Rect& r) {
    // Bottom left, top left, top right, bottom right, the order DrawItem::corners promises.
    // HeightScale relies on the first two being the ends of the left edge.
    return {t->TransformPoint({r.xMin(), r.yMin(), 0}), t->TransformPoint({r.xMin(), r.yMax(), 0}),
            t->TransformPoint({r.xMax(), r.yMax(), 0}), t->TransformPoint({r.xMax(), r.yMin(), 0})};
}

// Screen pixels per local unit of height of a placed rectangle.
float HeightScale(const std::array<Vector2, 4>& screen, float localHeight) {
    // A flat rectangle has no scale to measure, so local units count as pixels. Otherwise a
    // rectangle 40 units high that covers 80 pixels gives 2.
    if (localHeight <= 0) return 1.0f;
    return (screen[1] - screen[0]).magnitude() / localHeight;
}

class Builder {
public:
    // The whole walk runs in the constructor, with the camera list fetched once beforehand, so
    // Take has only to sort and unwrap.
    explicit Builder(Engine& engine) : m_cameras(Camera::AllCameras()) {
        for (SceneObject* root : engine.RootObjects()) Visit(root);
    }

    std::vector<DrawItem> Take() {
        // The arguments are swapped so that the lower item comes first. Stability matters: the
        // graphics of one object share a key, as do a skeleton's box and its label, and they must
        // keep the order they were added in.
        std::stable_sort(m_items.begin(), m_items.end(),
                         [](const Keyed& a, const Keyed& b) { return DrawnAbove(b.key, a.key); });
        std::vector<DrawItem> out;
        out.reserve(m_items.size());
        for (Keyed& k : m_items) out.push_back(k.item);
        return out;
    }

private:
    void Visit(SceneObject* o) {
        // Returning here skips the whole subtree, and does so before a number is used or a clip
        // entered.
        if (!o->activeInHierarchy() || o->IsDestroyPending()) return;
        int order = m_order++;
        // Enter and Leave bracket the object and its children, so a clip set up here does not
        // reach its siblings. A return added between the two would break that.
        const ViewportClips::Mark mark = m_clips.Enter(o);
        CanvasPlacement placement = PlacementOf(o);
        if (placement.canvas) {
            // A canvas placed without a camera skips the layer test. Failing any of these
            // conditions hides this object's own widgets, while its children are still visited and
            // judged for themselves.
            if (placement.drawn && placement.canvas->isActiveAndEnabled() &&
                (!placement.camera || placement.camera->Culls(o->layer()))) {
                // Remembers where this object's items begin, so the clip touches those and leaves
                // earlier ones alone.
                const size_t first = m_items.size();
                AddWidgets(o, placement, order);
                if (const std::optional<Rect>& clip = m_clips.Current()) Clip(first, *clip);
            }
        } else {
            AddWorld(o, order);
        }
        for (Transform* child : o->transform()->children()) Visit(child->sceneObject());
        m_clips.Leave(mark);
    }

    // The items from `first` on keep to the clip; those wholly outside it are dropped.
    void Clip(size_t first, const Rect& clip) {
        // Compacts in place: kept items slide down over dropped ones without changing their order,
        // and the tail is cut off at the end.
        size_t kept = first;
        for (size_t i = first; i < m_items.size(); ++i) {
            DrawItem& item = m_items[i].item;
            // The test uses the upright box around the corners, so a rotated item stays if its box
            // overlaps the clip, even where its shape may not. One that merely touches the edge
            // has no width or height left and is dropped.
            const Rect seen = Intersect(BoundsOf(item.corners), clip);
            if (seen.width <= 0 || seen.height <= 0) continue;
            item.clipped = true;
            item.clip = clip;
            if (kept != i) m_items[kept] = m_items[i];
            ++kept;
        }
        m_items.resize(kept);
    }

    void AddWidgets(SceneObject* o, const CanvasPlacement& at, int order) {
        const UIRect* rect = o->GetComponent<UIRect>();
        DrawKey key = WidgetDrawKey(at, order);
        // The negative start marks it as not yet computed. The climb through the parents then
        // happens at most once, and not at all for an object without an enabled graphic.
        float alpha = -1;  // worked out on the first visible widget
        for (Graphic* g : o->GetComponents<Graphic>()) {
            // Graphics need a UIRect to have a size. Particles and skeletons below bring their own
            // size and are added without one.
            if (!g->isActiveAndEnabled() || !rect) continue;
            if (alpha < 0) alpha = GroupAlpha(o);
            DrawItem item;
            item.color = g->color();
            item.color.a *= alpha;
            if (item.color.a <= 0) continue;
            Rect r = rect->rect();
            // Has to come before the SetText calls below, which measure the font scale from these
            // corners.
            item.corners = ToScreen(at.camera, WorldCornersOf(o->transform(), r));
            item.name = o->name();
            item.object = o;
            if (auto* image = dynamic_cast<Image*>(g)) {
                // The role depends on a Selectable on this same object; one on a parent leaves it
                // a plain "image".
                if (o->GetComponent<Selectable>()) item.role = "button";
                item.sprite = image->sprite();
                item.fillAmount = image->fillAmount();
                if (const Material* m = image->material())
                    item.grey = std::clamp(m->GetFloat("_EffectAmount"), 0.0f, 1.0f);
                // The sprite's name replaces the object's name set above, which remains when there
                // is no sprite.
                if (item.sprite) item.name = item.sprite->name();
            } else if (auto* raw = dynamic_cast<RawImage*>(g)) {
                item.role = "rawimage";
                item.texture = raw->texture();
                if (item.texture) item.name = item.texture->name();
            } else if (auto* label = dynamic_cast<TextLabel*>(g)) {
                if (!SetText(item, label->text(), static_cast<float>(label->fontSize()), r.height, false)) continue;
            } else if (auto* rich = dynamic_cast<RichTextLabel*>(g)) {
                if (!SetText(item, rich->text(), rich->fontSize(), r.height, true)) continue;
            } else {
                continue;  // a graphic of its own kind (a bare hit area) shows nothing
            }
            m_items.push_back({key, item});
        }
        // Outside the loop, so each is added once per object however many graphics it has, and
        // after them, which puts it on top wherever the key is unchanged.
        AddParticles(o, at.camera, key);
        // A skeletal model on a canvas: a box of 100 canvas units.
        AddSkeleton(o, at.camera, key, 50.0f);
    }

    // Turns an item whose corners are set into a text item. False means there is nothing to paint,
    // and the caller must then discard the item, which may be partly filled in.
    static bool SetText(DrawItem& item, const std::string& text, float size, float localHeight, bool rich) {
        if (text.empty() || size <= 0) return false;
        item.kind = DrawItem::Kind::Text;
        item.role = rich ? "richtext" : "text";
        item.text = text;
        // With a scale of 2, a font size of 20 becomes 40 screen pixels. Text that comes out
        // smaller than one pixel is left out.
        item.fontPixels = size * HeightScale(item.corners, localHeight);
        return item.fontPixels >= 1.0f;
    }

    // World sprites and particles: every camera whose mask holds the layer draws them.
    void AddWorld(SceneObject* o, int order) {
        // An object whose layer two cameras show yields two sets of items, each placed by its own
        // camera and keyed by that camera's depth.
        for (Camera* camera : m_cameras) {
            if (!camera->Culls(o->layer())) continue;
            for (SpriteRenderer* r : o->GetComponents<SpriteRenderer>()) {
                const Sprite* sprite = r->sprite();
                if (!r->isActiveAndEnabled() || !sprite || r->color().a <= 0) continue;
                float ppu = sprite->pixelsPerUnit() > 0 ? sprite->pixelsPerUnit() : 100.0f;
                // A draw size set on the renderer wins over the sprite's natural size. At 100
                // pixels per unit, a sprite 200 pixels wide is 2 units wide.
                Vector2 size = r->HasDrawSize() ? r->drawSize() : sprite->size() * (1.0f / ppu);
                // The pivot is a fraction of the size and lands on the object's origin: with a
                // pivot of 0.5 and a width of 2, the rectangle runs from -1 to 1.
                Rect local(-sprite->pivot().x * size.x, -sprite->pivot().y * size.y, size.x, size.y);
                DrawItem item;
                item.corners = ToScreen(camera, WorldCornersOf(o->transform(), local));
                item.color = r->color();
                item.sprite = sprite;
                item.name = sprite->name();
                item.object = o;
                item.role = "sprite";
                m_items.push_back({{camera->depth(), r->sortOrder(), order}, item});
            }
            // The sort order 0 is a default, which the callee replaces when the object has a
            // matching renderer.
            AddParticles(o, camera, {camera->depth(), 0, order});
            AddSkeleton(o, camera, {camera->depth(), 0, order}, 0.5f);
        }
    }

    // A skeletal model: a placeholder box with its current animation's name.
    void AddSkeleton(SceneObject* o, const Camera* camera, DrawKey key, float half) {
        // half is half the side of the box in local units: 50 gives a canvas box of 100, 0.5 a
        // world box of 1. The caption's size follows it, so it keeps its proportion to the box.
        auto* skeleton = o->GetComponent<SkeletonAnimation>();
        if (!skeleton || !skeleton->isActiveAndEnabled()) return;
        // The key is passed by value, so this override stays within the call.
        if (auto* r = o->GetComponent<Renderer>()) key.sortOrder = r->sortOrder();
        DrawItem box;
        box.placeholder = true;
        box.corners = ToScreen(camera, WorldCornersOf(o->transform(), Rect(-half, -half, half * 2, half * 2)));
        box.name = o->name();
        box.object = o;
        box.role = "skeleton";
        const SkeletonTrackEntry* current = skeleton->AnimationState().GetCurrent(0);
        DrawItem label;
        label.corners = box.corners;
        label.color = Color(0.05f, 0.05f, 0.05f, 1);
        label.object = o;
        bool named = current && SetText(label, current->animationName, half * 0.4f, half * 2, false);
        // The box goes in before its label. Both have the same key, so this order is what keeps
        // the name readable on top.
        m_items.push_back({key, box});
        if (named) m_items.push_back({key, label});
    }

    void AddParticles(SceneObject* o, const Camera* camera, DrawKey key) {
        auto* system = o->GetComponent<ParticleSystem>();
        if (!system || !system->isActiveAndEnabled() || !system->IsAlive(false)) return;
        // A disabled renderer hides the system, while a missing one just leaves the caller's sort
        // order in place.
        if (auto* r = o->GetComponent<ParticleSystemRenderer>()) {
            if (!r->isActiveAndEnabled()) return;
            key.sortOrder = r->sortOrder();
        }
        // A diamond of the start size around the system, in the system's own units.
        float half = std::max(system->main.startSize.Max(), 0.01f) * 0.5f;
        const Transform* t = o->transform();
        // Bottom, left, top, right: the points sit at the middles of the sides of a square box. A
        // largest start size of 2 puts them 1 unit from the centre, and the 0.01 floor keeps the
        // shape from shrinking to a point.
        std::array<Vector3, 4> world = {t->TransformPoint({0, -half, 0}), t->TransformPoint({-half, 0, 0}),
                                        t->TransformPoint({0, half, 0}), t->TransformPoint({half, 0, 0})};
        DrawItem item;
        item.kind = DrawItem::Kind::Particles;
        item.corners = ToScreen(camera, world);
        item.color = Color(1, 1, 1, system->isPaused() ? 0.35f : 0.7f);
        item.name = o->name();
        item.object = o;
        item.role = "particles";
        m_items.push_back({key, item});
    }

    std::vector<Camera*> m_cameras;
    std::vector<Keyed> m_items;
    ViewportClips m_clips;
    // The next visit number. It rises for each active object, whether or not that object draws
    // anything.
    int m_order = 0;
};

}  // namespace

Rect BoundsOf(const std::array<Vector2, 4>& corners) {
    // Starting from a real corner and not from zero keeps the origin out of the box.
    Vector2 low = corners[0], high = corners[0];
    for (const Vector2& c : corners) {
        low = {std::min(low.x, c.x), std::min(low.y, c.y)};
        high = {std::max(high.x, c.x), std::max(high.y, c.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

Rect VisibleBounds(const DrawItem& item) {
    const Rect bounds = BoundsOf(item.corners);
    // The clip is meaningful only when the flag is set; otherwise it holds its default and must
    // not be intersected.
    return item.clipped ? Intersect(bounds, item.clip) : bounds;
}

std::vector<DrawItem> BuildDrawList(Engine& engine) { return Builder(engine).Take(); }

}  // namespace eng
