// LoadScene: the loading screen. It spreads the preparation over 120 frames under a
// progress bar (armature files every third frame, the four data files at frames 20, 40, 60
// and 80, the sound preloads on even frames and the audio set-up at frame 120) and on the
// 121st frame switches to the level map, whatever the bar shows by then.
#pragma once

#include <string>
#include <vector>

#include "platform/ProgressTimer.h"
#include "platform/Scene.h"

class LoadScene : public platform::Layer {
public:
    static constexpr int kLoadingFrames = 120;

    static platform::Scene* createScene();
    static LoadScene* create();
    bool init() override;

    static void ParseXmlForStar();
    static void ParseXmlEDLB();
    static void ParseXmlForHelp();
    static void ParseXmlForToDay();
    void initArmatureData();

    int frameCount() const { return m_nFrame; }
    float percentage() const { return m_fPercent; }
    const std::vector<std::string>& armatureFiles() const { return m_armatureFiles; }

private:
    void loadingStep(float dt);
    void progressStep(float dt);

    int m_nFrame = 0;
    float m_fPercent = 0;
    std::vector<std::string> m_armatureFiles;
    platform::ProgressTimer* m_bar = nullptr;
};
