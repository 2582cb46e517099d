// Shared pieces of the host tests: a transport that records what the game sent, a fixture
// that gives every test a fresh bridge, a running scene with a fresh facade, and the texts
// of the messages a purchase sends.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "host/BridgeHelper.h"
#include "host/HostTransport.h"
#include "host/SDKUtil.h"
#include "platform/Director.h"
#include "platform/KeyValueStore.h"
#include "platform/Scene.h"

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

// What the screens that ask the host have around them: an empty in-memory store, a running
// scene and a fresh facade. The test chooses the music switch (SDKUtil::setMusicEnabledSource)
// before open(); close() takes it away again.
struct FacadeStage {
    void open() {
        platform::KeyValueStore::useMemoryBackend();
        platform::Director::reset();
        scene = platform::Scene::create();
        platform::Director::getInstance()->runWithScene(scene);
        sdk = std::make_unique<SDKUtil>();
    }
    void close() {
        sdk.reset();
        platform::Director::reset();
        SDKUtil::setMusicEnabledSource({});
    }

    platform::Scene* scene = nullptr;
    std::unique_ptr<SDKUtil> sdk;
};

// The request "buyCoin" sends for a product.
inline std::string buyRequestMessage(int productId) {
    return R"({"calling_method_name":"sendAdActions","calling_method_params":{"to_group":"Ads_Group","type":"Buy","eventcode":")" +
           std::to_string(productId) + R"(","to_be_called":"BuyCallBack"}})";
}
// The "pay" event a paid purchase of the product reports.
inline std::string payMessage(int productId) {
    return R"({"calling_method_name":"userActions","calling_method_params":{"to_group":"User_Group","eventcode":"pay","info":")" +
           std::to_string(productId) + R"("}})";
}

// The lines of a text file (a host log); none when it cannot be read.
inline std::vector<std::string> readLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace hosttest
