// The one mail account of the installation, kept as a fixed 2764-byte record in "emailsetup.dat"
// in the data folder: six UTF-16LE text slots and two flag characters.
#pragma once

#include "marlString.h"

class marlEmail;

struct EmailProfile {
    static constexpr int kFileSize = 2764;

    marlString fromEmail;
    marlString serverHost;
    marlString portNo;
    marlString emailAddress;
    // Empty, or the cipher form of the password; never the plain text.
    marlString storedPassword;
    marlString mapiProfile;
    wchar_t useMapi = L'N';
    wchar_t useSsl = L'N';
};

// The record's bytes, each text cut to its slot and zero-padded.
void encodeEmailProfile(const EmailProfile& profile, unsigned char (&bytes)[EmailProfile::kFileSize]);
void decodeEmailProfile(const unsigned char (&bytes)[EmailProfile::kFileSize], EmailProfile& profile);

marlString emailSettingsPath();
// 0 when the file is missing or shorter than the record.
int LoadEmailSettings(EmailProfile& profile);
// 1 when every byte was written. The file is replaced whole through a temporary file renamed over
// it, mode 0600; a link at its path is replaced, never followed; a failure leaves the old file.
int SaveEmailSettings(const EmailProfile& profile);

// The first text of the profile that does not fit its slot with its terminator (counted in
// UTF-16 units), or null when all fit.
const marlString EmailProfile::*firstOverlongField(const EmailProfile& profile);

// The account as the mailer takes it: the mail client only for a 'Y', TLS only for a 'Y', the
// password turned back to its plain form.
void applyEmailProfile(const EmailProfile& profile, marlEmail& mailer);
