// A receipt printer on a TCP port of this machine, as a raw queue of the test CUPS server reaches
// one on port 9100: it takes each connection's bytes until the sender closes, and decodes the
// ESC/POS raster images in them back into rows of dots.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace printtest {

class RawPrinterPeer {
public:
    // With a chunk, a slow printer: it takes that many bytes every `pauseMs` and no more.
    explicit RawPrinterPeer(int chunkBytes = 0, int pauseMs = 0);
    ~RawPrinterPeer();
    RawPrinterPeer(const RawPrinterPeer&) = delete;
    RawPrinterPeer& operator=(const RawPrinterPeer&) = delete;

    int port() const { return m_port; }
    // The bytes of every job so far, once a job has come within the time; "" when none came. The
    // program waits for the job no more than two seconds, and a loaded spooler may send it later.
    std::string waitForJob(int timeoutMs = 60000);
    // The bytes of the job that came `number`-th (from 1) alone, once it came within the time.
    std::string waitForJobNumber(int number, int timeoutMs = 60000);
    int jobCount();

private:
    void serve();

    int m_chunkBytes = 0;
    int m_pauseMs = 0;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::mutex m_mutex;
    std::string m_received;
    std::vector<std::string> m_jobBytes;
    int m_jobs = 0;
    std::thread m_thread;
};

// An ESC/POS job read back: the raster images one under the other, a row of `widthBytes` bytes
// per dot row, the leftmost dot in the high bit.
struct EscPosRaster {
    bool initialised = false; // began with ESC @
    bool cut = false;         // ended with a cut (GS V)
    int widthBytes = 0;
    int images = 0;
    std::vector<unsigned char> dots;
    std::string error; // what in the bytes was not understood
    int rows() const { return widthBytes > 0 ? static_cast<int>(dots.size()) / widthBytes : 0; }
    bool dot(int x, int y) const {
        return (dots[static_cast<size_t>(y) * widthBytes + x / 8] & (0x80 >> (x % 8))) != 0;
    }
};
EscPosRaster decodeEscPos(const std::string& bytes);

// A raw queue (no driver) that sends its jobs to the port, named after the running test.
std::string addRawSocketQueue(const std::string& name, int port);

} // namespace printtest
