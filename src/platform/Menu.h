// Menus of image buttons: a button is pressed by a touch that begins and ends on it.
#pragma once

#include <functional>

#include "platform/Scene.h"
#include "platform/Sprite.h"

namespace platform {

using MenuCallback = std::function<void(Ref*)>;

// An image button: normal, selected and disabled pictures and a click handler.
class MenuItemImage : public Node {
public:
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const MenuCallback& callback);
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, const MenuCallback& callback);
    // Frame-name variants.
    static MenuItemImage* createWithFrames(const std::string& normal, const std::string& selected,
                                           const MenuCallback& callback);
    void setCallback(const MenuCallback& cb) { m_callback = cb; }
    void setEnabled(bool e);
    bool isEnabled() const { return m_enabled; }
    void selected();
    void unselected();
    bool isSelected() const { return m_selected; }
    void activate();  // calls the handler when enabled
    Sprite* getNormalImage() const { return m_normal; }
    Sprite* getSelectedImage() const { return m_selectedImage; }
    void setNormalImage(Sprite* s);
    void setSelectedImage(Sprite* s);
    bool init(const std::string& normal, const std::string& selected, const std::string& disabled,
              const MenuCallback& callback, bool frames);

private:
    RefPtr<Sprite> m_normal, m_selectedImage, m_disabledImage;
    MenuCallback m_callback;
    bool m_enabled = true, m_selected = false;
};

// Holds menu items and turns a touch that begins and ends on one item into its click.
class Menu : public Layer {
public:
    static Menu* create();
    static Menu* createWithItems(const std::vector<MenuItemImage*>& items);
    template <class... I>
    static Menu* create(MenuItemImage* first, I*... rest) {
        return createWithItems({first, rest...});
    }
    bool init() override;
    void setEnabled(bool e) { m_enabled = e; }
    bool isEnabled() const { return m_enabled; }
    void alignItemsHorizontallyWithPadding(float padding);
    void alignItemsVerticallyWithPadding(float padding);

private:
    MenuItemImage* itemAt(Vec2 world) const;
    RefPtr<MenuItemImage> m_pressed;
    bool m_enabled = true;
};

}  // namespace platform
