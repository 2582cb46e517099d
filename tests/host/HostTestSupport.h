// Shared pieces of the host tests: a transport that records what the game sent, and a
// fixture that gives every test a fresh bridge and facade.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/BridgeHelper.h"
#include "host/HostTransport.h"

namespace hosttest {

class RecordingTransport : public HostTransport {
public:
    bool send(const std::string& json) override {
        sent.push_back(json);
        return true;
    }
    std::vector<std::string> sent;
};

// Installs a recording transport for the test and takes every handler away afterwards.
class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        transport = std::make_shared<RecordingTransport>();
        BridgeHelper::setTransport(transport);
    }
    void TearDown() override {
        BridgeHelper::setTransport(nullptr);
        BridgeHelper::RemoveSelectorsInGroup("Ads_Group");
        BridgeHelper::RemoveSelectorsInGroup("User_Group");
        BridgeHelper::RemoveSelectorsInGroup("Test_Group");
    }
    const std::vector<std::string>& sent() const { return transport->sent; }

    std::shared_ptr<RecordingTransport> transport;
};

}  // namespace hosttest
