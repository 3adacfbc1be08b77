/*
 * Checks the AES block cipher against published example vectors, then the stored text form built
 * on it, which is Base64 of AES-128 in ECB mode over zero-padded UTF-8, against what openssl and
 * base64 produce. The fixture points the marlInstallation singleton at a settings file in a
 * temporary home and writes the key there, so encryptText and decryptText work under the key last
 * set, unless a marlCipherKeyHold is alive. Both functions rewrite their argument as well as
 * returning the result, so the tests build a new marlString where they need the input again.
 */
#include "marlStringCipher.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "TempHome.h"
#include "TestProcess.h"
#include "marlAes.h"
#include "marlInstallation.h"
#include "marlString.h"

namespace {

// Both sides of the openssl comparison use this one constant: the setting holds it as hex text and
// openssl's -K takes the same hex. It is the key of the 128-bit vector below, bytes 00 to 0f.
const char* const kKeyHex = "000102030405060708090a0b0c0d0e0f";

// High nibble first, two digits a byte, so 0x0F gives "0f". The digits are lowercase because the
// expected strings are compared exactly.
std::string hexOf(const unsigned char* bytes, int count) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 0x0F];
    }
    return out;
}

TEST(marlAes, Fips197ExampleVectorsForEveryKeySize) {
    struct Vector {
        int bits;
        const char* cipher;
    };
    const Vector vectors[] = {{128, "69c4e0d86a7b0430d8cdb78070b4c55a"},
                              {192, "dda97ca4864cdfe06eaf70a0ec0d7191"},
                              {256, "8ea2b7ca516745bfeafc49904b496089"}};
    // One buffer serves every size: 128 bits uses its first 16 bytes, 192 its first 24 and 256 the
    // whole of it.
    unsigned char key[32];
    unsigned char plain[16];
    for (int i = 0; i < 32; ++i)
        key[i] = static_cast<unsigned char>(i);
    // Gives 00, 11, 22 up to ff; the last, 15 * 0x11 = 255, still fits a byte.
    for (int i = 0; i < 16; ++i)
        plain[i] = static_cast<unsigned char>(i * 0x11);
    for (const Vector& v : vectors) {
        marlAes aes;
        ASSERT_EQ(aes.setKey(key, v.bits), 0);
        unsigned char block[16];
        aes.encryptBlock(plain, block);
        EXPECT_EQ(hexOf(block, 16), v.cipher) << v.bits;
        aes.decryptBlock(block, block); // in place
        EXPECT_EQ(std::memcmp(block, plain, 16), 0) << v.bits;
        // The decryption wrote over block, so the plain text goes back in before encryption is
        // tried with input and output in the same buffer.
        std::memcpy(block, plain, 16);
        aes.encryptBlock(block, block);
        EXPECT_EQ(hexOf(block, 16), v.cipher) << v.bits;
    }
}

TEST(marlAes, OtherKeyLengthsAreRefusedAndChangeNothing) {
    // As long as the largest size asked for below (512 bits), so no request names more key than
    // the array holds.
    unsigned char key[64] = {};
    for (int i = 0; i < 16; ++i)
        key[i] = static_cast<unsigned char>(i);
    const unsigned char plain[16] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                                     0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};
    unsigned char block[16];

    // setKey answers 0 for an accepted length and 1 for a refused one. With no key accepted,
    // encryptBlock writes sixteen zero bytes, seen here as 32 zero digits.
    marlAes unkeyed;
    for (int bits : {0, 64, 127, 129, 512, -128})
        EXPECT_EQ(unkeyed.setKey(key, bits), 1) << bits;
    unkeyed.encryptBlock(plain, block);
    EXPECT_EQ(hexOf(block, 16), std::string(32, '0')) << "an unusable cipher never echoes the plain text";

    marlAes keyed;
    ASSERT_EQ(keyed.setKey(key, 128), 0);
    // The refused length must leave the earlier 128-bit key in force: the block below is still the
    // 128-bit vector's.
    EXPECT_EQ(keyed.setKey(key, 100), 1);
    keyed.encryptBlock(plain, block);
    EXPECT_EQ(hexOf(block, 16), "69c4e0d86a7b0430d8cdb78070b4c55a");
}

