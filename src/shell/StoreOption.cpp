#include "shell/StoreOption.h"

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
    args = std::move(rest);
    return true;
}

std::string defaultStorePath() {
    return platform::FileUtils::defaultWritablePath() + "progress.db";
}

PlayerStoreOpened openPlayerStore(const std::optional<std::string>& path, const char* program,
                                  FILE* notices) {
    PlayerStoreOpened opened;
    opened.path = path ? *path : defaultStorePath();
    platform::StoreOpenResult result = platform::SqliteStore::open(opened.path);
    opened.status = result.status;
    opened.setAsidePath = result.setAsidePath;
    if (!result.store) {
        fprintf(notices, "%s: %s\n", program, result.message.c_str());
        return opened;
    }
    if (result.status == platform::StoreOpenResult::Status::SetAside)
        fprintf(notices, "%s: %s\n", program, result.message.c_str());
    platform::KeyValueStore::setInstance(std::move(result.store));
    opened.ok = true;
    return opened;
}
