// The stored-value cipher: a text is kept as Base64 of its zero-padded UTF-8 bytes, each
// 16-byte block encrypted on its own with AES-128 under the installation key.
#pragma once

#include <string>
#include <vector>

class marlStringCipher {
public:
    // Both read the installation key on each call (unless a marlCipherKeyHold lives). A key setting that is
    // not 32 hexadecimal digits gives an empty result (and a log line) rather than a value nobody could read
    // back.
    static std::string encrypt(const std::wstring& plain);
    static std::wstring decrypt(const std::string& stored);

    static std::string encryptWithKey(const std::wstring& plain, const unsigned char key[16]);
    static std::wstring decryptWithKey(const std::string& stored, const unsigned char key[16]);

    // 32 hexadecimal digits in byte order; false, key untouched, for anything else.
    static bool parseKey(const std::string& hex, unsigned char key[16]);
};

// While one lives, the installation key once read is used without looking at the settings file
// again: a batch of many values (an import of thousands of rows) reads the key once, not per
// value. Scopes nest; the check resumes when the last one goes.
class marlCipherKeyHold {
public:
    marlCipherKeyHold();
    ~marlCipherKeyHold();
    marlCipherKeyHold(const marlCipherKeyHold&) = delete;
    marlCipherKeyHold& operator=(const marlCipherKeyHold&) = delete;
};

// Longest stored cipher form of a text of `plainWidth` characters: up to four UTF-8 bytes a
// character, padded to 16-byte blocks, in Base64.
constexpr int cipherTextWidth(int plainWidth) {
    const int bytes = plainWidth * 4;
    const int padded = (bytes + 15) / 16 * 16;
    return (padded + 2) / 3 * 4;
}

std::string bytesToBase64Utf8(const unsigned char* bytes, int count);
std::vector<unsigned char> base64Utf8ToBytes(const std::string& text);
