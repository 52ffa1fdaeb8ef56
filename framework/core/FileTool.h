#pragma once
// Build-time helpers: FileTool collects the files of given folders and
// extensions; AssetBundleInfo and AssetBundleBuildData describe built bundles
// in the shape of the bundle list the asset-bundle manager reads.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tamrelEditor {

struct stFileItem {
    std::string strFileName;      // with its extension
    std::string strPureFileName;  // without its extension
    std::string strFilePath;      // the folder it was found in, as the search built it
};

class FileTool {
public:
    // For each folder (local path + folder name) that exists, the files
    // matching "*.<extension>" for each extension in order. A single
    // extension text is used whole. Subfolders are not searched.
    void StartAddFileList(const std::vector<std::string>& folderNames, const std::vector<std::string>& extensions,
                          const std::string& localPath);
    void StartAddFileList(const std::vector<std::string>& folderNames, const std::string& extension,
                          const std::string& localPath);
    // The extensions text is split on ","; with subfolders, every subfolder
    // (by its full path) is searched first, deepest first.
    void StartAddFileList(const std::string& folderName, const std::string& extensions, const std::string& localPath,
                          bool subfolders = false);
    void Clear() { m_listFile.clear(); }
    const std::vector<stFileItem>& GetList() const { return m_listFile; }
    // Whether a listed file has that name, ignoring letter case.
    bool IsExistFileName(std::string_view fileName) const;
    // Whether the folder exists and holds a file matching the name or pattern ("*" and "?").
    static bool IsExistFile(const std::string& folderName, const std::string& pattern, const std::string& localPath);

    std::vector<stFileItem> m_listFile;

private:
    // Appends the folder's files matching the pattern; false when the folder cannot be listed.
    bool AddMatching(const std::string& folder, const std::string& pattern);
};

struct AssetBundleInfo {
    std::string AssetBundleName;
    std::string hash;
    uint32_t CRC = 0;
    std::vector<std::string> assets;
};

struct AssetBundleBuildData {
    std::vector<AssetBundleInfo> abInfos;
};

}  // namespace tamrelEditor
