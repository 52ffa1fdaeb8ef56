/*
 * Reads the inputs of the authoring tool and refuses bad ones with an InputError that names the
 * file, the node or bullet, and mostly the field. Callers get the text from ReadInputText, use
 * IsAuthoringText to tell the two formats apart, and then call the matching reader. Authoring
 * lists are read strictly, key by key, into a PathTool or BulletTool. Game files are first checked
 * field by field with lenient rules, and the values are then taken by the game's own decoder.
 * Entry does the field reading for both, so the messages have one form.
 */
#include "tools/author/AuthorInput.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "Script/Game/Bullet/BulletAttackInfo.h"
#include "Script/Game/Level/PathInfo.h"
#include "framework/core/SerializerJson.h"

namespace author {
namespace {

using ZM4Tool::BulletObject;
using ZM4Tool::BulletPathObject;
using ZM4Tool::PathObject;

// Marked noreturn, so functions such as NodeKind and Entry::Bool may end with a call to it, and
// code after a check can rely on the check having passed.
[[noreturn]] void Fail(const std::string& where, const std::string& problem) {
    throw InputError(where + ": " + problem);
}

// One JSON object of an input, read key by key with its place for the messages.
// Strict entries (the authoring files) take only JSON numbers and booleans and
// refuse keys they do not know; lenient ones (the game's files) convert the
// way the game's reader does.
class Entry {
public:
    // Keeps a reference to the JSON value, not a copy, so the parsed document must outlive the
    // entry. The set of known keys matters only in strict mode; lenient callers pass an empty one.
    Entry(std::string where, const JsonValue& value, const std::set<std::string>& known, bool strict)
        : m_where(std::move(where)), m_value(value), m_strict(strict) {
        if (!value.is_object()) Fail(m_where, "is not a JSON object");
        if (!strict) return;
        for (const auto& [key, member] : value.items())
            if (!known.count(key)) Fail(m_where, "field \"" + key + "\": is not a known field here");
    }

    const std::string& Where() const { return m_where; }
    bool Has(const char* key) const { return m_value.contains(key); }
    const JsonValue& Member(const char* key) const { return m_value.at(key); }

    // A nullopt default marks the field as required, and a default that is used is returned
    // without checks. The nonNegative flag refuses values below 0 but lets 0 pass.
    float Number(const char* key, std::optional<float> byDefault, bool nonNegative = false) const {
        if (!Has(key)) {
            if (!byDefault) Fail(Field(key), "is required");
            return *byDefault;
        }
        const JsonValue& token = Member(key);
        // Held as a double until the range is checked: 1e39 fits a double but not a float, and
        // after the cast it could no longer be told from a real infinity.
        double value = 0;
        if (token.is_number()) {
            value = token.get<double>();
        } else if (!m_strict && token.is_string()) {
            try {
                value = json_convert::ToDouble(token);
            } catch (const JsonValueError&) {
                Fail(Field(key), "is not a number");
            }
        } else {
            Fail(Field(key), "is not a number");
        }
        // A value past the float range would be read as an infinity.
        if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
            Fail(Field(key), "is not a finite number");
        if (nonNegative && value < 0) Fail(Field(key), "is negative");
        return static_cast<float>(value);
    }

    // Accepts whole numbers written as floats, so 3.0 gives 3 while 3.5 is refused. Text is
    // refused in lenient mode too. The limits must lie within the int32 range, since the final
    // cast relies on them.
    int32_t Int(const char* key, std::optional<int32_t> byDefault, int64_t low, int64_t high) const {
        if (!Has(key)) {
            if (!byDefault) Fail(Field(key), "is required");
            return *byDefault;
        }
        const JsonValue& token = Member(key);
        int64_t value = 0;
        if (token.is_number_integer()) {
            value = token.get<int64_t>();
        } else if (token.is_number_float() && std::isfinite(token.get<double>()) &&
                   std::floor(token.get<double>()) == token.get<double>() && std::fabs(token.get<double>()) < 1e15) {
            value = static_cast<int64_t>(token.get<double>());
        } else {
            Fail(Field(key), "is not a whole number");
        }
        if (value < low || value > high)
            Fail(Field(key),
                 "is " + std::to_string(value) + ", outside " + std::to_string(low) + " to " + std::to_string(high));
        return static_cast<int32_t>(value);
    }

