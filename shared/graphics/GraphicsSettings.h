#pragma once
// Which deliverable the images are loaded for: the applet loads them from its module "bc.cpl"
// and tells the user when that module is missing; the viewer loads them from its own module.
// The deliverable's application object sets it once, before any window opens.

#include "shared/model/ModelSettings.h"

void SetGraphicsDeliverable(Deliverable value);
Deliverable GraphicsDeliverable();
