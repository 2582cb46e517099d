/*
 * Turns file names into paths, reads whole files and works out where the player's own files live.
 * A relative name goes through a cache of earlier answers and, on a miss, is tried on disk under
 * the root and then under each search path; changing the root or the search paths empties that
 * cache. Both text readers resolve the name first, and the keeping one reuses its text while the
 * file's stamp is unchanged.
 */
#include "platform/FileUtils.h"

#include <pwd.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

namespace {
// The error_code overload makes a failed query answer false instead of throwing; a folder is false
// too.
bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::string joinPath(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}
}  // namespace

// stat follows symbolic links, so the stamp describes the file a link leads to.
std::optional<FileStamp> FileStamp::of(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    auto ns = [](const timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec; };
    FileStamp stamp;
    stamp.device = static_cast<uint64_t>(st.st_dev);
    stamp.inode = static_cast<uint64_t>(st.st_ino);
    stamp.size = static_cast<int64_t>(st.st_size);
    stamp.modifiedNs = ns(st.st_mtim);
    stamp.changedNs = ns(st.st_ctim);
    return stamp;
}

// With a change at 10.0 s, a call at 11.5 s compares against 9.5 and says no; one at 12.5 s
// compares against 10.5 and says yes. A time in the future never counts as settled.
bool FileStamp::settled() const {
    constexpr int64_t kSettleNs = 2'000'000'000;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    int64_t nowNs = static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
    return modifiedNs < nowNs - kSettleNs && changedNs < nowNs - kSettleNs;
}

std::string defaultResourceRoot() {
#ifdef SUGARY_SOURCE_ASSETS
    return SUGARY_SOURCE_ASSETS;
#else
    return "assets";
#endif
}

FileUtils* FileUtils::getInstance() {
    // Built on first use and never deleted, so it stays usable while other statics are destroyed
    // at exit.
    static FileUtils* instance = [] {
        auto* f = new FileUtils();
        f->setResourceRoot(defaultResourceRoot());
        return f;
    }();
    return instance;
}

void FileUtils::setResourceRoot(const std::string& root) {
    // Kept absolute: a path found under a relative root is relative too, and looking it up
    // again would put the root in front of it a second time.
    std::error_code ec;
    m_root = root.empty() ? root : fs::absolute(root, ec).lexically_normal().string();
    if (ec) m_root = root;
    while (m_root.size() > 1 && m_root.back() == '/') m_root.pop_back();
    purgeCachedEntries();
}

void FileUtils::addSearchPath(const std::string& path) {
    // A repeat returns early, which leaves the kept answers in place.
    for (const auto& p : m_searchPaths)
        if (p == path) return;
    m_searchPaths.push_back(path);
    purgeCachedEntries();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    m_searchPaths = paths;
    purgeCachedEntries();
}

void FileUtils::purgeCachedEntries() {
    std::lock_guard<std::mutex> lock(m_cacheMutex);
    m_fullPaths.clear();
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    // Absolute names are the player's own files (saves, settings): always asked afresh.
    if (name[0] == '/') return isRegularFile(name) ? name : "";
    // Held through the disk lookup as well; the mutex is not recursive, so lookUp must not call
    // back into this function or purgeCachedEntries.
    std::lock_guard<std::mutex> lock(m_cacheMutex);
    auto kept = m_fullPaths.find(name);
    if (kept != m_fullPaths.end()) return kept->second;
    std::string path = lookUp(name);
    m_fullPaths.emplace(name, path);
    return path;
}

// With root /g and search path "ui", "a.png" is tried as /g/a.png, then /g/ui/a.png; the first
// regular file wins.
std::string FileUtils::lookUp(const std::string& name) const {
    std::string candidate = joinPath(m_root, name);
    if (isRegularFile(candidate)) return candidate;
    for (const auto& dir : m_searchPaths) {
        std::string base = !dir.empty() && dir[0] == '/' ? dir : joinPath(m_root, dir);
        candidate = joinPath(base, name);
        if (isRegularFile(candidate)) return candidate;
    }
    return "";
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    // An empty file gives an empty string, which callers can tell from the nullopt of a missing
    // one.
    return out.str();
}

std::shared_ptr<const std::string> FileUtils::keptStringFromFile(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) return nullptr;
    // The full path serves as both file and key, so different names for one resolved path share a
    // single text. A failed read gives null, which is not kept.
    return m_texts.get(path, path, [&]() -> std::shared_ptr<const std::string> {
        auto text = getStringFromFile(path);
        return text ? std::make_shared<const std::string>(std::move(*text)) : nullptr;
    });
}

std::string FileUtils::playerDataFolder() {
    // The XDG base directory rules: a relative XDG_DATA_HOME is ignored, and so is an empty
    // or relative HOME; the home folder then comes from the password database, never from
    // whatever folder the game was started in.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return joinPath(xdg, "sugary-glen") + "/";
    std::string home;
    if (const char* fromEnvironment = std::getenv("HOME"); fromEnvironment && fromEnvironment[0] == '/') {
        home = fromEnvironment;
    } else {
        // Holds the strings that the entry points into, so the folder is copied to home before
        // this goes out of scope.
        std::vector<char> buffer(16384);
        passwd entry{};
        passwd* found = nullptr;
        if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
            found->pw_dir && found->pw_dir[0] == '/')
            home = found->pw_dir;
    }
    if (home.empty()) return "";
    return joinPath(joinPath(home, ".local/share"), "sugary-glen") + "/";
}

std::string FileUtils::defaultWritablePath() {
    std::string dir = playerDataFolder();
    if (dir.empty()) return dir;
    std::error_code ec;
    // Creates missing parents too. A failure is not reported: the path is returned regardless, and
    // the caller meets the error when writing.
    fs::create_directories(dir, ec);
    return dir;
}

}  // namespace platform
