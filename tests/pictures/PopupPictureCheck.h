#pragma once
// A popup picture as a player meets it: the frame drawn by the off-screen
// renderer, written as a picture with its widget list beside it
// (platform/WidgetList.h), and checked by that list: the popup's widgets are
// painted above the battle, every text sits inside the screen, is large
// enough to read and is no raw text key.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/ui/UIPopup.h"
#include "platform/DrawList.h"
#include "platform/WidgetList.h"
#include "platform/sdl/FontSet.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "tests/support/BattleTestBed.h"

namespace popuppicture {

inline std::filesystem::path PictureFolder() {
    const char* chosen = std::getenv("TAMREL_PICTURES_DIR");
    return chosen && *chosen ? std::filesystem::path(chosen) : std::filesystem::path(TAMREL_PICTURES_DIR);
}

struct Box {
    float x0, y0, x1, y1;
};
inline Box Bounds(const eng::DrawItem& item) {
    Box b{item.corners[0].x, item.corners[0].y, item.corners[0].x, item.corners[0].y};
    for (const eng::Vector2& c : item.corners) {
        b.x0 = std::min(b.x0, c.x);
        b.y0 = std::min(b.y0, c.y);
        b.x1 = std::max(b.x1, c.x);
        b.y1 = std::max(b.y1, c.y);
    }
    return b;
}

// Whether the item belongs to the object or one of its children.
inline bool Under(const eng::DrawItem& item, const eng::SceneObject* root) {
    for (const eng::Transform* t = item.object ? item.object->transform() : nullptr; t; t = t->parent())
        if (t->sceneObject() == root) return true;
    return false;
}

// Draws the frame, writes the picture and its widget list, and checks
// what the player sees of the popup.
inline void Picture(battletest::BattleTestBed& bed, const std::string& file, UIPopup* popup) {
    ASSERT_TRUE(popup);
    ASSERT_TRUE(popup->IsOpenDone()) << "the open clip has not ended";
    eng::OffscreenRenderer renderer{eng::FontSet::FilesFromSettings(bed.engine().settings())};
    ASSERT_TRUE(renderer.Draw(bed.engine()));
    const std::filesystem::path folder = PictureFolder();
    std::filesystem::create_directories(folder);
    const std::filesystem::path picture = folder / file;
    ASSERT_TRUE(renderer.SavePng(picture));
    ASSERT_TRUE(eng::SaveWidgetList(bed.engine(), picture));
    const std::vector<eng::DrawItem> items = eng::BuildDrawList(bed.engine());
    const std::string list = eng::WidgetListText(bed.engine(), items);

    const float width = static_cast<float>(renderer.width()), height = static_cast<float>(renderer.height());
    // The battle below, then the popup and nothing else above it.
    size_t first = items.size();
    for (size_t i = 0; i < items.size() && first == items.size(); ++i)
        if (Under(items[i], popup->sceneObject())) first = i;
    ASSERT_LT(first, items.size()) << list;
    EXPECT_GT(first, 0u) << "nothing of the battle below the popup\n" << list;
    for (size_t i = first; i < items.size(); ++i)
        EXPECT_TRUE(Under(items[i], popup->sceneObject())) << "painted over the popup: " << items[i].name;
    int texts = 0;
    for (size_t i = first; i < items.size(); ++i) {
        const eng::DrawItem& item = items[i];
        if (item.kind != eng::DrawItem::Kind::Text || item.text.empty()) continue;
        ++texts;
        const Box b = Bounds(item);
        SCOPED_TRACE(std::string(item.text));
        EXPECT_EQ(item.text.find("$strKey"), std::string_view::npos);
        EXPECT_TRUE(b.x0 >= -0.5f && b.y0 >= -0.5f && b.x1 <= width + 0.5f && b.y1 <= height + 0.5f);
        EXPECT_GE(item.fontPixels, 10.0f);
    }
    EXPECT_GT(texts, 2) << list;
    for (const std::string& line : bed.log().Texts(eng::LogLevel::Error)) ADD_FAILURE() << line;
}

// Whether a drawn label's text fits its box's width on one line, laid out as
// the painter lays it out (the fonts the settings name, at the item's size).
inline bool OnOneLine(battletest::BattleTestBed& bed, const eng::DrawItem& item) {
    eng::FontSet fonts;
    if (!fonts.Load(eng::FontSet::FilesFromSettings(bed.engine().settings()))) return false;
    const Box b = Bounds(item);
    return fonts.LineCount(std::string(item.text), static_cast<int>(std::lround(item.fontPixels)),
                           static_cast<int>(b.x1 - b.x0)) == 1;
}

}  // namespace popuppicture
