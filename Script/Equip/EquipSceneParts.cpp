/*
 * Supplies the small building blocks from which the equip scenes are put together: placed parts,
 * coloured boxes, labels, buttons and item tiles. The helpers wrap the shared popup parts and add
 * size, font and colour. Tiles are layered: TileBase makes the frame and icon, EquipTile and
 * CountTile add their own marks, and the chip and material tiles extend CountTile. Each tile
 * function stores the parts in the component's fields and returns the component.
 */
#include "Script/Equip/EquipSceneParts.h"

#include "Script/Common/PopupWindow.h"
#include "Script/Common/UIItem.h"
#include "platform/UI.h"
#include "platform/UIRect.h"

namespace equip_scene {

using eng::Color;
using eng::SceneObject;
using eng::Vector2;

// A part anchored at the parent's top centre, placed by its own top centre.
SceneObject* Top(SceneObject& parent, const char* name, Vector2 size, Vector2 at) {
    SceneObject* o = PopupPart(parent, name, size, at);
    eng::UIRect* rect = eng::UIRect::Of(o);
    rect->SetAnchorMin({0.5f, 1});
    rect->SetAnchorMax({0.5f, 1});
    rect->SetPivot({0.5f, 1});
    // Set again after the anchors and pivot, because the offset is measured between them: {0,
    // -100} puts the part's upper edge 100 below the parent's.
    rect->SetAnchoredPosition(at);
    return o;
}

eng::Image* Box(SceneObject& parent, const char* name, Vector2 size, Vector2 at, Color color) {
    auto* image = PopupPart(parent, name, size, at)->AddComponent<eng::Image>();
    image->SetColor(color);
    return image;
}

eng::TextLabel* Text(SceneObject& parent, const char* name, Vector2 size, Vector2 at, int font) {
    eng::TextLabel* label = PopupLabel(parent, name, at);
    eng::UIRect::Of(label->sceneObject())->SetSize(size);
    label->SetFontSize(font);
    // Labels ignore taps, so a text on a button or tile does not block it.
    label->SetRaycastTarget(false);
    return label;
}

eng::RichTextLabel* RichText(SceneObject& parent, const char* name, Vector2 size, Vector2 at, int font) {
    auto* label = PopupPart(parent, name, size, at)->AddComponent<eng::RichTextLabel>();
    label->SetFontSize(static_cast<float>(font));
    label->SetRaycastTarget(false);
    return label;
}

eng::Button* Button(SceneObject& parent, const char* name, Vector2 size, Vector2 at, eng::TextLabel** caption) {
    eng::Button* button = PopupButton(parent, name, at, caption);
    eng::UIRect::Of(button->sceneObject())->SetSize(size);
    // The caption is optional. It stays inside the button's edges: a button of 300 by 90 gets a
    // text area of 284 by 70.
    if (caption && *caption) eng::UIRect::Of((*caption)->sceneObject())->SetSize({size.x - 16, size.y - 20});
    return button;
}

void TileBase(SceneObject& o, UIItem* item, Vector2 cell) {
    item->m_imgBackFrame = Box(o, "Frame", cell, {}, kCellColor);
    // The icon sits 12 above the centre to leave the bottom for the level or count line. In a cell
    // of 130 it is 74 wide and ends at y = -25.
    item->m_imgItemIcon = Box(o, "Icon", {cell.x - 56, cell.y - 56}, {0, 12}, Color(0.55f, 0.62f, 0.75f));
    item->m_imgItemIcon->SetRaycastTarget(false);
}

// With a tile given, parent is ignored and the parts go onto the tile's own object; otherwise a
// child named "Equip" is created.
UIItemEquip* EquipTile(SceneObject& parent, Vector2 cell, UIItemEquip* tile) {
    SceneObject* o = tile ? tile->sceneObject() : PopupPart(parent, "Equip", cell);
    UIItemEquip* e = tile ? tile : o->AddComponent<UIItemEquip>();
    TileBase(*o, e, cell);
    e->m_imgEquipTypeIcon = Box(*o, "Type", {30, 30}, {-cell.x / 2 + 20, cell.y / 2 - 20}, Color(0.4f, 0.7f, 0.9f));
    e->m_imgGradeLine = Box(*o, "GradeLine", {cell.x, 6}, {0, -cell.y / 2 + 3}, Color(1, 1, 1));
    e->m_textGradeNumber = Text(*o, "GradeNumber", {40, 34}, {cell.x / 2 - 22, cell.y / 2 - 22}, kSmallLabelFontSize);
    e->m_textEquipLevel = Text(*o, "Level", {cell.x, 34}, {0, -cell.y / 2 + 24}, kSmallLabelFontSize);
    e->m_objEquipNoti = Box(*o, "Noti", {24, 24}, {cell.x / 2 - 8, cell.y / 2 - 8}, kDot)->sceneObject();
    e->m_objSClass = PopupPart(*o, "SClass", {34, 34}, {-cell.x / 2 + 22, -cell.y / 2 + 22});
    return e;
}

namespace {
// T must derive from UIItem, for TileBase, and have m_textCount.
template <class T>
T* CountTile(SceneObject& parent, const char* name, Vector2 cell) {
    SceneObject* o = PopupPart(parent, name, cell);
    T* t = o->AddComponent<T>();
    TileBase(*o, t, cell);
    t->m_textCount = Text(*o, "Count", {cell.x, 34}, {0, -cell.y / 2 + 24}, kSmallLabelFontSize);
    return t;
}
}  // namespace

UIItemChip* ChipTile(SceneObject& parent, Vector2 cell) {
    UIItemChip* c = CountTile<UIItemChip>(parent, "Chip", cell);
    c->m_imgChipTypeIcon =
        Box(*c->sceneObject(), "ChipType", {34, 34}, {-cell.x / 2 + 22, cell.y / 2 - 22}, Color(0.4f, 0.7f, 0.9f));
    return c;
}

UIItemMaterial* MaterialTile(SceneObject& parent, Vector2 cell) {
    UIItemMaterial* m = CountTile<UIItemMaterial>(parent, "Material", cell);
    // Added last and mostly transparent, so the glow tints the icon without hiding it.
    m->m_imgGlowIcon = Box(*m->sceneObject(), "Glow", {cell.x - 20, cell.y - 20}, {}, Color(1, 1, 1, 0.3f));
    return m;
}

UIItemCurrency* CurrencyTile(SceneObject& parent, Vector2 cell) {
    return CountTile<UIItemCurrency>(parent, "Currency", cell);
}

}  // namespace equip_scene
