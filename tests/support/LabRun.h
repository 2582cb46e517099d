// Runs `sugary-lab` from a test and reads the JSON it prints.
#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>

#include "ProgramRun.h"

namespace testsupport {

using LabRun = ProgramRun;

// `sugary-lab ARGS`, the arguments shell-quoted already where they need it.
inline LabRun runLab(const std::string& args) {
    return runProgram(SUGARY_LAB_EXE, args);
}

// A level of the test fixtures, quoted for the command line.
inline std::string fixtureLevel(const std::string& name) {
    return std::string("'") + SUGARY_FIXTURES + "/levels/" + name + "'";
}

// The lab's output as a JSON document; output that is not JSON fails the test that read it.
inline rapidjson::Document parseJson(const std::string& text) {
    rapidjson::Document d;
    d.Parse(text.c_str());
    EXPECT_FALSE(d.HasParseError()) << text;
    return d;
}

}  // namespace testsupport
