// ui::ImageView: a picture of a UI layout whose picture can be changed by name (an item's
// icon, a day's stamp). Its size follows the picture unless the layout gave it one, in
// which case every picture is stretched to that size.
#pragma once

#include "platform/UIWidget.h"

namespace platform::ui {

class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& picture, TextureResType type = TextureResType::LOCAL);

    // Changes the picture; a file name, or a frame name with PLIST.
    void loadTexture(const std::string& picture, TextureResType type = TextureResType::LOCAL);
    const std::string& getTextureFile() const { return m_picture; }
    Sprite* getVirtualRenderer() const { return m_sprite; }

    void setContentSize(Size size) override;
    bool init() override;

protected:
    RefPtr<Sprite> m_sprite;
    std::string m_picture;
};

}  // namespace platform::ui
