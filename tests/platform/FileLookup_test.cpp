// Resolved file names are kept: a name resolves once (a miss too) until the resource root or
// the search paths change, or the kept answers are purged; absolute names are always checked.
// A file's stamp, which decides whether what it held may be kept, changes with every rewrite.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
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

// A kept level or layout is trusted only while its stamp is the same: a rewrite to another size
// changes it, and so does a file put in its place (as an editor saves) with the same size and
// modification time. A file just written is not settled yet: a rewrite within the file
// system's clock tick might not show in its times, so what it holds is not kept.
TEST(FileLookup, ARewriteChangesTheFileStamp) {
    struct Case {
        const char* what;
        const char* text;
        bool replaced;  // written beside and renamed over, its modification time put back
    } cases[] = {
        {"rewritten to another size", "a longer text", false},
        {"replaced, same size and time", "bbbb", true},
    };
    std::string dir = freshFolder("sugary-stamp-");
    for (const Case& c : cases) {
        std::string path = dir + "/level.tmx";
        enginetest::writeTextFile(path, "aaaa");
        auto before = platform::FileStamp::of(path);
        ASSERT_TRUE(before) << c.what;
        EXPECT_FALSE(before->settled()) << c.what;
        EXPECT_EQ(platform::FileStamp::of(path), before) << c.what;
        if (c.replaced) {
            std::string beside = dir + "/level.tmx.new";
            enginetest::writeTextFile(beside, c.text);
            timespec times[2] = {{0, UTIME_OMIT},
                                 {before->modifiedNs / 1000000000, before->modifiedNs % 1000000000}};
            ASSERT_EQ(utimensat(AT_FDCWD, beside.c_str(), times, 0), 0);
            ASSERT_EQ(rename(beside.c_str(), path.c_str()), 0);
        } else {
            enginetest::writeTextFile(path, c.text);
        }
        auto after = platform::FileStamp::of(path);
        ASSERT_TRUE(after) << c.what;
        EXPECT_NE(*after, *before) << c.what;
    }
    EXPECT_FALSE(platform::FileStamp::of(dir)) << "a folder has no stamp";
    EXPECT_FALSE(platform::FileStamp::of(dir + "/none.tmx"));
}

}  // namespace

namespace {

// A relative root is taken from the working folder once, when it is set: a path found under
// it can be looked up again (a level file found by number, then opened) without the root
// being put in front of it a second time, and changing folder later does not move it.
TEST(FileLookup, ARelativeRootIsResolvedOnceFromTheWorkingFolder) {
    std::string parent = freshFolder("sugary-relative-");
    std::filesystem::create_directories(parent + "/root2/Sugary_glen/levels");
    enginetest::writeTextFile(parent + "/root2/Sugary_glen/levels/1.tmx", "x");
    std::string saved = FileUtils::getInstance()->getResourceRoot();
    std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(parent);
    FileUtils* files = FileUtils::getInstance();
    files->setResourceRoot("root2");
    std::filesystem::current_path(before);

    EXPECT_EQ(files->getResourceRoot(), parent + "/root2");
    std::string found = files->fullPathForFilename("Sugary_glen/levels/1.tmx");
    EXPECT_EQ(found, parent + "/root2/Sugary_glen/levels/1.tmx");
    EXPECT_EQ(files->fullPathForFilename(found), found);
    EXPECT_EQ(files->getStringFromFile(found).value_or(""), "x");
    files->setResourceRoot(saved);
}

}  // namespace
