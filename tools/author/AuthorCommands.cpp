/*
 * Runs one command line that builds, checks, converts, plays or draws monster paths and bullet
 * patterns. RunAuthor answers help requests, loads the settings, starts an engine and hands the
 * words to Runner, which parses them into Args and picks one method per command. The build and
 * reanchor commands take authoring lists alone, while check, play and svg also accept finished
 * game files through ReadPath and ReadBullets. Those two bring either form to the game's JSON text
 * and decode it with the game's own reader. Bad input travels as InputError up to RunAuthor and
 * gives status 2; a refused or failed write is reported by Write and gives 1.
 */
#include "tools/author/AuthorCommands.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <ostream>

#include "Script/Game/Bullet/BulletAttackInfo.h"
#include "Script/Game/Level/PathInfo.h"
#include "framework/core/SerializerJson.h"
#include "framework/core/SerializerLib.h"
#include "platform/Engine.h"
#include "platform/Settings.h"
#include "tools/author/AuthorInput.h"
#include "tools/author/AuthorSvg.h"
#include "tools/author/PathPlay.h"

namespace author {
namespace {

namespace fs = std::filesystem;
using ZM4Tool::BulletTool;
using ZM4Tool::PathTool;
using ZM4Tool::ToolCameraControl;

constexpr int kUsage = 2;

const char* const kHelp =
    "usage: tamrel_author path|bullet COMMAND ... [--settings FILE] [--dir DIR] [--force]\n"
    "  path build IN --out FILE [--resolution WxH]   a node list into a path file (.json, or .bytes enciphered)\n"
    "  path check FILE [--resolution WxH]            reads a path file (or node list) as the game does and shows it\n"
    "  path reanchor FILE --from WxH --to WxH --out FILE   moves a node list to a new view size\n"
    "  path play FILE --rows N --count N --row-interval F --interval F --seconds F   runs the monster set headless\n"
    "  path svg FILE --out OUT.svg [--resolution WxH]     draws the path, its nodes and the camera rectangle\n"
    "  bullet build IN --out FILE                    a bullet list into a bullet file (.json, or .bytes enciphered)\n"
    "  bullet check FILE                             reads a bullet file (or bullet list) as the game does and shows "
    "it\n"
    "  bullet svg FILE --out OUT.svg                 draws every bullet's path and the camera rectangle\n"
    "Node lists hold world positions for the view size given (default 720x1280). Outputs are names inside\n"
    "--dir (default: the current folder); an existing output is replaced only with --force. --settings names the\n"
    "settings file whose file key enciphers .bytes files (default config/settings.json).\n"
    "Exit status: 0 done, 1 not written, 2 bad input or usage (nothing written).\n";

// The defaults are the design size, which GetResolution returns when its option is absent.
struct Resolution {
    int width = ToolCameraControl::kDesignWidth;
    int height = ToolCameraControl::kDesignHeight;
};

// The parsed command line: the positional words and the options with their values.
class Args {
public:
    // Sorts the words in one pass: "path build in.json --out a.json" gives three positional words
    // and one option. An option takes the next word whatever it looks like, so "--row-interval -1"
    // works without special care for the minus sign. A repeated option keeps its last value.
    Args(const std::vector<std::string>& args, const std::vector<std::string>& valued) {
        for (size_t i = 0; i < args.size(); ++i) {
            const std::string& a = args[i];
            if (a == "--force") {
                m_force = true;
            } else if (a.rfind("--", 0) == 0) {
                // The list of valued options is shared by all commands, so an option that a
                // command does not read is accepted and has no effect, such as "--rows 3" with
                // "path check".
                if (std::find(valued.begin(), valued.end(), a) == valued.end()) throw InputError("unknown option " + a);
                if (i + 1 >= args.size()) throw InputError("option " + a + " needs a value");
                m_options[a] = args[++i];
            } else {
                m_words.push_back(a);
            }
        }
    }

