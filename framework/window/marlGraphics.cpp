/*
 * Releases the surface in the destructor, while the base drawable still exists.
 */
#include "marlGraphics.h"

marlGraphics::~marlGraphics() {
    releaseSurface();
}