    bool Bool(const char* key, bool byDefault) const {
        if (!Has(key)) return byDefault;
        const JsonValue& token = Member(key);
        if (token.is_boolean()) return token.get<bool>();
        // A failed conversion is swallowed on purpose of the flow: control drops to the Fail
        // below, so both modes give the same message.
        if (!m_strict) {
            try {
                return json_convert::ToBool(token);
            } catch (const JsonValueError&) {}
        }
        Fail(Field(key), "is not true or false");
    }

    // Strict and lenient entries behave alike here: a present value has to be a JSON string, and
    // numbers are not turned into text.
    std::string Text(const char* key, const std::string& byDefault) const {
        if (!Has(key)) return byDefault;
        const JsonValue& token = Member(key);
        if (!token.is_string()) Fail(Field(key), "is not a text");
        return token.get<std::string>();
    }

    // Has no default; a caller for whom the array is optional asks Has first. The reference points
    // into the parsed document and is valid as long as that is.
    const JsonValue& Array(const char* key) const {
        if (!Has(key)) Fail(Field(key), "is required");
        if (!Member(key).is_array()) Fail(Field(key), "is not an array");
        return Member(key);
    }

private:
    std::string Field(const char* key) const { return m_where + ": field \"" + key + "\""; }

    std::string m_where;
    const JsonValue& m_value;
    bool m_strict;
};

// Covers both text that does not parse and valid JSON of another kind, such as an array. The
// caller must hold on to the returned pointer while it uses entries made from it.
JsonPtr ParseObject(const std::filesystem::path& file, const std::string& text) {
    JsonPtr root = SerializerJson::ParseJson(text);
    if (!root || !root->is_object()) Fail(file.string(), "is not one JSON object");
    return root;
}

// The index is the numeric PathInfoType. Slot 0 has no word, which is why NodeKind starts its
// search at 1.
const char* const kNodeKinds[] = {"", "start", "move", "wait", "stop", "end"};

PathInfoType NodeKind(const Entry& node) {
    const std::string kind = node.Text("kind", "");
    // Text gives an empty string for a missing key, so this test separates a forgotten kind from a
    // misspelled one, which is reported below with its value.
    if (!node.Has("kind")) Fail(node.Where(), "field \"kind\": is required");
    // "wait", for example, matches at index 3 and becomes PathInfoType 3.
    for (int i = 1; i <= 5; ++i)
        if (kind == kNodeKinds[i]) return static_cast<PathInfoType>(i);
    Fail(node.Where(), "field \"kind\": \"" + kind + "\" is not start, move, wait, stop or end");
}

// The allowed keys depend on the kind, so a field that would have no effect is reported: "wait" is
// refused on a move node, and "speed" on a stop or end node.
std::set<std::string> NodeKeys(PathInfoType type) {
    std::set<std::string> keys{"kind", "anchor", "x", "y", "straight", "attackStart", "aniName"};
    if (type == PathInfoType::PIT_Start || type == PathInfoType::PIT_Move || type == PathInfoType::PIT_Wait)
        keys.insert({"speed", "fadeTime"});
    if (type == PathInfoType::PIT_Wait) keys.insert("wait");
    return keys;
}

std::string NodeWhere(const std::filesystem::path& file, size_t index) {
    return file.string() + ": node " + std::to_string(index);
}

}  // namespace

// Checks the kind and size of the file before opening it, so a folder or an oversized file is
// refused without its content being loaded. Binary mode keeps the bytes of enciphered files
// unchanged.
std::string ReadInputText(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) Fail(file.string(), "is not a readable file");
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) Fail(file.string(), "cannot be read: " + ec.message());
    if (size > kMaxInputBytes)
        Fail(file.string(),
             "is " + std::to_string(size) + " bytes, over the bound of " + std::to_string(kMaxInputBytes));
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that passes the checks above but does not open leaves the stream failed without end
    // of file, and is caught here.
    if (!in && !in.eof()) Fail(file.string(), "cannot be read");
    return text.str();
}