    const std::vector<std::string>& Words() const { return m_words; }
    bool Force() const { return m_force; }
    std::optional<std::string> Get(const std::string& name) const {
        const auto at = m_options.find(name);
        return at == m_options.end() ? std::nullopt : std::optional(at->second);
    }
    // For options a command can't do without; the InputError ends the command with status 2.
    std::string Need(const std::string& name) const {
        auto value = Get(name);
        if (!value) throw InputError("option " + name + " is required");
        return *value;
    }

    Resolution GetResolution(const std::string& name) const {
        auto text = Get(name);
        return text ? ParseResolution(name, *text) : Resolution{};
    }
    Resolution NeedResolution(const std::string& name) const { return ParseResolution(name, Need(name)); }

    // from_chars stops at the first character that does not fit, so the end pointer has to reach
    // the end of the text: "12x" stops at the x and is refused. A leading plus sign or blank is
    // refused too, and both bounds are allowed values.
    int Int(const std::string& name, int low, int high) const {
        const std::string text = Need(name);
        int value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
            throw InputError("option " + name + ": \"" + text + "\" is not a whole number from " + std::to_string(low) +
                             " to " + std::to_string(high));
        return value;
    }

    // Same whole-text rule as Int. from_chars also reads "inf" and "nan"; the isfinite test is
    // needed for nan above all, since its comparisons with low and high are both false and would
    // let it through.
    float Real(const std::string& name, float low, float high) const {
        const std::string text = Need(name);
        float value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < low ||
            value > high)
            throw InputError("option " + name + ": \"" + text + "\" is not a number from " + Short(low) + " to " +
                             Short(high));
        return value;
    }

private:
    // %g drops trailing zeros, so a bound shows as 3600 where std::to_string would give
    // 3600.000000.
    static std::string Short(float v) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
        return text;
    }

    // Splits at the first x: "720x1280" gives 720 and 1280, while "720x1280x2" leaves "1280x2" for
    // the height and is refused because the number does not fill its part.
    static Resolution ParseResolution(const std::string& name, const std::string& text) {
        Resolution r;
        const size_t x = text.find('x');
        // The part must be all digits of one number from 1 to 16384, which keeps zero and negative
        // sizes away from the camera.
        const auto whole = [](std::string_view part, int& value) {
            const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
            return ec == std::errc() && end == part.data() + part.size() && value > 0 && value <= 16384;
        };
        if (x == std::string::npos || !whole(std::string_view(text).substr(0, x), r.width) ||
            !whole(std::string_view(text).substr(x + 1), r.height))
            throw InputError("option " + name + ": \"" + text + "\" is not WIDTHxHEIGHT in pixels (1 to 16384)");
        return r;
    }

    std::vector<std::string> m_words;
    std::map<std::string, std::string> m_options;
    bool m_force = false;
};

