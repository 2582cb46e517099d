/*
 * Turns window mouse events into touch events, converting pixels to design coordinates. m_pressed
 * gates each step, so moves, ends and cancels go out only after a press.
 */
#include "platform/MouseTouchBridge.h"

#include "platform/Input.h"

namespace platform {

void MouseTouchBridge::buttonDown(int pixelX, int pixelY) {
    if (m_pressed) return;
    m_pressed = true;
    m_dispatcher->dispatchTouchBegan(m_viewport->toDesign(float(pixelX), float(pixelY)));
}

void MouseTouchBridge::motion(int pixelX, int pixelY) {
    if (!m_pressed) return;
    m_dispatcher->dispatchTouchMoved(m_viewport->toDesign(float(pixelX), float(pixelY)));
}

void MouseTouchBridge::buttonUp(int pixelX, int pixelY) {
    if (!m_pressed) return;
    // Cleared before dispatching, so a handler that calls cancel() does not send a second ending.
    m_pressed = false;
    m_dispatcher->dispatchTouchEnded(m_viewport->toDesign(float(pixelX), float(pixelY)));
}

void MouseTouchBridge::cancel() {
    if (!m_pressed) return;
    m_pressed = false;
    m_dispatcher->dispatchTouchCancelled();
}

}  // namespace platform
