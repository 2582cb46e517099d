// The node kinds the screens use beyond sprites and labels: clipping areas, progress bars,
// menus of image buttons and scroll views.
#pragma once

#include "platform/ClippingNode.h"
#include "platform/Menu.h"
#include "platform/ProgressTimer.h"
#include "platform/ScrollView.h"
