// The battle files from outside text: the first byte picks the kind (stage,
// path, AI, bullet pattern), the rest is the JSON. Whatever decodes must hold
// the shapes the battle relies on: zones numbered 1 to N, a line per node
// pair, walks that end on the line or past it without leaving the numbers.

#include <cmath>
#include <map>
#include <set>

#include "Script/Game/AI/AIInfo.h"
#include "Script/Game/Bullet/BulletAttackInfo.h"
#include "Script/Game/Level/PathInfo.h"
#include "Script/Game/Level/StageInfo.h"
#include "fuzz/FuzzSupport.h"

namespace {

bool Finite(eng::Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

void Stage(const JsonPtr& json) {
    StageInfo stage;
    stage.StartJsonDecode(json);
    int expected = 1;
    for (const auto& [number, zone] : stage.m_dicZoneInfo) {
        fuzz::Check(number == expected++ && zone.m_nIndex == number, "the zones are not numbered 1 to N");
        for (const SpawnInfo& spawn : zone.m_listSpawnInfo) fuzz::Check(spawn.m_nRowCount >= 1, "a row count below 1");
    }
}

void Path(const JsonPtr& json) {
    PathInfo path;
    path.StartJsonDecode(json);
    const size_t nodes = path.m_listPathInfo.size();
    path.OnStartPathInfoTransform(2.8125f, 5.0f);
    fuzz::Check(path.m_listPathLine.size() >= (nodes > 1 ? nodes - 1 : 0), "a node pair without its line");
    for (const PathLine& line : path.m_listPathLine) {
        eng::Vector2 position, direction;
        line.OnPathMove(position, direction, line.GetPathLen() * 0.5f);
    }
}

void AI(const JsonPtr& json) {
    AIInfo ai;
    ai.StartJsonDecode(json);
    std::set<std::string> paths;
    std::map<std::string, int> bullets;
    ai.GetPreLoadingData(paths, bullets);
    for (const auto& [name, count] : bullets) fuzz::Check(count > 0 && !name.empty(), "a preload count of nothing");
}

void Bullet(const JsonPtr& json) {
    BulletAttackInfo pattern;
    pattern.StartJsonDecode(json);
    for (const auto& bullet : pattern.m_listBulletInfo) {
        const size_t nodes = bullet->m_listBulletPathInfo.size();
        fuzz::Check(bullet->m_listBulletPathLine.size() == (nodes ? nodes - 1 : 0), "a node pair without its line");
        for (const BulletPathLine& line : bullet->m_listBulletPathLine) {
            eng::Vector2 position, direction;
            if (!std::isfinite(line.GetPathLen())) continue;
            if (line.GetMovePoint(line.GetPathLen() + 1.0f, position, direction) && Finite(position))
                fuzz::Fail("a point past the end of a line reads as on it");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start();
    if (size < 1) return 0;
    JsonPtr json = SerializerJson::ParseJson(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    switch (data[0] % 4) {
        case 0: Stage(json); break;
        case 1: Path(json); break;
        case 2: AI(json); break;
        default: Bullet(json); break;
    }
    return 0;
}
