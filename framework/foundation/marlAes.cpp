#include "marlAes.h"

namespace {

// Column words hold their four bytes little-endian: row 0 in the low byte.
uint32_t loadWord(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

void storeWord(uint32_t w, unsigned char* p) {
    p[0] = static_cast<unsigned char>(w);
    p[1] = static_cast<unsigned char>(w >> 8);
    p[2] = static_cast<unsigned char>(w >> 16);
    p[3] = static_cast<unsigned char>(w >> 24);
}

uint32_t rotateLeft(uint32_t w, int bits) {
    return (w << bits) | (w >> (32 - bits));
}

unsigned char rotateByte(unsigned char b, int bits) {
    return static_cast<unsigned char>((b << bits) | (b >> (8 - bits)));
}

unsigned char byteAt(uint32_t w, int row) {
    return static_cast<unsigned char>(w >> (8 * row));
}

// The cipher and the equivalent inverse cipher differ only in their round keys, tables and the
// direction rows shift in: row r of column c comes from column c + r * shift. No rounds (no key
// set yet) gives a block of zeros.
void runRounds(const uint32_t* rk, int rounds, const uint32_t (&tables)[4][256],
               const unsigned char (&sbox)[256], int shift, const unsigned char input[16],
               unsigned char output[16]) {
    if (rounds == 0) {
        for (int i = 0; i < 16; ++i)
            output[i] = 0;
        return;
    }
    auto from = [shift](int c, int row) { return (c + row * shift) & 3; };
    uint32_t s[4];
    for (int c = 0; c < 4; ++c)
        s[c] = loadWord(input + 4 * c) ^ rk[c];
    for (int round = 1; round < rounds; ++round) {
        rk += 4;
        uint32_t t[4];
        for (int c = 0; c < 4; ++c) {
            t[c] = rk[c] ^ tables[0][byteAt(s[c], 0)] ^ tables[1][byteAt(s[from(c, 1)], 1)] ^
                   tables[2][byteAt(s[from(c, 2)], 2)] ^ tables[3][byteAt(s[from(c, 3)], 3)];
        }
        for (int c = 0; c < 4; ++c)
            s[c] = t[c];
    }
    rk += 4;
    uint32_t t[4];
    for (int c = 0; c < 4; ++c) {
        t[c] = rk[c] ^ (static_cast<uint32_t>(sbox[byteAt(s[c], 0)]) |
                        static_cast<uint32_t>(sbox[byteAt(s[from(c, 1)], 1)]) << 8 |
                        static_cast<uint32_t>(sbox[byteAt(s[from(c, 2)], 2)]) << 16 |
                        static_cast<uint32_t>(sbox[byteAt(s[from(c, 3)], 3)]) << 24);
    }
    for (int c = 0; c < 4; ++c)
        storeWord(t[c], output + 4 * c);
}

} // namespace

void marlAes::generateTables() {
    // Powers and logarithms of the generator 3 in GF(2^8) modulo x^8 + x^4 + x^3 + x + 1.
    unsigned char power[256] = {};
    unsigned char logarithm[256] = {};
    unsigned int x = 1;
    for (int i = 0; i < 256; ++i) {
        power[i] = static_cast<unsigned char>(x);
        logarithm[x] = static_cast<unsigned char>(i);
        unsigned int doubled = x << 1;
        if (doubled & 0x100)
            doubled ^= 0x11B;
        x = (x ^ doubled) & 0xFF;
    }
    auto multiply = [&](unsigned int a, unsigned int b) -> uint32_t {
        if (a == 0 || b == 0)
            return 0;
        return power[(logarithm[a] + logarithm[b]) % 255];
    };

    x = 1;
    for (uint32_t& constant : m_roundConstants) {
        constant = x;
        x <<= 1;
        if (x & 0x100)
            x ^= 0x11B;
    }

    for (int i = 0; i < 256; ++i) {
        unsigned char inverse = (i == 0) ? 0 : power[255 - logarithm[i]];
        unsigned char s =
            static_cast<unsigned char>(inverse ^ rotateByte(inverse, 1) ^ rotateByte(inverse, 2) ^
                                       rotateByte(inverse, 3) ^ rotateByte(inverse, 4) ^ 0x63);
        m_sbox[i] = s;
        m_inverseSbox[s] = static_cast<unsigned char>(i);
    }

    for (int i = 0; i < 256; ++i) {
        unsigned int s = m_sbox[i];
        uint32_t forward = multiply(2, s) | s << 8 | s << 16 | multiply(3, s) << 24;
        unsigned int v = m_inverseSbox[i];
        uint32_t inverse =
            multiply(0x0E, v) | multiply(0x09, v) << 8 | multiply(0x0D, v) << 16 | multiply(0x0B, v) << 24;
        for (int t = 0; t < 4; ++t) {
            m_forward[t][i] = t == 0 ? forward : rotateLeft(forward, 8 * t);
            m_inverse[t][i] = t == 0 ? inverse : rotateLeft(inverse, 8 * t);
        }
    }
    m_tablesPending = false;
}

int marlAes::setKey(const unsigned char* key, int keyBits) {
    int rounds = 0;
    switch (keyBits) {
    case 128:
        rounds = 10;
        break;
    case 192:
        rounds = 12;
        break;
    case 256:
        rounds = 14;
        break;
    default:
        return 1;
    }
    if (key == nullptr)
        return 1;
    if (m_tablesPending)
        generateTables();

    m_rounds = rounds;
    const int keyWords = keyBits / 32;
    const int totalWords = 4 * (rounds + 1);
    for (int i = 0; i < keyWords; ++i)
        m_encryptKeys[i] = loadWord(key + 4 * i);
    auto substitute = [this](uint32_t w) {
        return static_cast<uint32_t>(m_sbox[byteAt(w, 0)]) |
               static_cast<uint32_t>(m_sbox[byteAt(w, 1)]) << 8 |
               static_cast<uint32_t>(m_sbox[byteAt(w, 2)]) << 16 |
               static_cast<uint32_t>(m_sbox[byteAt(w, 3)]) << 24;
    };
    for (int i = keyWords; i < totalWords; ++i) {
        uint32_t temp = m_encryptKeys[i - 1];
        if (i % keyWords == 0)
            temp = substitute((temp >> 8) | (temp << 24)) ^ m_roundConstants[i / keyWords - 1];
        else if (keyWords > 6 && i % keyWords == 4)
            temp = substitute(temp);
        m_encryptKeys[i] = m_encryptKeys[i - keyWords] ^ temp;
    }
    m_decryptionKeysPending = true;
    combineDecryptionKeys();
    return 0;
}

void marlAes::combineDecryptionKeys() {
    // Equivalent inverse cipher: round keys in reverse order, the inner ones through InvMixColumns.
    for (int round = 0; round <= m_rounds; ++round) {
        for (int c = 0; c < 4; ++c) {
            uint32_t w = m_encryptKeys[4 * (m_rounds - round) + c];
            if (round != 0 && round != m_rounds) {
                w = m_inverse[0][m_sbox[byteAt(w, 0)]] ^ m_inverse[1][m_sbox[byteAt(w, 1)]] ^
                    m_inverse[2][m_sbox[byteAt(w, 2)]] ^ m_inverse[3][m_sbox[byteAt(w, 3)]];
            }
            m_decryptKeys[4 * round + c] = w;
        }
    }
    m_decryptionKeysPending = false;
}

void marlAes::encryptBlock(const unsigned char input[16], unsigned char output[16]) const {
    runRounds(m_encryptKeys, m_decryptionKeysPending ? 0 : m_rounds, m_forward, m_sbox, 1, input, output);
}

void marlAes::decryptBlock(const unsigned char input[16], unsigned char output[16]) const {
    runRounds(m_decryptKeys, m_decryptionKeysPending ? 0 : m_rounds, m_inverse, m_inverseSbox, 3, input,
              output);
}
