// ui::LoadingBar: a horizontal bar of a UI layout filled to a percentage (0 to 100,
// clamped), from the left or from the right, its picture stretched to the bar's size.
#pragma once

#include "platform/UIWidget.h"
#include "platform/Widgets.h"

namespace platform::ui {

class LoadingBar : public Widget {
public:
    enum class Direction { LEFT, RIGHT };

    static LoadingBar* create();
    static LoadingBar* create(const std::string& picture, float percent = 0);

    void loadTexture(const std::string& picture, TextureResType type = TextureResType::LOCAL);
    void setPercent(float percent);  // clamped to 0..100
    float getPercent() const { return m_percent; }
    void setDirection(Direction d);
    Direction getDirection() const { return m_direction; }
    ProgressTimer* getVirtualRenderer() const { return m_bar; }

    void setContentSize(Size size) override;
    bool init() override;

private:
    void layoutBar();

    RefPtr<ProgressTimer> m_bar;
    float m_percent = 0;
    Direction m_direction = Direction::LEFT;
};

}  // namespace platform::ui
