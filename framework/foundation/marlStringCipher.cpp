#include "marlStringCipher.h"

#include <cstring>
#include <mutex>

#include <sys/stat.h>

#include "marlAes.h"
#include "marlBase64.h"
#include "marlInstallation.h"
#include "marlLog.h"
#include "marlString.h"

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool installationKey(unsigned char key[16]) {
    const std::string hex = marlInstallation::getInstance().getStoredValueKey().toUtf8();
    if (marlStringCipher::parseKey(hex, key))
        return true;
    // Never the key itself: only that it is unusable.
    writeLog(marlString(L"The stored-value key of the installation is not 32 "
                        L"hexadecimal digits"));
    return false;
}

// The installation's key, set up once for as long as the settings file stays the same file with the
// same size and change time: reading the file and building the tables for every text would make a
// save of many rows wait on the disk.
class InstallationCipher {
public:
    // Runs the work with the installation's cipher; false (work not run) without a usable key.
    template <class Work> bool with(Work work) {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Within a hold the file is looked at once, by the first value.
        if (m_ready && m_holds > 0 && m_checkedInHold) {
            work(static_cast<const marlAes&>(m_aes));
            return true;
        }
        const std::string path = marlInstallation::getInstance().getSettingsPath().toUtf8();
        struct stat now {};
        const bool known = !path.empty() && ::stat(path.c_str(), &now) == 0;
        if (!m_ready || !known || path != m_path || now.st_ino != m_file.st_ino ||
            now.st_dev != m_file.st_dev || now.st_size != m_file.st_size ||
            now.st_mtim.tv_sec != m_file.st_mtim.tv_sec || now.st_mtim.tv_nsec != m_file.st_mtim.tv_nsec ||
            now.st_ctim.tv_nsec != m_file.st_ctim.tv_nsec) {
            m_ready = false;
            unsigned char key[16];
            if (!installationKey(key) || m_aes.setKey(key, 128) != 0)
                return false;
            std::memset(key, 0, sizeof key);
            // A file that could not be looked at is read again the next time.
            m_ready = known;
            m_path = path;
            m_file = now;
        }
        m_checkedInHold = m_holds > 0 && m_ready;
        work(static_cast<const marlAes&>(m_aes));
        return true;
    }

    void hold() {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_holds++ == 0)
            m_checkedInHold = false;
    }
    void release() {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (--m_holds == 0)
            m_checkedInHold = false;
    }

private:
    std::mutex m_mutex;
    int m_holds = 0;
    bool m_checkedInHold = false;
    bool m_ready = false;
    std::string m_path;
    struct stat m_file {};
    marlAes m_aes;
};

InstallationCipher& installationCipher() {
    static InstallationCipher cipher;
    return cipher;
}

std::string encryptWithAes(const std::wstring& plain, const marlAes& aes) {
    const std::string text = wideTextToUtf8(plain.c_str());
    const size_t padded = (text.size() + 15) / 16 * 16;
    std::vector<unsigned char> out;
    out.reserve(padded);
    for (size_t offset = 0; offset < padded; offset += 16) {
        unsigned char block[16] = {};
        const size_t count = std::min<size_t>(16, text.size() - offset);
        std::memcpy(block, text.data() + offset, count);
        aes.encryptBlock(block, block);
        out.insert(out.end(), block, block + 16);
    }
    return bytesToBase64Utf8(out.data(), static_cast<int>(out.size()));
}

std::wstring decryptWithAes(const std::string& stored, const marlAes& aes) {
    const std::vector<unsigned char> cipher = base64Utf8ToBytes(stored);
    std::string plain;
    plain.reserve(cipher.size() + 16);
    for (size_t offset = 0; offset < cipher.size(); offset += 16) {
        // A truncated last block is filled with zeros; it decrypts to noise, never
        // past the buffer.
        unsigned char block[16] = {};
        const size_t count = std::min<size_t>(16, cipher.size() - offset);
        std::memcpy(block, cipher.data() + offset, count);
        aes.decryptBlock(block, block);
        plain.append(reinterpret_cast<const char*>(block), 16);
    }
    return utf8ToMarlString(plain).str();
}

} // namespace

marlCipherKeyHold::marlCipherKeyHold() {
    installationCipher().hold();
}

marlCipherKeyHold::~marlCipherKeyHold() {
    installationCipher().release();
}

bool marlStringCipher::parseKey(const std::string& hex, unsigned char key[16]) {
    if (hex.size() != 32)
        return false;
    unsigned char bytes[16];
    for (int i = 0; i < 16; ++i) {
        const int high = hexValue(hex[2 * i]);
        const int low = hexValue(hex[2 * i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes[i] = static_cast<unsigned char>(high << 4 | low);
    }
    std::memcpy(key, bytes, 16);
    return true;
}

std::string marlStringCipher::encryptWithKey(const std::wstring& plain, const unsigned char key[16]) {
    marlAes aes;
    if (aes.setKey(key, 128) != 0)
        return std::string();
    return encryptWithAes(plain, aes);
}

std::wstring marlStringCipher::decryptWithKey(const std::string& stored, const unsigned char key[16]) {
    marlAes aes;
    if (aes.setKey(key, 128) != 0)
        return std::wstring();
    return decryptWithAes(stored, aes);
}

std::string marlStringCipher::encrypt(const std::wstring& plain) {
    std::string stored;
    installationCipher().with([&](const marlAes& aes) { stored = encryptWithAes(plain, aes); });
    return stored;
}

std::wstring marlStringCipher::decrypt(const std::string& stored) {
    if (stored.empty())
        return std::wstring();
    std::wstring plain;
    installationCipher().with([&](const marlAes& aes) { plain = decryptWithAes(stored, aes); });
    return plain;
}
std::string bytesToBase64Utf8(const unsigned char* bytes, int count) {
    if (bytes == nullptr || count <= 0)
        return std::string();
    return encodeBase64(bytes, count).toUtf8();
}

std::vector<unsigned char> base64Utf8ToBytes(const std::string& text) {
    return decodeBase64(marlString::fromUtf8(text));
}

marlString encryptText(marlString& text) {
    text = marlString::fromUtf8(marlStringCipher::encrypt(text.str()));
    return text;
}

marlString decryptText(marlString& text) {
    text = marlString(marlStringCipher::decrypt(text.toUtf8()));
    return text;
}
