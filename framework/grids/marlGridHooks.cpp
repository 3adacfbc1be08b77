/*
 * Keeps the two registered hooks as pointers in function-local statics, null until set; each
 * accessor returns a reference, so setter and getter share one slot and nothing here deletes the
 * objects.
 */
#include "marlGridHooks.h"

namespace {

marlGridTimeAsker*& timeAsker() {
    static marlGridTimeAsker* asker = nullptr;
    return asker;
}

marlGridExportServices*& exportServices() {
    static marlGridExportServices* services = nullptr;
    return services;
}

} // namespace

void setGridTimeAsker(marlGridTimeAsker* asker) {
    timeAsker() = asker;
}

marlGridTimeAsker* getGridTimeAsker() {
    return timeAsker();
}

void setGridExportServices(marlGridExportServices* services) {
    exportServices() = services;
}

marlGridExportServices* getGridExportServices() {
    return exportServices();
}
