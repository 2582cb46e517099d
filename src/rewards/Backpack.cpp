/*
 * Fills the owned-booster labels once, when the dialog is built, so later changes to the stock do
 * not show until it is opened again.
 */
#include "rewards/Backpack.h"

#include <string>

#include "platform/UIWidgets.h"
#include "shell/PlayerState.h"

using namespace platform;

Backpack* Backpack::create() {
    return createNode<Backpack>();
}

bool Backpack::init() {
    Layer::init();
    if (!loadLayout("bagLayer.csb", "Panel_bp", Options{false, true, true})) return false;
    Node* bg = background();
    bindButton(bg, "Button_close", [this](Ref* s) { onClose(s); });
    for (int k = 1; k <= 8; ++k) {
        find(bg, "Image_tool" + std::to_string(k));  // the art is the layout's
        // Label 3 reads g_nBoosterBFCount[2], label 4 g_nBoosterCount[0] and label 8
        // g_nBoosterCount[4].
        const int owned = k <= 3 ? g_nBoosterBFCount[k - 1] : g_nBoosterCount[k - 4];
        setText(find(bg, "Bfl_" + std::to_string(k)), std::to_string(owned));
    }
    finishOpening();
    return true;
}