// The formats differ in their key names: authoring lists have "nodes" or "bullets", game files
// "path" or "bullet". Text that does not parse counts as no authoring list, so the game-file
// reader is the one to report it. A bullet list given to a path command passes this test and then
// fails on its unknown key.
bool IsAuthoringText(const std::string& text) {
    JsonPtr root = SerializerJson::ParseJson(text);
    return root && root->is_object() && (root->contains("nodes") || root->contains("bullets"));
}

// The two flags are set on the tool as soon as they are read, but its node list is replaced only
// after each node has passed, so an error part-way leaves the old nodes in place.
void ReadPathAuthoring(const std::filesystem::path& file, const std::string& text, ZM4Tool::PathTool& tool) {
    JsonPtr root = ParseObject(file, text);
    const Entry top(file.string(), *root, {"userMoveDir", "loop", "nodes"}, true);
    tool.m_bUseMoveDirection = top.Bool("userMoveDir", false);
    tool.m_bLoop = top.Bool("loop", false);
    const JsonValue& nodes = top.Array("nodes");
    std::vector<std::unique_ptr<PathObject>> list;
    for (size_t i = 0; i < nodes.size(); ++i) {
        const std::string where = NodeWhere(file, i);
        if (!nodes[i].is_object()) Fail(where, "is not a JSON object");
        // Each node is opened twice. The lenient entry finds the kind, which decides the allowed
        // keys, and the strict entry then checks the node against them.
        const PathInfoType type = NodeKind(Entry(where, nodes[i], {}, false));
        const Entry node(where, nodes[i], NodeKeys(type), true);
        std::unique_ptr<PathObject> object = PathObject::Create(type);
        // The range 0 to 9 is checked before the cast, so no other number reaches the enum. The
        // position on the next line has no default, since a node without one can't be placed.
        object->m_eAnchor = static_cast<PathScreenAnchor>(node.Int("anchor", 0, 0, 9));
        object->m_vPosition = {node.Number("x", std::nullopt), node.Number("y", std::nullopt)};
        object->m_bStraight = node.Bool("straight", false);
        object->m_bAttackStart = node.Bool("attackStart", false);
        object->m_strPlayAniName = node.Text("aniName", "");
        if (auto* move = dynamic_cast<ZM4Tool::PathObjectMove*>(object.get())) {
            move->m_fSpeed = node.Number("speed", 0.0f, true);
            move->m_fSpeedFadeTime = node.Number("fadeTime", 0.0f, true);
        }
        // A wait node without the field waits 10 here.
        if (auto* wait = dynamic_cast<ZM4Tool::PathObjectWait*>(object.get()))
            wait->m_fWaitTime = node.Number("wait", 10.0f, true);
        list.push_back(std::move(object));
    }
    // Tested on the finished list, so an error inside a single node is reported before the count.
    if (list.size() < 2)
        Fail(file.string() + ": field \"nodes\"", "has " + std::to_string(list.size()) + " nodes; a path needs two");
    tool.m_listPathObject = std::move(list);
}