// Holds at most 255 characters; snprintf cuts off the rest. The format has to match the argument
// types, which is why floats go through D and strings through c_str.
std::string Format(const char* format, auto... values) {
    char text[256];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

double D(float v) { return static_cast<double>(v); }

// The extension alone decides about the cipher, for input in ReadText and for output in
// OutputBytes. The comparison is exact, so ".BYTES" counts as plain text.
bool IsBytes(const fs::path& file) { return file.extension() == ".bytes"; }

// The file's JSON text: deciphered for a built (.bytes) file.
std::string ReadText(const fs::path& file) {
    // This read stays outside the try block, so its own message about a missing or oversized file
    // is not replaced by the one about the key.
    std::string text = ReadInputText(file);
    if (!IsBytes(file)) return text;
    // Whatever exception the decipher step throws is turned into an InputError, so a wrong key
    // ends as bad input with status 2 instead of leaving RunAuthor.
    try {
        const SerializerLib::Bytes plain = SerializerLib::DecryptByte(SerializerLib::Bytes(text.begin(), text.end()));
        return {plain.begin(), plain.end()};
    } catch (const std::exception&) {
        throw InputError(file.string() + ": does not decipher with the file key of the settings");
    }
}

// Both the build commands and the readers of authoring lists use this form, so check and svg
// decode the same text that a build would write.
std::string EncodeText(SerializerJson& record) { return record.StartJsonEncodeToString(1) + "\n"; }

// The bytes of an output: the JSON text, enciphered for a .bytes name.
std::string OutputBytes(const fs::path& target, const std::string& text) {
    // Only the two build commands pass through here; SVG drawings and reanchored node lists are
    // written as plain text whatever their name.
    if (!IsBytes(target)) return text;
    const SerializerLib::Bytes cipher = SerializerLib::EncryptByte(SerializerLib::Bytes(text.begin(), text.end()));
    return {cipher.begin(), cipher.end()};
}

// Carries out one command. The streams and the write options are held by reference, so they must
// outlive the object, as they do inside RunAuthor.
class Runner {
public:
    Runner(std::ostream& out, std::ostream& err, const WriteOptions& hook) : m_out(out), m_err(err), m_hook(hook) {}

    int Run(const std::vector<std::string>& args) {
        // "--settings" is read earlier by LoadSettings, but it has to be listed here as well or
        // Args would refuse it as unknown. "--force" is missing from the list because Args handles
        // it itself.
        const Args a(args, {"--out", "--resolution", "--from", "--to", "--rows", "--count", "--row-interval",
                            "--interval", "--seconds", "--settings", "--dir"});
        // Points at the local above, so the command methods may use m_args only while Run is
        // active.
        m_args = &a;
        const std::vector<std::string>& w = a.Words();
        // Exactly three words are accepted: a second input file makes four and is refused, so no
        // file is silently left out.
        if (w.size() != 3) throw InputError("give a kind, a command and one file (see --help)");
        const std::string command = w[0] + " " + w[1];
        const fs::path file = w[2];
        if (command == "path build") return PathBuild(file);
        if (command == "path check") return PathCheck(file);
        if (command == "path reanchor") return PathReanchor(file);
        if (command == "path play") return PathPlay(file);
        if (command == "path svg") return PathSvgCommand(file);
        if (command == "bullet build") return BulletBuild(file);
        if (command == "bullet check") return BulletCheck(file);
        if (command == "bullet svg") return BulletSvgCommand(file);
        throw InputError("unknown command \"" + command + "\" (see --help)");
    }

private:
    // Sets up a camera for a view size in pixels. The commands read its half width, half height
    // and rectangle in world units, so two sizes can give different node positions.
    static ToolCameraControl Camera(const Resolution& r) {
        ToolCameraControl camera;
        camera.InitForGizemo(r.width, r.height);
        return camera;
    }

    // The commands that write call this before they read their input, so a missing "--out" is
    // reported first and no work is lost.
    fs::path Output() const { return ResolveOutput(m_args->Get("--dir").value_or("."), m_args->Need("--out")); }

    // Works on a copy of the caller's options, so the "--force" of this command line does not
    // alter them. A failure is returned as status 1, not thrown, which keeps it apart from bad
    // input.
    int Write(const fs::path& target, const std::string& bytes) {
        WriteOptions options = m_hook;
        options.force = m_args->Force();
        std::string error;
        if (!WriteWhole(target, bytes, options, error)) {
            m_err << "tamrel_author: " << error << "\n";
            return 1;
        }
        m_out << "tamrel_author: wrote " << target.string() << " (" << bytes.size() << " bytes)\n";
        return 0;
    }

    // A path record from a path file, or built from a node list for the camera.
    std::shared_ptr<PathInfo> ReadPath(const fs::path& file, const ToolCameraControl& camera, PathTool& tool) {
        // Fills two things: the returned record, and the tool's own node list, which PathCheck and
        // PathPlay use beside it.
        std::string text = ReadText(file);
        if (IsAuthoringText(text)) {
            ReadPathAuthoring(file, text, tool);
            // The tool keeps the nodes just read, while the text is replaced by their encoded
            // form, so the shared code below always decodes the game's format.
            text = EncodeText(*tool.MakePathInfo(camera.GetCameraHalfWidth(), camera.GetCameraHalfHeight()));
        } else {
            // The monster set needs nodes of its own to follow the file's record.
            PathInfo record;
            ReadPathFile(file, text, record);
            tool.m_bLoop = record.m_bLoop;
            tool.m_bUseMoveDirection = record.m_bUseMoveDirection;
            // The objects are created by node type in file order, so entry i of the tool's list
            // belongs to node i of the record.
            tool.m_listPathObject.clear();
            for (const auto& node : record.m_listPathInfo) {
                auto object = ZM4Tool::PathObject::Create(node->GetPathInfoType());
                object->LoadPathInfo(*node, camera);
                tool.m_listPathObject.push_back(std::move(object));
            }
        }
        auto path = std::make_shared<PathInfo>();
        // For a game file this decodes the text a second time, because the record above served
        // only to fill the tool. The returned record starts fresh in both branches.
        ReadPathFile(file, text, *path);
        // Must follow the decoding, since it works on the nodes read there. Check, play and svg
        // therefore see the transformed record, whereas PathBuild writes the record without this
        // step.
        path->OnStartPathInfoTransform(camera.GetCameraHalfWidth(), camera.GetCameraHalfHeight());
        return path;
    }

    // The bullet counterpart of ReadPath. No camera is involved, and the tool is dropped once its
    // list is encoded, because the callers need only the decoded record.
    std::shared_ptr<BulletAttackInfo> ReadBullets(const fs::path& file) {
        std::string text = ReadText(file);
        if (IsAuthoringText(text)) {
            BulletTool tool;
            ReadBulletAuthoring(file, text, tool);
            text = EncodeText(*tool.MakeBulletAttackInfo());
        }
        auto attack = std::make_shared<BulletAttackInfo>();
        ReadBulletFile(file, text, *attack);
        return attack;
    }

    // Takes a node list and nothing else: the input is read without deciphering, and a finished
    // path file fails on its "path" key, which the strict reader does not know. Encoding and
    // enciphering finish before Write is called, so a bad list leaves the target untouched.
    int PathBuild(const fs::path& file) {
        const ToolCameraControl camera = Camera(m_args->GetResolution("--resolution"));
        const fs::path target = Output();
        PathTool tool;
        ReadPathAuthoring(file, ReadInputText(file), tool);
        const std::string text =
            EncodeText(*tool.MakePathInfo(camera.GetCameraHalfWidth(), camera.GetCameraHalfHeight()));
        return Write(target, OutputBytes(target, text));
    }

    // Prints the nodes, the lines, the curve groups and the alert of the transformed record. It
    // writes no file, and a path that only earns a warning still ends with 0.
    int PathCheck(const fs::path& file) {
        const ToolCameraControl camera = Camera(m_args->GetResolution("--resolution"));
        PathTool tool;
        const std::shared_ptr<PathInfo> path = ReadPath(file, camera, tool);
        m_out << Format("%s: %zu nodes, loop %s, move direction %s, view %.4f x %.4f (half sizes)\n",
                        file.string().c_str(), tool.m_listPathObject.size(), path->m_bLoop ? "yes" : "no",
                        path->m_bUseMoveDirection ? "yes" : "no", D(camera.GetCameraHalfWidth()),
                        D(camera.GetCameraHalfHeight()));
        // Indexed by the numeric node type; ReadPathFile has already limited that to 1 to 5, so
        // the lookup stays in range.
        static const char* const kinds[] = {"none", "start", "move", "wait", "stop", "end"};
        for (size_t i = 0; i < tool.m_listPathObject.size(); ++i) {
            // The count comes from the tool's list but the data from the record; ReadPath keeps
            // the two in step node by node.
            const PathBaseInfo& node = *path->m_listPathInfo[i];
            const auto* move = dynamic_cast<const PathMoveInfo*>(&node);
            const auto* wait = dynamic_cast<const PathWaitInfo*>(&node);
            m_out << Format("  node %zu %-5s anchor %d world (%.3f, %.3f)%s%s", i,
                            kinds[static_cast<int>(node.GetPathInfoType())], static_cast<int>(node.m_eAnchor),
                            D(node.m_vPos.x), D(node.m_vPos.y), node.m_bStraight ? " straight" : " curved",
                            node.m_bAttackStart ? " attack-start" : "");
            // The two casts are tested separately, not as alternatives, so a node that matches
            // both types prints its speed and fade as well as its wait.
            if (move) m_out << Format(" speed %.3f fade %.3f", D(move->m_fSpeed), D(move->m_fSpeedFadeTime));
            if (wait) m_out << Format(" wait %.3f", D(wait->m_fWaitTime));
            // The name is streamed directly, so the length limit of Format does not cut it.
            if (!node.m_strPlayAniName.empty()) m_out << " animation \"" << node.m_strPlayAniName << "\"";
            m_out << "\n";
        }
        for (size_t i = 0; i < path->m_listPathLine.size(); ++i) {
            const PathLine& line = path->m_listPathLine[i];
            m_out << Format("  line %zu: %zu points, length %.3f%s\n", i, line.GetPathPos().size(),
                            D(line.GetPathLen()), line.GetPathInfoEnd() ? "" : " (holds at the stop)");
        }
        // The first callback tells which nodes are straight and the second gives their positions;
        // the runs are found from these two alone.
        const auto groups = path_stretch::CollectRuns(
            path->m_listPathInfo.size(), [&](size_t i) { return path->m_listPathInfo[i]->m_bStraight; },
            [&](size_t i) { return eng::Vector3(path->m_listPathInfo[i]->m_vPos); });
        size_t curves = 0;
        // Groups of fewer than two points are neither printed nor counted, so sizes 1, 3 and 4
        // appear as group 0 with 3 points and group 1 with 4.
        for (const auto& group : groups)
            if (group.size() >= 2) m_out << Format("  curve group %zu: %zu points\n", curves++, group.size());
        if (curves == 0) m_out << "  no curve groups\n";
        m_out << Format("  alert point (%.3f, %.3f, %.3f) direction (%.3f, %.3f, %.3f)\n", D(path->m_vAlertPoint.x),
                        D(path->m_vAlertPoint.y), D(path->m_vAlertPoint.z), D(path->m_vAlertDir.x),
                        D(path->m_vAlertDir.y), D(path->m_vAlertDir.z));
        // The zero vector is taken to mean that no alert point was found, so the output explains
        // it instead of leaving a plausible-looking position.
        if (path->m_vAlertPoint == eng::Vector3::zero())
            m_out << "warning: the path never crosses a screen edge between two nodes; its alert sits at (0, 0, 0)\n";
        return 0;
    }

    // Both sizes are required and have no default, because the positions in a node list do not say
    // which view size they were made for. The result is again a node list, fit for another build
    // or reanchor.
    int PathReanchor(const fs::path& file) {
        const ToolCameraControl from = Camera(m_args->NeedResolution("--from"));
        const ToolCameraControl to = Camera(m_args->NeedResolution("--to"));
        const fs::path target = Output();
        PathTool tool;
        ReadPathAuthoring(file, ReadInputText(file), tool);
        tool.ChangeResolution(from.GetCameraHalfWidth(), from.GetCameraHalfHeight(), to);
        return Write(target, AuthoringText(tool));
    }

    // The numeric options are checked before the file is read. ReadPath changes only the node list
    // and the two flags of the tool, so the counts and intervals set here survive it. The row
    // interval may be negative, down to -100, while the monster interval starts at 0.
    int PathPlay(const fs::path& file) {
        const ToolCameraControl camera = Camera(m_args->GetResolution("--resolution"));
        PathTool tool;
        tool.m_nRowCount = m_args->Int("--rows", 1, 100);
        tool.m_nMonsterCount = m_args->Int("--count", 1, 100);
        tool.m_fRowInterval = m_args->Real("--row-interval", -100, 100);
        tool.m_fMonsterInterval = m_args->Real("--interval", 0, 100);
        PlaySettings settings;
        settings.seconds = m_args->Real("--seconds", 0, 3600);
        const std::shared_ptr<PathInfo> path = ReadPath(file, camera, tool);
        tool.m_strMonsterResName = "test";
        for (const std::string& line : RunPathPlay(tool, camera, path, settings)) m_out << line << "\n";
        return 0;
    }

    // Draws the record as ReadPath returns it, so an authoring list and the file built from it at
    // the same resolution take the same route to the picture.
    int PathSvgCommand(const fs::path& file) {
        const ToolCameraControl camera = Camera(m_args->GetResolution("--resolution"));
        const fs::path target = Output();
        PathTool tool;
        const std::shared_ptr<PathInfo> path = ReadPath(file, camera, tool);
        return Write(target, PathSvg(*path, camera.GetCameraRect()));
    }

    // Like PathBuild it accepts an authoring list alone, but it needs no camera, since the bullet
    // tool builds its record without a view size.
    int BulletBuild(const fs::path& file) {
        const fs::path target = Output();
        BulletTool tool;
        ReadBulletAuthoring(file, ReadInputText(file), tool);
        return Write(target, OutputBytes(target, EncodeText(*tool.MakeBulletAttackInfo())));
    }

    // Prints each bullet and, indented below it, the lines of its path. It reads either form of
    // input through ReadBullets and writes no file.
    int BulletCheck(const fs::path& file) {
        const std::shared_ptr<BulletAttackInfo> attack = ReadBullets(file);
        m_out << Format("%s: %zu bullets, largest volley slot %d%s\n", file.string().c_str(),
                        attack->m_listBulletInfo.size(), attack->m_nTenMaxIndex,
                        attack->IsLaserForPlayer() ? ", holds a laser" : "");
        for (size_t i = 0; i < attack->m_listBulletInfo.size(); ++i) {
            const BulletInfo& b = *attack->m_listBulletInfo[i];
            // The inner Format makes a temporary string whose c_str is still valid here, because
            // temporaries live until the end of the full expression.
            m_out << Format("  bullet %zu %-7s \"%s\" offset (%.3f, %.3f) start %.3f slot %d%s, %zu points\n", i,
                            BulletInfo::ToBulletTypeText(b.m_eBulletType), b.m_strPrefab.c_str(), D(b.m_vOffsetPos.x),
                            D(b.m_vOffsetPos.y), D(b.m_fStartTime), b.m_nTenIndex,
                            b.m_bSubBullet ? Format(" sub x%.3f", D(b.m_fSubAtkPer)).c_str() : "",
                            b.m_listBulletPathInfo.size());
            for (size_t l = 0; l < b.m_listBulletPathLine.size(); ++l)
                m_out << Format("    line %zu: %zu points, length %.3f, speed %.3f\n", l,
                                b.m_listBulletPathLine[l].GetPathPos().size(),
                                D(b.m_listBulletPathLine[l].GetPathLen()), D(b.m_listBulletPathLine[l].GetSpeed()));
        }
        return 0;
    }

    int BulletSvgCommand(const fs::path& file) {
        const fs::path target = Output();
        // The empty braces give the default Resolution, so bullets are drawn against the
        // design-size rectangle; this command does not read "--resolution".
        const ToolCameraControl camera = Camera({});
        return Write(target, BulletSvg(*ReadBullets(file), camera.GetCameraRect()));
    }

    // A node list as the authoring file holds it.
    static std::string AuthoringText(const PathTool& tool) {
        // The position in the list is the numeric node type, in the same order as kNodeKinds in
        // AuthorInput.cpp, so the words written here read back as the same types.
        static const char* const kinds[] = {"", "start", "move", "wait", "stop", "end"};
        JsonValue root = JsonValue::object();
        // The keys must be ones that ReadPathAuthoring knows, since it refuses a file with any
        // other key.
        root["userMoveDir"] = tool.m_bUseMoveDirection;
        root["loop"] = tool.m_bLoop;
        JsonValue nodes = JsonValue::array();
        for (const auto& node : tool.m_listPathObject) {
            JsonValue n = JsonValue::object();
            n["kind"] = kinds[static_cast<int>(node->GetPathInfoType())];
            n["anchor"] = static_cast<int>(node->m_eAnchor);
            n["x"] = json_convert::FloatAsWritten(node->m_vPosition.x);
            n["y"] = json_convert::FloatAsWritten(node->m_vPosition.y);
            n["straight"] = node->m_bStraight;
            n["attackStart"] = node->m_bAttackStart;
            // Left out when empty; the reader takes a missing name as empty, so nothing is lost.
            if (!node->m_strPlayAniName.empty()) n["aniName"] = node->m_strPlayAniName;
            // Written only for nodes that carry a speed. NodeKeys refuses these keys on stop and
            // end nodes, so writing them for every node would make the list unreadable.
            if (const auto* move = dynamic_cast<const ZM4Tool::PathObjectMove*>(node.get())) {
                n["speed"] = json_convert::FloatAsWritten(move->m_fSpeed);
                n["fadeTime"] = json_convert::FloatAsWritten(move->m_fSpeedFadeTime);
            }
            if (const auto* wait = dynamic_cast<const ZM4Tool::PathObjectWait*>(node.get()))
                n["wait"] = json_convert::FloatAsWritten(wait->m_fWaitTime);
            nodes.push_back(std::move(n));
        }
        root["nodes"] = std::move(nodes);
        return root.dump(2) + "\n";
    }

    std::ostream& m_out;
    std::ostream& m_err;
    const WriteOptions& m_hook;
    // Null until Run sets it, so the command methods and Output can't be called before that.
    const Args* m_args = nullptr;
};

// The settings whose file key enciphers .bytes files; empty settings when there is no such file.
eng::Settings LoadSettings(const std::vector<std::string>& args) {
    // Searches the raw words, because the settings are needed to start the engine before Runner
    // parses anything. The last "--settings" wins, as in Args, and one without a value is passed
    // over here and refused there.
    fs::path file = "config/settings.json";
    bool named = false;
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--settings") {
            file = args[i + 1];
            named = true;
        }
    std::error_code ec;
    // A missing default file is no error, so work on plain .json files needs no settings. A file
    // named on the command line must load, and so must the default once it exists.
    if (!named && !fs::exists(file, ec)) return {};
    auto settings = eng::Settings::LoadFile(file);
    if (!settings) throw InputError(file.string() + ": the settings do not load");
    return std::move(*settings);
}

}  // namespace

// Called without words, it prints the help to the error stream and returns 2; asked for help, it
// prints to the normal stream and returns 0. Neither case loads settings or starts an engine.
int RunAuthor(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              const WriteOptions& writeHook) {
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        (args.empty() ? err : out) << kHelp;
        return args.empty() ? kUsage : 0;
    }
    try {
        eng::EngineOptions options;
        options.settings = LoadSettings(args);
        // The file cipher and the monster mover run on an engine of their own.
        eng::Engine engine(std::move(options));
        // The engine is a local of this block, so it exists for the whole command and ends after
        // it, also when an InputError is thrown. Exceptions of other types are not caught here and
        // reach the caller.
        return Runner(out, err, writeHook).Run(args);
    } catch (const InputError& e) {
        err << "tamrel_author: " << e.what() << "\n";
        return kUsage;
    }
}

}  // namespace author
