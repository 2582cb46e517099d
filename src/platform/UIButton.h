// ui::Button: a button of a UI layout with normal, pressed and disabled pictures and a
// caption. It takes touches from the start; the click handler runs for a touch that began
// and ends on it while it is enabled (see ui::Widget). A disabled or not-bright button
// shows its disabled picture; a missing picture for a state shows the normal one.
#pragma once

#include "platform/Label.h"
#include "platform/UIWidget.h"

namespace platform::ui {

class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& picture, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& picture, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& picture, TextureResType type = TextureResType::LOCAL);

    void setTitleText(const std::string& text);
    const std::string& getTitleText() const;
    void setTitleFontName(const std::string& font);
    void setTitleFontSize(float size);
    void setTitleColor(Color3B color);
    Label* getTitleRenderer() const { return m_title; }

    // The picture shown now: "normal", "pressed" or "disabled".
    std::string currentLook() const;
    Sprite* getRendererNormal() const { return m_normal; }
    Sprite* getRendererClicked() const { return m_pressed; }
    Sprite* getRendererDisabled() const { return m_disabled; }

    void setContentSize(Size size) override;
    bool init() override;

    void setEnabled(bool enabled) override;
    void setBright(bool bright) override;

protected:
    void onPressStateChanged() override;

private:
    void loadInto(RefPtr<Sprite>& slot, const std::string& picture, TextureResType type, bool sizes);
    void updateLook();
    void layoutChildren();

    RefPtr<Sprite> m_normal, m_pressed, m_disabled;
    RefPtr<Label> m_title;
};

}  // namespace platform::ui