class marlStringCipherTest : public TempHomeTest {
protected:
    void SetUp() override {
        // The path goes first, because setKey writes through the singleton into the settings file
        // that is current at that moment.
        marlInstallation::getInstance().setSettingsPath(marlString::fromUtf8(m_home.path("ToviSalon.ini")));
        setKey(kKeyHex);
    }
    // The singleton outlives the test, so it must not go on naming a file in this test's temporary
    // home.
    void TearDown() override { marlInstallation::getInstance().setSettingsPath(marlString()); }
    // A failed ASSERT here ends this helper but not the test that called it; the test still counts
    // as failed.
    static void setKey(const char* hex) {
        ASSERT_TRUE(marlInstallation::getInstance().setValue(L"StoredValueKey", marlString::fromUtf8(hex)));
    }

    // What openssl and base64 make of the zero-padded UTF-8 bytes.
    std::string opensslStoredForm(const std::string& utf8) {
        std::string padded = utf8;
        // Rounds up to whole 16-byte blocks: 9 bytes become 16, 16 stay 16, 17 become 32, and an
        // empty text stays empty.
        padded.resize((utf8.size() + 15) / 16 * 16, '\0');
        const std::string in = m_home.path("plain.bin");
        const std::string out = m_home.path("cipher.bin");
        const std::string text = m_home.path("cipher.txt");
        EXPECT_TRUE(TempHome::writeFile(in, padded));
        // -nopad because the zeros are already added; openssl would otherwise append a padding
        // block of its own. The key is fixed to kKeyHex, so the answer matches encryptText only
        // while the fixture's first key is set.
        EXPECT_EQ(
            testsupport::runProgram({"openssl", "enc", "-aes-128-ecb", "-nopad", "-K", kKeyHex}, in, out), 0);
        // -w 0 keeps base64 from wrapping lines, so the file holds the bare text that is compared.
        EXPECT_EQ(testsupport::runProgram({"base64", "-w", "0", out}, std::string(), text), 0);
        return TempHome::readFile(text);
    }
};

TEST_F(marlStringCipherTest, StoredFormEqualsOpensslAesEcbOfZeroPaddedUtf8) {
    struct Case {
        const wchar_t* plain;
        // Follows from the block count: 16 bytes make 24 Base64 characters, 32 make 44 and 48 make
        // 64. The last row has 37 bytes, hence three blocks.
        size_t storedLength;
    };
    const Case cases[] = {
        {L"a", 24},
        {L"TOVIADMIN", 24},
        {L"0123456789abcdef", 24},  // exactly one block: no padding block
        {L"0123456789abcdefg", 44}, // one byte more: a second block
        {L"Gr\u00fc\u00dfe \u20ac5", 24},
        {L"\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9", 44}, // 9 characters, 18 bytes
        {L"\U0001F600 smile", 24},
        {L"4111111111111111|12/29|Jane Q. Public", 64},
    };
    for (const Case& c : cases) {
        marlString text(c.plain);
        const marlString stored = encryptText(text);
        EXPECT_EQ(text.str(), stored.str()) << "the argument takes the stored form";
        // Starts again from c.plain, since text already holds the stored form.
        EXPECT_EQ(stored.toUtf8(), opensslStoredForm(marlString(c.plain).toUtf8())) << stored.toUtf8();
        EXPECT_EQ(static_cast<size_t>(stored.length()), c.storedLength) << stored.toUtf8();
        marlString back(stored);
        EXPECT_EQ(decryptText(back).str(), c.plain);
        EXPECT_EQ(back.str(), c.plain);
    }
    // Sixteen bytes are five groups of three and one byte over, so the Base64 of a single block
    // ends in "==".
    const marlString sixteen(L"0123456789abcdef");
    marlString copy(sixteen);
    EXPECT_TRUE(encryptText(copy).endsWith(L"==", true));

    marlString empty;
    EXPECT_EQ(encryptText(empty).str(), L"");
    EXPECT_EQ(decryptText(empty).str(), L"");
}

TEST_F(marlStringCipherTest, EqualValuesGiveEqualTextAndJunkAfterPaddingIsIgnored) {
    // The stored form has no random part: under one key the same text gives the same result, so
    // stored values can be compared for equality.
    marlString a(L"secret"), b(L"secret");
    EXPECT_EQ(encryptText(a).str(), encryptText(b).str());

    marlString trailing = a + L"#garbage after the padding";
    EXPECT_EQ(decryptText(trailing).str(), L"secret");
    marlString spaced = a + L" tail";
    EXPECT_EQ(decryptText(spaced).str(), L"secret");
}

