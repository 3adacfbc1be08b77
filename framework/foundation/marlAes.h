// AES block cipher (FIPS-197) for 128-, 192- and 256-bit keys.
#pragma once

#include <cstdint>

// A plain object made on the stack for each use. Its tables are computed from the field
// arithmetic at the first key setup and belong to this object alone.
class marlAes {
public:
    marlAes() = default;

    // Returns 0 on success, 1 (object unchanged) for a length other than 128, 192 or 256 bits.
    int setKey(const unsigned char* key, int keyBits);
    // One block each; input and output may be the same buffer. Without a key the output is zeros.
    void encryptBlock(const unsigned char input[16], unsigned char output[16]) const;
    void decryptBlock(const unsigned char input[16], unsigned char output[16]) const;

private:
    void generateTables();
    void combineDecryptionKeys();

    bool m_tablesPending = true;
    bool m_decryptionKeysPending = true;
    int m_rounds = 0;
    uint32_t m_encryptKeys[60] = {};
    uint32_t m_decryptKeys[60] = {};

    unsigned char m_sbox[256] = {};
    unsigned char m_inverseSbox[256] = {};
    uint32_t m_roundConstants[10] = {};
    uint32_t m_forward[4][256] = {};
    uint32_t m_inverse[4][256] = {};
};
