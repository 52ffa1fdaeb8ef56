/*
 * Turns a frame's draw items into tab-separated text and puts it on disk beside the frame's
 * picture. SaveWidgetList derives the file name, builds a draw list, has WidgetListText format it
 * and moves the finished file into place. Positions go through VisibleBounds and then the
 * display's ScreenToOutput; names and texts go through AppendEscaped, so a tab or line break
 * inside them cannot split a record.
 */
#include "platform/WidgetList.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/RichText.h"

namespace eng {

namespace {

void AppendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            // The backslash is escaped too, so a literal backslash followed by n stays distinct
            // from a line break.
            case '\\': out += "\\\\"; break;
            default: out += c;
        }
    }
}

}  // namespace

std::string ObjectPath(const SceneObject* object) {
    std::vector<const std::string*> names;
    // The walk climbs from the object to its root, so the names are joined in reverse below. A
    // null object gives an empty path.
    for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
        names.push_back(&t->sceneObject()->name());
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += **it;
    }
    return path;
}

std::string WidgetListText(Engine& engine, const std::vector<DrawItem>& items) {
    const Display& display = engine.display();
    std::string out;
    for (const DrawItem& item : items) {
        // What shows of it: a row a scroll view's viewport cuts is given by its part inside.
        const Rect seen = VisibleBounds(item);
        const Vector2 low = display.ScreenToOutput({seen.xMin(), seen.yMin()});
        const Vector2 high = display.ScreenToOutput({seen.xMax(), seen.yMax()});
        const long x = std::lround(low.x), y = std::lround(low.y);
        out += item.role;
        out += '\t';
        AppendEscaped(out, item.object ? ObjectPath(item.object) : std::string(item.name));
        out += '\t';
        // Width and height are differences of rounded edges, so items that share an edge still
        // meet: edges 10.4 and 20.6 give x 10 and width 11.
        out += std::to_string(x) + ' ' + std::to_string(y) + ' ' + std::to_string(std::lround(high.x) - x) + ' ' +
               std::to_string(std::lround(high.y) - y);
        out += '\t';
        // The text as shown, without its colour tags.
        if (item.kind == DrawItem::Kind::Text) AppendEscaped(out, PlainRichText(item.text));
        out += '\n';
    }
    return out;
}

std::filesystem::path WidgetListPathFor(const std::filesystem::path& picture) {
    std::filesystem::path out = picture;
    // Other extensions stay: "shot.jpg" becomes "shot.jpg.widgets.txt".
    if (out.extension() == ".png") out.replace_extension();
    out += ".widgets.txt";
    return out;
}

bool SaveWidgetList(Engine& engine, const std::filesystem::path& picture) {
    const std::filesystem::path file = WidgetListPathFor(picture);
    std::filesystem::path temp = file;
    temp += ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << WidgetListText(engine, BuildDrawList(engine));
        // Flushing here brings out a failed write while it can still be reported; the enclosing
        // block then closes the stream before the rename.
        if (!out.flush()) {
            Log::Error("Widget list not written to " + file.string());
            std::error_code ec;
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        Log::Error("Widget list not written to " + file.string() + ": " + ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    Log::Info("Widget list written to " + file.string());
    return true;
}

}  // namespace eng
