// Which screen the player is looking at, as the lab's scripts and the page's probe report it.
#pragma once

namespace platform {
class Scene;
}

// The scene being shown, or the one a scene change in progress is bringing in; none before
// the first scene runs.
platform::Scene* shownScene();
// "loading", "map", "home" or "play" after the layer the shown scene holds, else "none".
const char* shownScreenName();
