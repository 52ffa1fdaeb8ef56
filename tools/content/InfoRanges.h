#pragma once
// The range checks of the battle files: a bullet pattern, a path or an AI file
// whose times, speeds, scales or volley slots lie outside what the game plays,
// or an AI phase without acts, is a fault of the file. Each fault is one line
// naming the file and the element.

#include <functional>
#include <string>

#include "tools/content/ContentRows.h"

namespace content {

using InfoFault = std::function<void(const std::string&)>;

void CheckBulletRanges(const std::string& shown, const Json& file, const InfoFault& fail);
void CheckPathRanges(const std::string& shown, const Json& file, const InfoFault& fail);
void CheckAIRanges(const std::string& shown, const Json& file, const InfoFault& fail);

}  // namespace content