// Reads the whole list into a local vector and hands it to the tool at the end. The cooldown and
// the player flag are set earlier, so after an error they may be new while the bullets are still
// the old ones.
void ReadBulletAuthoring(const std::filesystem::path& file, const std::string& text, ZM4Tool::BulletTool& tool) {
    JsonPtr root = ParseObject(file, text);
    const Entry top(file.string(), *root, {"coolTime", "playerBullet", "bullets"}, true);
    const float coolTime = top.Number("coolTime", 0.5f, true);
    // Number has already refused negative values, so this adds the zero case: -1 is reported as
    // negative and 0 as not above 0.
    if (coolTime <= 0) Fail(file.string() + ": field \"coolTime\"", "is not above 0");
    tool.m_fBulletCoolTime = coolTime;
    tool.m_bPlayerBullet = top.Bool("playerBullet", false);
    const JsonValue& bullets = top.Array("bullets");
    if (bullets.empty()) Fail(file.string() + ": field \"bullets\"", "has no bullet");
    std::vector<BulletObject> list;
    for (size_t i = 0; i < bullets.size(); ++i) {
        const std::string where = file.string() + ": bullet " + std::to_string(i);
        const Entry entry(where, bullets[i],
                          {"type",
                           "prefab",
                           "scale",
                           "fireEffect",
                           "fireSound",
                           "hitEffect",
                           "hitSound",
                           "startTime",
                           "ranStartMaxTime",
                           "ranMinSpeed",
                           "ranMaxSpeed",
                           "missileRotSpeed",
                           "missileTrackingTime",
                           "ranMinAngle",
                           "ranMaxAngle",
                           "ranPosRadius",
                           "rotSpeed",
                           "useAttackRot",
                           "mainAtkPer",
                           "subBullet",
                           "subBulletAtkPer",
                           "tenIndex",
                           "x",
                           "y",
                           "points"},
                          true);
        // The reference is used only within this round; the next emplace_back may move the
        // vector's elements and make it invalid.
        BulletObject& bullet = list.emplace_back();
        const std::string type = entry.Text("type", "normal");
        // The word is checked before ToBulletType sees it, so a misspelled type is reported
        // instead of being left to that conversion.
        if (type != "normal" && type != "laser" && type != "missile")
            Fail(where, "field \"type\": \"" + type + "\" is not normal, laser or missile");
        bullet.m_eAttackType = BulletInfo::ToBulletType(type);
        bullet.m_strPrefab = entry.Text("prefab", "");
        if (bullet.m_strPrefab.empty()) Fail(where, "field \"prefab\": is required");
        bullet.m_fScale = entry.Number("scale", 1.0f, true);
        bullet.m_strFireEffect = entry.Text("fireEffect", "");
        bullet.m_strFireSound = entry.Text("fireSound", "");
        bullet.m_strHitEffect = entry.Text("hitEffect", "");
        bullet.m_strHitSound = entry.Text("hitSound", "");
        bullet.m_fStartTime = entry.Number("startTime", 0.0f, true);
        bullet.m_fRanStartMaxTime = entry.Number("ranStartMaxTime", 0.0f, true);
        bullet.m_fRanMinSpeed = entry.Number("ranMinSpeed", 0.0f);
        bullet.m_fRanMaxSpeed = entry.Number("ranMaxSpeed", 0.0f);
        bullet.m_fMissileRotSpeed = entry.Number("missileRotSpeed", 0.0f);
        bullet.m_fMissileTrackingTime = entry.Number("missileTrackingTime", 0.0f, true);
        bullet.m_fRanMinAngle = entry.Number("ranMinAngle", 0.0f);
        bullet.m_fRanMaxAngle = entry.Number("ranMaxAngle", 0.0f);
        bullet.m_fRanPosRadius = entry.Number("ranPosRadius", 0.0f, true);
        bullet.m_fRotSpeed = entry.Number("rotSpeed", 0.0f);
        bullet.m_bUseAttackRot = entry.Bool("useAttackRot", false);
        bullet.m_fMainAtkPer = entry.Number("mainAtkPer", 1.0f, true);
        bullet.m_bSubBullet = entry.Bool("subBullet", false);
        bullet.m_fSubBulletAtkPer = entry.Number("subBulletAtkPer", 0.0f, true);
        // The default is -1, and the limits are those of int32 itself, so the check only refuses
        // values that the cast could not hold.
        bullet.m_nTenIndex =
            entry.Int("tenIndex", -1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
        bullet.m_vLocalPosition = {entry.Number("x", 0.0f), entry.Number("y", 0.0f)};
        // Mixing a reference with a temporary makes this expression a new value, whose life the
        // const reference extends to the end of the round, long enough for the point entries
        // below. A missing key and an empty array both end at the next check.
        const JsonValue& points = entry.Has("points") ? entry.Array("points") : JsonValue::array();
        if (points.empty()) Fail(where, "field \"points\": the bullet has no path points");
        for (size_t p = 0; p < points.size(); ++p) {
            const Entry point(where + ", point " + std::to_string(p), points[p],
                              {"x", "y", "speed", "fadeTime", "angle", "wait", "straight"}, true);
            BulletPathObject& object = bullet.m_listPathObject.emplace_back();
            object.m_vLocalPosition = {point.Number("x", std::nullopt), point.Number("y", std::nullopt)};
            object.m_fSpeed = point.Number("speed", 0.0f, true);
            object.m_fSpeedFadeTime = point.Number("fadeTime", 0.0f, true);
            object.m_fAngle = point.Number("angle", 0.0f);
            object.m_fWaitTime = point.Number("wait", 0.0f, true);
            object.m_bStraight = point.Bool("straight", false);
        }
    }
    tool.m_listBulletObject = std::move(list);
}

// The values read from the fields are dropped; the calls are made for the errors they throw, which
// name the node and the field. The game's decoder then reads the same document into the path.
void ReadPathFile(const std::filesystem::path& file, const std::string& text, PathInfo& path) {
    JsonPtr root = ParseObject(file, text);
    const Entry top(file.string(), *root, {}, false);
    top.Bool("userMoveDir", false);
    top.Bool("loop", false);
    const JsonValue& nodes = top.Array("path");
    for (size_t i = 0; i < nodes.size(); ++i) {
        const Entry node(NodeWhere(file, i), nodes[i], {}, false);
        // The type is required and limited to 1 to 5, which PathCheck relies on when it uses the
        // number as an index into its names.
        const auto type = static_cast<PathInfoType>(node.Int("type", std::nullopt, 1, 5));
        node.Int("eAnchor", 0, 0, 9);
        node.Number("pos_x", 0.0f);
        node.Number("pos_y", 0.0f);
        node.Text("aniName", "");
        node.Bool("straight", false);
        node.Bool("attackStart", false);
        // Speed and wait values are looked at only on the kinds that have them, and unknown keys
        // are no error here because the entries are lenient.
        if (type == PathInfoType::PIT_Start || type == PathInfoType::PIT_Move || type == PathInfoType::PIT_Wait) {
            node.Number("speed", 0.0f, true);
            node.Number("fadeTime", 0.0f, true);
        }
        if (type == PathInfoType::PIT_Wait) node.Number("wait", 0.0f, true);
    }
    if (nodes.size() < 2)
        Fail(file.string() + ": field \"path\"", "has " + std::to_string(nodes.size()) + " nodes; a path needs two");
    if (!path.StartJsonDecode(root)) Fail(file.string(), "is not read by the game's path reader");
}

// Checks the file field by field as ReadPathFile does and then lets the game's decoder fill the
// record. The bullet type only has to be text here; its word is not compared with the known types.
void ReadBulletFile(const std::filesystem::path& file, const std::string& text, BulletAttackInfo& attack) {
    JsonPtr root = ParseObject(file, text);
    const Entry top(file.string(), *root, {}, false);
    const JsonValue& bullets = top.Array("bullet");
    for (size_t i = 0; i < bullets.size(); ++i) {
        const std::string where = file.string() + ": bullet " + std::to_string(i);
        const Entry bullet(where, bullets[i], {}, false);
        bullet.Text("bulletType", "normal");
        bullet.Text("prefab", "");
        // The keys of this first group may not be negative, while those of the next one, such as
        // angles, speeds and positions, may have either sign.
        for (const char* key : {"scale", "startTime", "ranStartMaxTime", "missileTrackingTime", "ranPosRadius",
                                "main_atkPer", "sub_atkPer"})
            bullet.Number(key, 0.0f, true);
        for (const char* key : {"ranMinSpeed", "ranMaxSpeed", "missileRotSpeed", "ranMinAngle", "ranMaxAngle", "pos_x",
                                "pos_y", "rotSpeed"})
            bullet.Number(key, 0.0f);
        bullet.Bool("useAttackRot", false);
        bullet.Bool("sub_bullet", false);
        bullet.Int("ten_index", 0, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
        // A game file may hold a bullet without a path, unlike an authoring list, where each
        // bullet needs at least one point.
        if (!bullet.Has("path")) continue;
        const JsonValue& points = bullet.Array("path");
        for (size_t p = 0; p < points.size(); ++p) {
            const Entry point(where + ", point " + std::to_string(p), points[p], {}, false);
            for (const char* key : {"speed", "fadeTime", "waitTime"}) point.Number(key, 0.0f, true);
            for (const char* key : {"pos_x", "pos_y", "rotSpeed", "rotFadeTime", "angle"}) point.Number(key, 0.0f);
            point.Bool("straight", false);
        }
    }
    // The count is compared as well as the result, so a decoder that reports success but leaves
    // out an entry is noticed: three bullets in the file and two in the record are refused.
    if (!attack.StartJsonDecode(root) || attack.m_listBulletInfo.size() != bullets.size())
        Fail(file.string(), "is not read by the game's bullet reader");
}

}  // namespace author
