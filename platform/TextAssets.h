#pragma once
// Read-only text assets among the game's resources: the bytes of a file under
// the content folder (settings value "/folders/content"), found by a resource
// path such as "Info/Stage/stage01".

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace eng {

// The content folder of the running engine's settings; empty when no engine
// runs or the setting is missing.
std::filesystem::path ContentFolder();

// Whether a resource path stays inside the content folder: relative, and
// without a ".." segment (either slash counts as a separator).
bool IsSafeAssetPath(std::string_view path);

// The bytes of the asset: the file at the path under the content folder, or,
// as resource paths carry no extension, the first of "<path>.bytes",
// "<path>.txt", "<path>.json" that exists. nullopt when there is none. A path
// that could leave the content folder is refused with an error log.
std::optional<std::vector<uint8_t>> LoadTextAsset(std::string_view path);

}  // namespace eng
