// Reading the substitute host's options from a command line.
#include "host/HostOptions.h"

#include <gtest/gtest.h>

namespace {

// The arguments hold four pairs, so the options stand at 0, 2, 4 and 6. A successful read moves
// the index by two, from the option past its value; anything else leaves it where it was.
TEST(HostOptionsTest, ReadsEachOptionAndStepsPastItsValue) {
    std::vector<std::string> args = {"--host",       "never", "--level",    "3",
                                     "--host-delay", "2.5",   "--host-log", "out.jsonl"};
    HostOptions options;
    std::string error;
    size_t i = 0;
    EXPECT_TRUE(parseHostOption(args, i, options, error));
    EXPECT_EQ(i, 2u);
    // A false return has two meanings that only the error text tells apart: empty for an option
    // that belongs to someone else, filled for one of these options with a bad value.
    EXPECT_FALSE(parseHostOption(args, i, options, error));  // not ours
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(i, 2u);
    // Index 2 holds "--level", which the caller has to step over itself together with its value;
    // reading resumes at "--host-delay".
    i = 4;
    EXPECT_TRUE(parseHostOption(args, i, options, error));
    EXPECT_TRUE(parseHostOption(args, i, options, error));
    EXPECT_EQ(i, args.size());
    // The index now equals the size, 8. The call must notice that before it looks at an argument.
    EXPECT_FALSE(parseHostOption(args, i, options, error));  // past the end
    EXPECT_EQ(options.mode, HostOptions::Mode::Never);
    EXPECT_FLOAT_EQ(options.delaySeconds, 2.5f);
    EXPECT_EQ(options.logPath, "out.jsonl");
}

TEST(HostOptionsTest, ModesByName) {
    struct Case {
        const char* name;
        HostOptions::Mode mode;
    } cases[] = {{"succeed", HostOptions::Mode::Succeed},
                 {"fail", HostOptions::Mode::Fail},
                 {"never", HostOptions::Mode::Never}};
    for (const auto& c : cases) {
        HostOptions options;
        // The starting mode is made to differ from the expected one, so the read has to change it:
        // Never when Fail is expected, otherwise Fail. Without this, the "succeed" case would pass
        // on the default alone.
        options.mode = HostOptions::Mode::Fail == c.mode ? HostOptions::Mode::Never : HostOptions::Mode::Fail;
        std::vector<std::string> args = {"--host", c.name};
        size_t i = 0;
        std::string error;
        ASSERT_TRUE(parseHostOption(args, i, options, error)) << error;
        EXPECT_EQ(options.mode, c.mode);
        // modeName has to be the inverse of the parser, giving back the very word that was read.
        EXPECT_STREQ(modeName(options.mode), c.name);
    }
}

// "nan" and "inf" are texts that the standard number parsers accept, so being a number is not
// enough. "1s" begins with a number but has something left over, and "3601" shows that there is an
// upper bound.
TEST(HostOptionsTest, BadOrMissingValuesAreRefusedWithAReasonAndChangeNothing) {
    const std::vector<std::vector<std::string>> bad = {
        {"--host"},
        {"--host", "Succeed"},
        {"--host", ""},
        {"--host-delay"},
        {"--host-delay", "-1"},
        {"--host-delay", "abc"},
        {"--host-delay", "1s"},
        {"--host-delay", "nan"},
        {"--host-delay", "inf"},
        {"--host-delay", "3601"},
        {"--host-delay", ""},
        {"--host-log"},
        {"--host-log", ""},
    };
    for (const auto& args : bad) {
        HostOptions options;
        size_t i = 0;
        std::string error;
        EXPECT_FALSE(parseHostOption(args, i, options, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
        // The index still points at the refused option, and the checks below compare the options
        // with their defaults: Succeed, one second and no log path.
        EXPECT_EQ(i, 0u);
        EXPECT_EQ(options.mode, HostOptions::Mode::Succeed);
        EXPECT_FLOAT_EQ(options.delaySeconds, 1.f);
        EXPECT_TRUE(options.logPath.empty());
    }
}

// This overload takes the count and array of a main function, so reading starts at 1, past the
// program name, and the same rules for the index and the error apply.
TEST(HostOptionsTest, ReadsFromAMainsArgv) {
    const char* argv[] = {"sugary", "--fullscreen", "--host-delay", "0", "--host", "fail"};
    int argc = 6;
    HostOptions options;
    std::string error;
    int i = 1;
    EXPECT_FALSE(parseHostOption(argc, const_cast<char**>(argv), i, options, error));
    EXPECT_TRUE(error.empty());
    i = 2;
    EXPECT_TRUE(parseHostOption(argc, const_cast<char**>(argv), i, options, error));
    EXPECT_EQ(i, 4);
    EXPECT_TRUE(parseHostOption(argc, const_cast<char**>(argv), i, options, error));
    EXPECT_EQ(i, 6);
    EXPECT_EQ(options.mode, HostOptions::Mode::Fail);
    EXPECT_FLOAT_EQ(options.delaySeconds, 0.f);
    // The array has no null pointer after its last element, as a real argv would, so the missing
    // value must be noticed from the count of 2.
    const char* truncated[] = {"sugary", "--host"};
    i = 1;
    EXPECT_FALSE(parseHostOption(2, const_cast<char**>(truncated), i, options, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
