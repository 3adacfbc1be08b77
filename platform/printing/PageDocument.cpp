/*
 * Defines the destructor where unique_ptr can see the complete types it deletes.
 */
#include "PageDocument.h"

#include "DrawingContext.h"
#include "Surface.h"

namespace platform::printing {

PageDocument::~PageDocument() = default;

} // namespace platform::printing
