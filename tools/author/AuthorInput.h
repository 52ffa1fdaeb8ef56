#pragma once
// The authoring files, read strictly. A path authoring file is
//
//   { "userMoveDir": false, "loop": false,
//     "nodes": [ { "kind": "start" | "move" | "wait" | "stop" | "end",
//                  "anchor": 0..9, "x": world x, "y": world y,
//                  "straight": false, "attackStart": false, "aniName": "",
//                  "speed": 0, "fadeTime": 0,      start, move and wait nodes
//                  "wait": 10 } ] }                wait nodes
//
// with the node positions in world units for the view the nodes were laid
// out in. A bullet authoring file is
//
//   { "coolTime": 0.5, "playerBullet": false,
//     "bullets": [ { "type": "normal" | "laser" | "missile", "prefab": "...",
//                    "x": 0, "y": 0, ...every setting of a bullet...,
//                    "subBulletAtkPer": 0, "tenIndex": -1,
//                    "points": [ { "x", "y", "speed", "fadeTime", "angle",
//                                  "wait", "straight" } ] } ] }
//
// Anything the game could not read back as written is refused with the file,
// the entry and the field: text that is not JSON, an unknown kind or key, an
// anchor outside 0-9, a number that is not finite, a negative speed, fade
// time or wait, a missing required key, a file over the size bound, a path
// of fewer than two nodes, a bullet without path points. The path and bullet
// files themselves are checked the same way before the game's reader sees them.

#include <filesystem>
#include <stdexcept>
#include <string>

#include "tools/author/BulletTool.h"
#include "tools/author/PathTool.h"

class PathInfo;
class BulletAttackInfo;

namespace author {

// Bad input: the message names the file, the entry and the field.
class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Larger inputs are refused before they are read.
constexpr std::uintmax_t kMaxInputBytes = 4u << 20;

// The file's text; refused when missing, over the bound or unreadable.
std::string ReadInputText(const std::filesystem::path& file);

// A path authoring file into the tool's node list and flags.
void ReadPathAuthoring(const std::filesystem::path& file, const std::string& text, ZM4Tool::PathTool& tool);
// A bullet authoring file into the tool's bullets and fire settings.
void ReadBulletAuthoring(const std::filesystem::path& file, const std::string& text, ZM4Tool::BulletTool& tool);

// A path file's JSON text (source, or deciphered) checked, then decoded by the game's reader.
void ReadPathFile(const std::filesystem::path& file, const std::string& text, PathInfo& path);
// A bullet file's JSON text checked, then decoded by the game's reader.
void ReadBulletFile(const std::filesystem::path& file, const std::string& text, BulletAttackInfo& attack);

// Whether the text is an authoring file (it has "nodes" or "bullets") rather than a game file.
bool IsAuthoringText(const std::string& text);

}  // namespace author