TEST_F(marlStringCipherTest, DamagedOrForeignTextDecryptsToSomethingElseWithoutFailing) {
    marlString stored(L"0123456789abcdefXYZ");
    encryptText(stored);
    const std::wstring good = stored.str();

    // Never encrypted: meaningless characters, no error, no crash.
    marlString plain(L"TOVIADMIN");
    // All nine letters belong to the Base64 alphabet: eight decode to six bytes, the lone ninth
    // adds nothing, and the six are zero-filled to a block.
    EXPECT_NE(decryptText(plain).str(), L"TOVIADMIN");

    // Cut inside the second block: the first block still reads, the rest is noise.
    marlString truncated(good.substr(0, 30).c_str());
    // Thirty characters decode to 22 bytes: seven groups of four give 21 and the last two
    // characters one more. That is the whole first block and six bytes of the second.
    const std::wstring cut = decryptText(truncated).str();
    EXPECT_EQ(cut.substr(0, 16), L"0123456789abcdef");
    EXPECT_NE(cut, L"0123456789abcdefXYZ");
    // Nothing decodes before the first character outside the alphabet, nor from one lone character.
    for (const wchar_t* text : {L"!not base64", L"=", L"A", L"\u00e9\u00e9\u00e9\u00e9"}) {
        marlString foreign(text);
        EXPECT_EQ(decryptText(foreign).str(), L"");
    }
    marlString shortBlock(L"AB");
    decryptText(shortBlock); // one byte, zero-filled to a block: noise, but no fault

    // Another installation's key reads something else.
    setKey("ffeeddccbbaa99887766554433221100");
    marlString other(good.c_str());
    EXPECT_NE(decryptText(other).str(), L"0123456789abcdefXYZ");
}

TEST_F(marlStringCipherTest, AnUnusableKeySettingStoresNothingReadable) {
    // In turn: no key, too few digits, 31 digits, 32 with one that is not hex, and 34.
    for (const char* bad : {"", "0001", "000102030405060708090a0b0c0d0e0", "000102030405060708090a0b0c0d0e0g",
                            "000102030405060708090a0b0c0d0e0f00"}) {
        if (bad[0] == '\0')
            ASSERT_TRUE(marlInstallation::getInstance().setValue(L"StoredValueKey", marlString()));
        else
            setKey(bad);
        marlString text(L"password");
        EXPECT_EQ(encryptText(text).str(), L"") << bad;
        // Has the length and padding of one stored block, so the empty answer is due to the key
        // and not to the text.
        marlString stored(L"JFxm2yV8dq1+5yQ9RjsEaA==");
        EXPECT_EQ(decryptText(stored).str(), L"") << bad;
    }
    unsigned char key[16];
    // Hex digits are accepted in either case, even mixed, and give the same bytes.
    EXPECT_TRUE(marlStringCipher::parseKey("7D3B05AC6E91fd4827ba3c50e6d9a2f8", key));
    EXPECT_EQ(hexOf(key, 16), "7d3b05ac6e91fd4827ba3c50e6d9a2f8");
}

// A hold reads the key once: a key changed while it lives is not seen until it ends, and a key
// changed between holds is seen by the next one (never a key left from an earlier file).
TEST_F(marlStringCipherTest, AHoldReadsTheKeyOnceAndTheNextHoldReadsItAgain) {
    const char* const kOtherKey = "7d3b05ac6e91fd4827ba3c50e6d9a2f8";
    // Works on its own copy, because encryptText would replace the argument.
    auto cipher = [](const wchar_t* plain) {
        marlString text(plain);
        return encryptText(text).str();
    };
    const std::wstring underFirst = cipher(L"4111111111111111");
    setKey(kOtherKey);
    const std::wstring underOther = cipher(L"4111111111111111");
    ASSERT_NE(underFirst, underOther);
    {
        marlCipherKeyHold hold;
        EXPECT_EQ(cipher(L"4111111111111111"), underOther);
        setKey(kKeyHex);
        EXPECT_EQ(cipher(L"4111111111111111"), underOther);
    }
    // The hold has ended, so the key written while it lived now takes effect.
    EXPECT_EQ(cipher(L"4111111111111111"), underFirst);
    {
        // The key changes before the hold's first value, with the key held as ready.
        setKey(kOtherKey);
        marlCipherKeyHold hold;
        // The call before this block ran under kKeyHex; a key kept from it would give underFirst
        // here.
        EXPECT_EQ(cipher(L"4111111111111111"), underOther);
        marlString stored(underOther);
        EXPECT_EQ(decryptText(stored).str(), L"4111111111111111");
    }
}

} // namespace
