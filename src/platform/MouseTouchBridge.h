// MouseTouchBridge: the mouse as the game's one touch. A left-button press begins the touch,
// motion while the button is held moves it and the release ends it, each delivered to the
// director's event dispatcher in design coordinates through the window's viewport. Motion
// without a press is ignored, and a second press while one is held is ignored, so the game
// always sees began, moved..., ended in that order.
#pragma once

#include "platform/DesignViewport.h"

namespace platform {

class EventDispatcher;

class MouseTouchBridge {
public:
    MouseTouchBridge(EventDispatcher* dispatcher, const DesignViewport* viewport)
        : m_dispatcher(dispatcher), m_viewport(viewport) {}

    void buttonDown(int pixelX, int pixelY);
    void motion(int pixelX, int pixelY);
    void buttonUp(int pixelX, int pixelY);
    // The window lost the mouse (focus lost, window closing): the touch is cancelled.
    void cancel();
    bool isPressed() const { return m_pressed; }

private:
    EventDispatcher* m_dispatcher;
    const DesignViewport* m_viewport;
    bool m_pressed = false;
};

}  // namespace platform
