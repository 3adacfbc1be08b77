#include "EmailSettings.h"

#include "marlApplication.h"
#include "marlEmail.h"
#include "marlFile.h"
#include "marlUtf16.h"
#include "marlValueTypes.h"

#include <cstring>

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
    return static_cast<wchar_t>(at[0] | (at[1] << 8));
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

int SaveEmailSettings(const EmailProfile& profile) {
    unsigned char bytes[EmailProfile::kFileSize];
    encodeEmailProfile(profile, bytes);
    return marlFile::writeFileBytes(emailSettingsPath(), bytes, sizeof bytes) ? 1 : 0;
}

void applyEmailProfile(const EmailProfile& profile, marlEmail& mailer) {
    marlString password = profile.storedPassword;
    if (!password.isEmpty())
        decryptText(password);
    mailer.setSmtpAccount(profile.useMapi == L'Y' ? 1 : 0, profile.useSsl == L'Y' ? 1 : 0, profile.fromEmail,
                          profile.serverHost, profile.portNo, profile.emailAddress, password,
                          profile.mapiProfile);
}
