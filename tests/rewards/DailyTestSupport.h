// Shared set-up for the daily reward dialogs: the shell's screen fixture (assets, in-memory
// store, virtual clock, recording audio), the dialogs installed as the map's openers, and a
// recording host transport so the adverts and videos a dialog asks for can be read back.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../host/HostTestSupport.h"
#include "../shell/ShellTestSupport.h"
#include "platform/KeyValueStore.h"
#include "platform/UIWidgets.h"
#include "rewards/DialogFrame.h"
#include "rewards/RewardDialogs.h"

namespace dailytest {

class DailyTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        installRewardDialogs();
        transport = std::make_shared<hosttest::RecordingTransport>();
        BridgeHelper::setTransport(transport);
        // Adverts are asked for only past the first levels.
        platform::KeyValueStore::getInstance()->setIntegerForKey("AvailableLevelIndex", 10);
        scene = platform::Scene::create();
        platform::Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override {
        BridgeHelper::setTransport(nullptr);
        ShellTest::TearDown();
    }

    // Opens a dialog as the map would, on the bare scene.
    template <class T>
    T* open(T* dialog) {
        EXPECT_NE(dialog, nullptr);
        if (dialog) scene->addChild(dialog, DialogFrame::kMapZOrder);
        frames(1);
        return dialog;
    }
    std::vector<DialogFrame*> openDialogs() const { return DialogFrame::openDialogs(scene); }

    // Messages sent to the host that mention `word` (an advert or video wire name).
    int sentWith(const std::string& word) const {
        return static_cast<int>(
            std::count_if(transport->sent.begin(), transport->sent.end(),
                          [&](const std::string& m) { return m.find(word) != std::string::npos; }));
    }

    template <class T = platform::Node>
    static T* child(platform::Node* parent, const std::string& name) {
        return parent ? dynamic_cast<T*>(parent->getChildByName(name)) : nullptr;
    }
    static bool enabled(platform::Node* node) {
        auto* w = dynamic_cast<platform::ui::Widget*>(node);
        return w && w->isEnabled();
    }
    static bool visible(platform::Node* node) { return node && node->isVisible(); }
    static std::string textOf(platform::Node* node) {
        if (auto* bm = dynamic_cast<platform::ui::TextBMFont*>(node)) return bm->getString();
        return "";
    }

    platform::Scene* scene = nullptr;
    std::shared_ptr<hosttest::RecordingTransport> transport;
};

}  // namespace dailytest
