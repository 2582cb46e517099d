// DebugOverlay: the board's state on screen (busy, turnActive, cascadeCount, stillTime and a
// few more), refreshed every frame, so a designer sees why the board waits. Hidden until
// toggled; kept in every build.
#pragma once

#include <array>

#include "platform/Label.h"
#include "platform/Scene.h"

class DebugOverlay : public platform::Node {
public:
    static DebugOverlay* create();
    bool init() override;
    void update(float dt) override;
    void toggle() { setVisible(!isVisible()); }

private:
    static constexpr int kLines = 6;
    std::array<platform::Label*, kLines> m_lines{};
};
