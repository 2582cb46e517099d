/*
 * Shows a randomly chosen picture and silences the game until it closes itself. init mutes and
 * close unmutes, so the two must stay paired.
 */
#include "shell/Loading.h"

#include <cstdlib>

#include "host/SDKApi.h"
#include "platform/Action.h"
#include "shell/GameApp.h"
#include "shell/PlayerState.h"

using namespace platform;

Loading* Loading::create() {
    return createNode<Loading>();
}

bool Loading::init() {
    Layer::init();
    // A failed layout returns before the sound is muted, so nothing has to be restored.
    if (!loadLayout("loadingLayer.csb", "Panel_loading", Options{false, false, false})) return false;
    // The remainder is 0 to 2, so adding 1 selects Image_1 to Image_3.
    const int picture = static_cast<int>(lrand48() % 3) + 1;
    show(find(background(), "Image_" + std::to_string(picture)), true);
    finishOpening();
    Node* holder = background() ? background() : layoutRoot();
    holder->runAction(Sequence::create(DelayTime::create(2.0f), CallFunc::create([this] { close(); })));
    runAction(Sequence::create(DelayTime::create(0.3f),
                               CallFunc::create([] { SDKApi::addUserEvent("loading", "visible"); })));
    if (g_App) g_App->setAllMusicAndSound(false);
    return true;
}

void Loading::close() {
    // A second call must not restore the sound or report "gone" again.
    if (m_bClosed) return;
    m_bClosed = true;
    if (g_App) g_App->setAllMusicAndSound(true);
    SDKApi::addUserEvent("loading", "gone");
    closeDlg();
}
