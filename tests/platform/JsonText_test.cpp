// Names put into the lab's JSON lines read back as they were, whatever they hold: quotes,
// backslashes, line ends and other control characters included.
#include "platform/JsonText.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>

namespace {

TEST(JsonText, EveryNameReadsBackAsItWas) {
    const std::string names[] = {
        "level_refill.tmx",
        "",
        "say \"hi\"",
        "C:\\levels\\1.tmx",
        "two\nlines",
        "tab\there",
        std::string("nul\0inside", 10),
        "\x01\x1f",
        "caf\xc3\xa9",
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::string quoted = platform::jsonQuoted(name);
        rapidjson::Document d;
        d.Parse(quoted.c_str(), quoted.size());
        ASSERT_FALSE(d.HasParseError()) << quoted;
        ASSERT_TRUE(d.IsString());
        EXPECT_EQ(std::string(d.GetString(), d.GetStringLength()), name);
    }
}

}  // namespace
