// File lookup under the resource root and its search paths. A name that is not found
// resolves to an empty path; callers skip their step (no crash, no dialog).
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

class FileUtils {
public:
    static FileUtils* getInstance();

    // The folder all relative names start from (the game's assets/ on the desktop).
    void setResourceRoot(const std::string& root);
    const std::string& getResourceRoot() const { return m_root; }
    // Extra folders, relative to the root or absolute, tried in order after the root itself.
    void addSearchPath(const std::string& path);
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }

    // Absolute path of an existing file, or "" when there is none. Absolute names are checked
    // as they are. A name is tried under the root, then each search path. The answer for a
    // relative name (a miss included) is kept until the root or the search paths change:
    // every new piece asks for its picture, and the art does not change while the game runs.
    std::string fullPathForFilename(const std::string& name) const;
    // Forgets the kept answers, for a caller that adds or removes files under the root.
    void purgeCachedEntries();
    bool isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }
    // Whole file contents, or none when missing or unreadable.
    std::optional<std::string> getStringFromFile(const std::string& name) const;

    // The folder for the player's files: $XDG_DATA_HOME/sugary-glen/, else
    // ~/.local/share/sugary-glen/ (created when missing). Ends with '/'.
    static std::string defaultWritablePath();

private:
    std::string lookUp(const std::string& name) const;

    std::string m_root;
    std::vector<std::string> m_searchPaths;
    mutable std::mutex m_cacheMutex;  // lookups may come from more than one thread
    mutable std::unordered_map<std::string, std::string> m_fullPaths;
};

// The assets folder this build was made from (the default resource root).
std::string defaultResourceRoot();

}  // namespace platform
