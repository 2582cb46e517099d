/*
 * Takes the save path out of the command line, opens the store there or at the default place, and
 * installs it as the process-wide store. One notice sink, shared by the whole process, carries the
 * messages: openPlayerStore points it at the caller's stream before anything can fail, so every
 * early return can still report through it.
 */
#include "shell/StoreOption.h"

#include <csignal>

#include "platform/FileUtils.h"
#include "platform/KeyValueStore.h"

bool takeStoreOption(std::vector<std::string>& args, std::optional<std::string>& path, std::string& error) {
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--store") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = "--store needs a file path";
                return false;
            }
            // Stepping over the value keeps it out of `rest`; whatever follows is taken as the
            // path, even text that begins with dashes.
            path = args[++i];
        } else if (arg.rfind("--store=", 0) == 0) {
            if (arg.size() == 8) {
                error = "--store needs a file path";
                return false;
            }
            path = arg.substr(8);
        } else {
            rest.push_back(arg);
        }
    }
    // Reached only when every option parsed, so a failed call leaves `args` as it was, though
    // `path` may already hold an earlier option's value.
    args = std::move(rest);
    return true;
}

std::string defaultStorePath() {
    const std::string folder = platform::FileUtils::defaultWritablePath();
    // An empty folder has to stay empty: the bare file name would put the save in the current
    // directory.
    return folder.empty() ? "" : folder + "progress.db";
}

namespace {
struct NoticeSink {
    std::string program = "sugary";
    FILE* out = stderr;
};
NoticeSink& noticeSink() {
    static NoticeSink sink;
    return sink;
}
}  // namespace

void setStoreNotices(const char* program, FILE* out) {
    noticeSink() = {program ? program : "sugary", out ? out : stderr};
}

void storeNotice(const std::string& text) {
    fprintf(noticeSink().out, "%s: %s\n", noticeSink().program.c_str(), text.c_str());
}

PlayerStoreOpened openPlayerStore(const std::optional<std::string>& path, const char* program, FILE* notices,
                                  platform::SqliteStore::Mode mode, double lockWaitSeconds) {
    using Status = platform::StoreOpenResult::Status;
    setStoreNotices(program, notices);
    // A save that would pass a file size limit fails with the reason instead of the
    // process being killed in the middle of it.
    std::signal(SIGXFSZ, SIG_IGN);
    PlayerStoreOpened opened;
    // A given but empty path does not fall back to the default; it ends in the notice below.
    opened.path = path ? *path : defaultStorePath();
    if (opened.path.empty()) {
        storeNotice(
            "there is no home folder to keep the save in (HOME is not set and the user has none); "
            "give one with --store PATH");
        return opened;
    }
    platform::StoreOpenResult result = platform::SqliteStore::open(opened.path, mode, lockWaitSeconds);
    opened.status = result.status;
    opened.setAsidePath = result.setAsidePath;
    if (!result.message.empty()) storeNotice(result.message);
    // A damaged result is turned away even if it carries a store, so setInstance is not reached
    // and the current store stays.
    if (!result.store || result.status == Status::Damaged) return opened;
    platform::KeyValueStore::setInstance(std::move(result.store));
    opened.ok = true;
    return opened;
}
