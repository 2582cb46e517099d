// All the node kinds of UI layouts (namespace platform::ui) in one include: panels, image
// views, buttons, bitmap-font and plain labels, loading bars and list views. Each is a
// Node, so a screen finds them by name one level at a time (getChildByName) and moves,
// hides or animates them like any node. Touch handling is ui::Widget's (UIWidget.h).
#pragma once

#include "platform/UIButton.h"
#include "platform/UIImageView.h"
#include "platform/UIListView.h"
#include "platform/UILoadingBar.h"
#include "platform/UIPanel.h"
#include "platform/UIText.h"
#include "platform/UITextBMFont.h"
#include "platform/UIWidget.h"
