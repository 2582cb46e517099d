// Resolved file names are kept: a name resolves once (a miss too) until the resource root or
// the search paths change, or the kept answers are purged; absolute names are always checked.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "EngineTestSupport.h"
#include "platform/FileUtils.h"

namespace {

using platform::FileUtils;

std::string freshFolder(const char* name) {
    std::string dir = ::testing::TempDir() + name + std::to_string(getpid());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/extra");
    return dir;
}

TEST(FileLookup, KeepsAnswersUntilTheRootOrSearchPathsChange) {
    std::string dir = freshFolder("sugary-lookup-");
    enginetest::ResourceRootOverride root(dir, {});
    FileUtils* files = FileUtils::getInstance();

    EXPECT_EQ(files->fullPathForFilename("late.png"), "");
    enginetest::writeTextFile(dir + "/late.png", "x");
    EXPECT_EQ(files->fullPathForFilename("late.png"), "") << "the miss is kept";
    files->purgeCachedEntries();
    EXPECT_EQ(files->fullPathForFilename("late.png"), dir + "/late.png");

    // A new search path is a new question.
    enginetest::writeTextFile(dir + "/extra/inner.png", "x");
    EXPECT_EQ(files->fullPathForFilename("inner.png"), "");
    files->addSearchPath("extra");
    EXPECT_EQ(files->fullPathForFilename("inner.png"), dir + "/extra/inner.png");

    // So is a new root: the same name resolves under it, or not at all.
    std::string other = freshFolder("sugary-lookup-other-");
    files->setResourceRoot(other);
    EXPECT_EQ(files->fullPathForFilename("late.png"), "");
    files->setResourceRoot(dir);
    EXPECT_EQ(files->fullPathForFilename("late.png"), dir + "/late.png");

    // Absolute names are the player's files: asked afresh every time.
    std::string save = other + "/save.dat";
    EXPECT_EQ(files->fullPathForFilename(save), "");
    enginetest::writeTextFile(save, "x");
    EXPECT_EQ(files->fullPathForFilename(save), save);
}

}  // namespace
