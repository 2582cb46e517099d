/*
 * Starts the media libraries one after another, giving up with a message at a checked failure, and
 * separately sets the screen scaling, search path and sprite frames.
 */
#include "shell/FrontEndStart.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Sprite.h"

using namespace platform;

bool startMediaLibraries(int imageFormats, std::string& error) {
    // Flag 0 starts no subsystem, so video, audio or events still need their own SDL_InitSubSystem
    // call.
    if (SDL_Init(0) != 0) {
        error = std::string("SDL could not start: ") + SDL_GetError();
        return false;
    }
    IMG_Init(imageFormats);
    if (TTF_Init() != 0) {
        error = std::string("the font library could not start: ") + TTF_GetError();
        return false;
    }
    return true;
}

void setUpDesignScreen() {
    // GameApp::start sets this size, policy and search path again, so change both together.
    Director::getInstance()->setDesignResolutionSize(512, 911, ResolutionPolicy::ExactFit);
    FileUtils::getInstance()->addSearchPath("csb_ui_glen");
    // The atlases' frames are single pictures here.
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("Sugary_glen/jewels_common/jewels.plist");
    frames->addSpriteFramesWithFile("Sugary_glen/game/game.plist");
    frames->addSpriteFramesWithFile("Sugary_glen/plist/metor.plist");
    frames->addSpriteFramesWithFile("Sugary_glen/plist/belt2.plist");
}
