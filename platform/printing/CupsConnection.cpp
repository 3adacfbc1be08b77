/*
 * Connects to the print server on the first successful open() and keeps that connection for later
 * calls; after a failure open() can be tried again.
 */
#include "CupsConnection.h"

#include <cups/cups.h>

namespace platform::printing {

CupsConnection::~CupsConnection() {
    if (m_http)
        httpClose(m_http);
}

bool CupsConnection::open() {
    if (m_http)
        return true;
    m_http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 2000, nullptr);
    if (!m_http)
        return false;
    httpSetTimeout(m_http, 2.0, nullptr, nullptr);
    return true;
}

} // namespace platform::printing
