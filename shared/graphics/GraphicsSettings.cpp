/*
 * Keeps one process-wide deliverable value, atomic so threads may share it; Applet until set.
 */
#include "shared/graphics/GraphicsSettings.h"

#include <atomic>

namespace {
std::atomic<Deliverable> deliverable{Deliverable::Applet};
}

void SetGraphicsDeliverable(Deliverable value) {
    deliverable = value;
}

Deliverable GraphicsDeliverable() {
    return deliverable;
}
