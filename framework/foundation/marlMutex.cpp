#include "marlMutex.h"

marlMutex::~marlMutex() {
    close();
}

void marlMutex::close() {
    m_handle.reset();
}
