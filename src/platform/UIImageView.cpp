// ui::ImageView: see UIImageView.h for the contract.
#include "platform/UIImageView.h"

#include <climits>

namespace platform::ui {

// Wraps one sprite in a widget: init creates the sprite, loadTexture swaps its picture, and both
// loading and resizing fit it to the widget, so init must run first.
ImageView* ImageView::create() {
    return createNode<ImageView>();
}

ImageView* ImageView::create(const std::string& picture, TextureResType type) {
    ImageView* view = create();
    view->loadTexture(picture, type);
    return view;
}

bool ImageView::init() {
    m_sprite = Sprite::create();
    addChild(m_sprite, INT_MIN);
    return true;
}

void ImageView::loadTexture(const std::string& picture, TextureResType type) {
    m_picture = picture;
    if (type == TextureResType::PLIST)
        m_sprite->setSpriteFrame(picture);
    else
        m_sprite->setTexture(picture);
    // The scale fitted to the previous picture is dropped first, and the new fit waits until the
    // widget knows the picture's size.
    m_sprite->setScale(1);
    onPictureSizeKnown(m_sprite->getContentSize());
    stretchPicture(m_sprite, m_contentSize);
}

void ImageView::setContentSize(Size size) {
    Widget::setContentSize(size);
    stretchPicture(m_sprite, size);
}

}  // namespace platform::ui
