// One connection to the print server, closed when it goes; connecting gives up after 2 seconds.
#pragma once

typedef struct _http_s http_t;

namespace platform::printing {

class CupsConnection {
public:
    CupsConnection() = default;
    ~CupsConnection();
    CupsConnection(const CupsConnection&) = delete;
    CupsConnection& operator=(const CupsConnection&) = delete;

    bool open();
    http_t* get() const { return m_http; }

private:
    http_t* m_http = nullptr;
};

} // namespace platform::printing
