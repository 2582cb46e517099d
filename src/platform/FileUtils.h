// File lookup under the resource root and its search paths. A name that is not found
// resolves to an empty path; callers skip their step (no crash, no dialog).
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

// What tells one version of a file from another: a rewrite changes its size or its times.
struct FileStamp {
    uint64_t device = 0, inode = 0;
    int64_t size = -1, modifiedNs = 0, changedNs = 0;

    bool operator==(const FileStamp&) const = default;
    // The stamp of the regular file at path, or none.
    static std::optional<FileStamp> of(const std::string& path);
    // True once the file has stood unchanged for two seconds: a rewrite after that shows in
    // its stamp however coarse the file system's clock, so what it held may be kept.
    bool settled() const;
};

// What was worked out of files (a file's text, a parsed layout, a level's record), kept by key
// while the file's stamp stays the same. A value is kept only when its file stood still while it
// was made and had stood long before (FileStamp::settled), so a file just written is always
// read afresh.
template <class T>
class KeptByStamp {
public:
    // The value kept under key for the file at path, or make() afresh (a std::shared_ptr<const T>,
    // none when there is nothing to keep). A path with no file is made afresh and not kept.
    template <class Make>
    std::shared_ptr<const T> get(const std::string& path, const std::string& key, Make make) {
        std::optional<FileStamp> before = path.empty() ? std::nullopt : FileStamp::of(path);
        if (!before) return make();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            auto it = m_kept.find(key);
            if (it != m_kept.end() && it->second.stamp == *before) return it->second.value;
        }
        std::shared_ptr<const T> value = make();
        std::optional<FileStamp> after = FileStamp::of(path);
        std::lock_guard<std::mutex> lock(m_mutex);
        if (value && after == before && before->settled())
            m_kept[key] = {*before, value};
        else
            m_kept.erase(key);
        return value;
    }

private:
    struct Kept {
        FileStamp stamp;
        std::shared_ptr<const T> value;
    };
    std::mutex m_mutex;  // files may be read from more than one thread
    std::unordered_map<std::string, Kept> m_kept;
};

class FileUtils {
public:
    static FileUtils* getInstance();

    // The folder all relative names start from (the game's assets/ on the desktop); a relative
    // one is taken from the working folder at the time it is set.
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
    // The same, kept in memory while the file's stamp stays the same, for files read again and
    // again (a level on every play of it); a file changed in the last moments is read afresh.
    std::shared_ptr<const std::string> keptStringFromFile(const std::string& name) const;

    // The folder for the player's files: $XDG_DATA_HOME/sugary-glen/ when that is an
    // absolute path, else <home>/.local/share/sugary-glen/, the home being $HOME when absolute
    // or the user's home in the password database. Ends with '/'; empty when there is no
    // home at all. playerDataFolder() only names it; defaultWritablePath() also creates it.
    static std::string playerDataFolder();
    static std::string defaultWritablePath();

private:
    std::string lookUp(const std::string& name) const;

    std::string m_root;
    std::vector<std::string> m_searchPaths;
    mutable std::mutex m_cacheMutex;  // lookups may come from more than one thread
    mutable std::unordered_map<std::string, std::string> m_fullPaths;
    mutable KeptByStamp<std::string> m_texts;  // by full path
};

// The assets folder this build was made from (the default resource root).
std::string defaultResourceRoot();

}  // namespace platform
