#pragma once
// The content tool's two commands. `Build` compiles the readable sources of a
// content folder into the resource folder the client loads:
//
//   tables/<Table>.json        the rows of one table (an array of row objects)
//   languages/<Table>.json     the texts of one language table ({"key": "text"})
//   Info/Stage|Path|AI|Bullet/<name>.json
//   animators/<template>.json  a template's animator description (Animator/<template>.json, plain)
//
// become TemplateData.bytes, TemplateData_Language<Name>.bytes (the game's
// template-file writer) and Info/.../<name>.bytes (the file cipher, whose key
// is the running engine's setting). `Dump` prints a template-data file's rows.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace content {

struct BuildResult {
    bool ok = false;
    // One line per fault, naming the file and, for a row, its table, index and field.
    std::vector<std::string> errors;
};

// Checks every source, then writes the resource folder whole: the folder is
// replaced only when everything was built, so a failed build leaves the
// previous one in place.
BuildResult Build(const std::filesystem::path& sourceFolder, const std::filesystem::path& outFolder);

// The rows of a template-data file (main or language) as JSON text, by table;
// nullopt, with the reason, when the file does not load.
std::optional<std::string> Dump(const std::filesystem::path& file, std::string& error);

}  // namespace content
