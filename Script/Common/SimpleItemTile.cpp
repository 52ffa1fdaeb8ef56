/*
 * Builds the widget tree of an item tile and stores its parts in the tile's UISimpleItem.
 * BuildSimpleItemTile creates the object and its component, then hands both to
 * BuildSimpleItemParts, which can also fill an object made elsewhere. Each item kind gets its own
 * child, and these all start hidden, so whoever fills the tile must switch on the one it needs.
 * The count plate and its label stay visible.
 */
#include "Script/Common/SimpleItemTile.h"

#include <algorithm>

#include "Script/Common/PopupWindow.h"
#include "Script/Common/UISimpleItem.h"
#include "platform/Object.h"
#include "platform/UI.h"

namespace {

using eng::SceneObject;
using eng::Vector2;

// An image child that takes no pointer hits, so the tile's art does not catch touches meant for
// what lies behind it.
eng::Image* Picture(SceneObject& parent, const char* name, Vector2 size, Vector2 at = {}) {
    auto* image = PopupPart(parent, name, size, at)->AddComponent<eng::Image>();
    image->SetRaycastTarget(false);
    return image;
}

}  // namespace

UISimpleItem* BuildSimpleItemTile(SceneObject& parent, const char* name, Vector2 size, Vector2 at) {
    SceneObject* tile = PopupPart(parent, name, size, at);
    // The component must exist before the parts are built, because the builder writes the widgets
    // into its fields.
    auto* item = tile->AddComponent<UISimpleItem>();
    BuildSimpleItemParts(*tile, *item, size);
    return item;
}

void BuildSimpleItemParts(SceneObject& root, UISimpleItem& tileItem, Vector2 size) {
    SceneObject* tile = &root;
    UISimpleItem* item = &tileItem;
    // The parts scale with the tile. For a 100 x 100 tile the icon is 80 wide, and the 28-wide
    // marks sit 32 from the centre, so they reach 46 and stay inside the edge at 50.
    const Vector2 icon = size * 0.8f;
    const Vector2 corner{size.x * 0.32f, size.y * 0.32f};
    const Vector2 mark = size * 0.28f;

    SceneObject* currency = PopupPart(*tile, "Currency", size);
    item->m_objCurrency = currency;
    item->m_imgCurencyFrame = Picture(*currency, "Frame", size);
    item->m_imgCurrencyIcon = Picture(*currency, "Icon", icon);

    SceneObject* chip = PopupPart(*tile, "Chip", size);
    item->m_objChip = chip;
    Picture(*chip, "Frame", size)->SetColor(eng::Color(0.30f, 0.34f, 0.45f));
    item->m_imgChipIcon = Picture(*chip, "Icon", icon);

    SceneObject* equip = PopupPart(*tile, "Equip", size);
    item->m_objEquip = equip;
    item->m_imgEquipFrame = Picture(*equip, "Frame", size);
    item->m_imgEquipIcon = Picture(*equip, "Icon", icon);
    item->m_imgEquipCategory = Picture(*equip, "Category", mark, {-corner.x, corner.y});
    // Flush with the tile's foot: at height 100 the line is 8 tall and centred at -46, so it
    // covers -50 to -42.
    item->m_imgEquipGradeLine = Picture(*equip, "GradeLine", {size.x, size.y * 0.08f}, {0, -size.y * 0.46f});
    auto* grade = PopupPart(*equip, "GradeNumber", mark, {corner.x, corner.y})->AddComponent<eng::TextLabel>();
    grade->SetFontSize(kSmallLabelFontSize);
    grade->SetRaycastTarget(false);
    item->m_textEquipGradeNumber = grade;
    // The object is kept here, not the image, so the mark is switched on and off as a whole.
    item->m_objEquipSClass = Picture(*equip, "SClass", mark, {-corner.x, -corner.y})->sceneObject();

    SceneObject* exp = PopupPart(*tile, "Exp", size);
    item->m_objExp = exp;
    Picture(*exp, "Icon", icon)->SetColor(eng::Color(0.45f, 0.85f, 0.95f));

    item->m_imgRandomBox = Picture(*tile, "RandomBox", icon);

    // Hidden at build time, so an unfilled tile shows no leftover mix of kinds on top of each
    // other.
    for (SceneObject* group : {currency, chip, equip, exp}) group->SetActive(false);
    item->m_imgRandomBox->sceneObject()->SetActive(false);

    // The count sits on a dark plate along the tile's foot, readable over any art,
    // a little wider than a small tile so "x1,000" stays on one line.
    const float plateWidth = std::max(size.x, 88.0f);
    // Half the plate's height of 30 is added to the bottom edge, so the plate ends exactly there:
    // for a tile 100 high the centre is -35 and the plate covers -50 to -20.
    auto* plate = Picture(*tile, "CountPlate", {plateWidth, 30}, {0, -size.y * 0.5f + 15});
    plate->SetColor(eng::Color(0, 0, 0, 0.6f));
    auto* count = PopupPart(*plate->sceneObject(), "Count", {plateWidth, 30})->AddComponent<eng::TextLabel>();
    count->SetFontSize(kCompactCountFontSize);
    count->SetRaycastTarget(false);
    // Appended, not assigned: building the parts twice on one item would leave two count labels in
    // its list.
    item->m_arrBuyCount.emplace_back(count);
}
