#include "EmailSettings.h"

#include "PosixFile.h"
#include "marlApplication.h"
#include "marlEmail.h"
#include "marlFile.h"
#include "marlUtf16.h"
#include "marlValueTypes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

namespace {

struct Slot {
    marlString EmailProfile::*field;
    int offset;
    int size;
};

const Slot kSlots[] = {
    {&EmailProfile::fromEmail, 0, 512},         {&EmailProfile::serverHost, 512, 512},
    {&EmailProfile::portNo, 1024, 200},         {&EmailProfile::emailAddress, 1224, 512},
    {&EmailProfile::storedPassword, 1736, 512}, {&EmailProfile::mapiProfile, 2248, 512},
};
constexpr int kUseMapiOffset = 2760;
constexpr int kUseSslOffset = 2762;

void writeFlag(wchar_t flag, unsigned char* at) {
    const auto unit = static_cast<uint16_t>(flag);
    at[0] = static_cast<unsigned char>(unit & 0xFF);
    at[1] = static_cast<unsigned char>(unit >> 8);
}

wchar_t readFlag(const unsigned char* at) {
    // Anything but exactly 'Y' counts as 'N'.
    return (at[0] | (at[1] << 8)) == L'Y' ? L'Y' : L'N';
}

bool writeAll(int fd, const unsigned char* bytes, size_t count) {
    while (count > 0) {
        const ssize_t written = ::write(fd, bytes, count);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        count -= static_cast<size_t>(written);
    }
    return true;
}

// A private temporary file beside the target, renamed over it.
bool replacePrivateFile(const std::string& target, const unsigned char* bytes, size_t count) {
    static std::atomic<unsigned> counter{0};
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 20 && fd < 0; ++attempt) {
        temporary = target + "." + std::to_string(::getpid()) + "." + std::to_string(++counter) + ".tmp";
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;
    bool written = ::fchmod(fd, 0600) == 0 && writeAll(fd, bytes, count) && ::fsync(fd) == 0;
    if (::close(fd) != 0)
        written = false;
    if (!written || ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace

void encodeEmailProfile(const EmailProfile& profile, unsigned char (&bytes)[EmailProfile::kFileSize]) {
    std::memset(bytes, 0, sizeof bytes);
    for (const Slot& slot : kSlots)
        writeUtf16Field(profile.*slot.field, bytes + slot.offset, slot.size);
    writeFlag(profile.useMapi, bytes + kUseMapiOffset);
    writeFlag(profile.useSsl, bytes + kUseSslOffset);
}

void decodeEmailProfile(const unsigned char (&bytes)[EmailProfile::kFileSize], EmailProfile& profile) {
    for (const Slot& slot : kSlots)
        profile.*slot.field = readUtf16Field(bytes + slot.offset, slot.size);
    profile.useMapi = readFlag(bytes + kUseMapiOffset);
    profile.useSsl = readFlag(bytes + kUseSslOffset);
}

marlString emailSettingsPath() {
    return marlApplication::getInstance().getDataFolder() + getPathSeparator() + L"emailsetup.dat";
}

int LoadEmailSettings(EmailProfile& profile) {
    unsigned char bytes[EmailProfile::kFileSize];
    if (!marlFile::readFileBytes(emailSettingsPath(), bytes, sizeof bytes))
        return 0;
    decodeEmailProfile(bytes, profile);
    return 1;
}

const marlString EmailProfile::*firstOverlongField(const EmailProfile& profile) {
    for (const Slot& slot : kSlots)
        if (static_cast<int>(toUtf16Units(profile.*slot.field).size()) > slot.size / 2 - 1)
            return slot.field;
    return nullptr;
}

int SaveEmailSettings(const EmailProfile& profile) {
    // A text cut to fit would be stored wrong (a cut cipher is a lost password): refuse instead.
    if (firstOverlongField(profile) != nullptr)
        return 0;
    unsigned char bytes[EmailProfile::kFileSize];
    encodeEmailProfile(profile, bytes);
    return replacePrivateFile(PosixFile::toSystemPath(emailSettingsPath()), bytes, sizeof bytes) ? 1 : 0;
}

void applyEmailProfile(const EmailProfile& profile, marlEmail& mailer) {
    marlString password = profile.storedPassword;
    if (!password.isEmpty())
        decryptText(password);
    mailer.setSmtpAccount(profile.useMapi == L'Y' ? 1 : 0, profile.useSsl == L'Y' ? 1 : 0, profile.fromEmail,
                          profile.serverHost, profile.portNo, profile.emailAddress, password,
                          profile.mapiProfile);
}
