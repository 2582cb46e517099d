// A player on 1 June 2040, after the signed 32-bit clock ran out in January 2038: the save
// time still reads as that day, so a start five minutes after taking the day's sign-in
// reward is the same day and offers no second one. Two real `sugary-lab script` runs.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <fstream>
#include <string>

#include "../platform/StoreTestSupport.h"
#include "../support/LabRun.h"

namespace {

using testsupport::LabRun;
using testsupport::shellQuoted;

TEST(SaveTimeAfter2038, FiveMinutesLaterIsTheSameDayWithOneSignInReward) {
    storetest::TempFolder folder;
    const std::string store = shellQuoted(folder.file("progress.db"));
    for (std::string step : {"init", "set AvailableLevelIndex 7"})
        ASSERT_EQ(testsupport::runLab("save " + step + " --store " + store).exitCode, 0) << step;
    std::ofstream(folder.file("take.script")) << "wait 4\ntap Button_get\nwait 2\ndump\n";
    std::ofstream(folder.file("look.script")) << "wait 4\ndump\n";
    auto play = [&](const char* script, const char* clock) {
        LabRun run = testsupport::runLab("script " + shellQuoted(folder.file(script)) + " --store " + store +
                                         " --clock '" + clock + "'");
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return testsupport::parseJson(run.out);
    };

    rapidjson::Document took = play("take.script", "2040-06-01 12:00:00");
    ASSERT_TRUE(took.IsObject());
    EXPECT_EQ(took["player"]["daily"]["sign_index"].GetInt(), 1) << "the reward of the new day was taken";
    EXPECT_TRUE(took["player"]["daily"]["sign_taken"].GetBool());

    rapidjson::Document later = play("look.script", "2040-06-01 12:05:00");
    ASSERT_TRUE(later.IsObject());
    EXPECT_EQ(later["player"]["daily"]["sign_index"].GetInt(), 1);
    EXPECT_TRUE(later["player"]["daily"]["sign_taken"].GetBool()) << "the same day: taken already";
    for (const auto& dialog : later["dialogs"].GetArray())
        EXPECT_STRNE(dialog.GetString(), "signLayer.csb") << "no second sign-in offered";
}

}  // namespace
