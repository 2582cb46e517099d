// HelpLayer stand-in: no steps yet.
#include "play/HelpLayer.h"

void HelpLayer::showNext(int) {}
