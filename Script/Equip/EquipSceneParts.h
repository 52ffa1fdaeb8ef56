#pragma once
// The parts the equipment templates are built from: coloured boxes, labels,
// buttons and the item tiles, laid out in the design resolution.

#include <utility>

#include "Script/Common/PopupWindow.h"
#include "platform/Math.h"
#include "platform/UI.h"

class UIItem;
class UIItemChip;
class UIItemCurrency;
class UIItemEquip;
class UIItemMaterial;
namespace eng {
class Image;
}

namespace equip_scene {

inline const eng::Color kPanel{0.07f, 0.10f, 0.18f};  // opaque: nothing of the tab shows through a popup
inline const eng::Color kCellColor{0.14f, 0.19f, 0.30f};
inline const eng::Color kDot{0.90f, 0.12f, 0.20f};
// Option rows sit on a mid tone, where the active white and the inactive grey both read.
inline const eng::Color kRow{0.50f, 0.54f, 0.62f};

// A part anchored at the parent's top centre, placed by its own top centre.
eng::SceneObject* Top(eng::SceneObject& parent, const char* name, eng::Vector2 size, eng::Vector2 at);
eng::Image* Box(eng::SceneObject& parent, const char* name, eng::Vector2 size, eng::Vector2 at, eng::Color color);
eng::TextLabel* Text(eng::SceneObject& parent, const char* name, eng::Vector2 size, eng::Vector2 at,
                     int font = kLabelFontSize);
// A label whose text may carry colour markup.
eng::RichTextLabel* RichText(eng::SceneObject& parent, const char* name, eng::Vector2 size, eng::Vector2 at,
                             int font = kSmallLabelFontSize);
eng::Button* Button(eng::SceneObject& parent, const char* name, eng::Vector2 size, eng::Vector2 at,
                    eng::TextLabel** caption);

template <class F>
void OnClick(eng::Button* button, F&& f) {
    if (button) button->onClick().AddListener(std::forward<F>(f));
}

void TileBase(eng::SceneObject& o, UIItem* item, eng::Vector2 cell);
// An equipment tile (made, or filled in on the given one's object).
UIItemEquip* EquipTile(eng::SceneObject& parent, eng::Vector2 cell, UIItemEquip* tile = nullptr);
UIItemChip* ChipTile(eng::SceneObject& parent, eng::Vector2 cell);
UIItemMaterial* MaterialTile(eng::SceneObject& parent, eng::Vector2 cell);
UIItemCurrency* CurrencyTile(eng::SceneObject& parent, eng::Vector2 cell);

}  // namespace equip_scene
