/*
 * Checks NoteCipher and its Blowfish tables against sources outside the code under test: pi
 * computed here to over a thousand words, published vectors, and nettle's Blowfish. Two helpers
 * bridge the differences in form: passwordOfKey turns a key's bytes into the UTF-16 units that
 * give those bytes back, and swapHalves reverses each 4-byte half of a block. The remaining tests
 * cover long passwords, zero padding, working in place, and a cipher object left zeroed after use.
 */
#include "notefile/NoteCipher.h"
#include "notefile/BlowfishTables.h"

#include <nettle/blowfish.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes fromHex(const std::string& hex) {
    Bytes bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// The password whose UTF-16LE bytes are the key (keys of even length only).
std::u16string passwordOfKey(const Bytes& key) {
    std::u16string password;
    // Low byte first: key bytes F0 E1 become the unit 0xE1F0. A last byte without a partner would
    // be dropped, hence the limit to even lengths.
    for (size_t i = 0; i + 1 < key.size(); i += 2)
        password += static_cast<char16_t>(key[i] | key[i + 1] << 8);
    return password;
}

// Published vectors give each half most significant byte first; the note format stores each
// half least significant byte first.
Bytes swapHalves(Bytes block) {
    // 4E F9 97 45 becomes 45 97 F9 4E. Swapping twice gives the block back, so the same function
    // converts in both directions.
    for (size_t at = 0; at + 4 <= block.size(); at += 4) {
        std::swap(block[at], block[at + 3]);
        std::swap(block[at + 1], block[at + 2]);
    }
    return block;
}

Bytes encrypt(const Bytes& input, std::u16string_view password) {
    Bytes output(NoteCipher::paddedLength(input.size()) + 8, 0xEE);
    NoteCipher cipher;
    size_t length = cipher.encryptBuffer(input.data(), output.data(), input.size(), password);
    // The returned length decides what is kept, so a wrong length fails the caller's comparison as
    // well.
    output.resize(length);
    return output;
}

// --- The tables are the hexadecimal digits of pi -------------------------------------------

// A fixed-point number: limb 0 is the integer part, then 32 fractional bits per limb.
using Fixed = std::vector<uint32_t>;

// Long division from the most significant limb down, each remainder carried into the next limb. As
// rest stays below d, each quotient fits 32 bits. With {1, 0} and d = 5, limb 0 becomes 0 with
// rest 1, and limb 1 becomes 2^32 / 5 = 0x33333333, the start of 0.2 in hex. The last remainder is
// dropped, so results round down.
void divide(Fixed& x, uint32_t d) {
    uint64_t rest = 0;
    for (uint32_t& limb : x) {
        uint64_t cur = rest << 32 | limb;
        limb = static_cast<uint32_t>(cur / d);
        rest = cur % d;
    }
}

// Works from the least significant limb up so that carries can move on; a negative factor makes
// them negative.
void addScaled(Fixed& sum, const Fixed& x, int64_t factor) {
    int64_t carry = 0;
    for (size_t i = x.size(); i-- > 0;) {
        int64_t cur = static_cast<int64_t>(sum[i]) + factor * x[i] + carry;
        sum[i] = static_cast<uint32_t>(cur);
        // The difference is an exact multiple of 2^32, so this division never rounds. For sum 0,
        // factor -4 and x 1, cur is -4: the limb becomes 0xFFFFFFFC and the carry -1, a borrow
        // from the next higher limb.
        carry = (cur - static_cast<uint32_t>(cur)) / (int64_t(1) << 32);
    }
}

bool isZero(const Fixed& x) {
    for (uint32_t limb : x) {
        if (limb)
            return false;
    }
    return true;
}

// sum += factor * atan(1 / x), by its alternating series.
void addArctanInverse(Fixed& sum, uint32_t x, int64_t factor) {
    Fixed power(sum.size(), 0);
    power[0] = 1;
    divide(power, x);
    // power is 1 / x^k for odd k. The loop ends once repeated division has brought it down to zero
    // at this precision, when further terms could not change the sum.
    for (uint32_t k = 1; !isZero(power); k += 2) {
        Fixed term = power;
        divide(term, k);
        // k / 2 counts the terms from 0: k = 1 adds, k = 3 subtracts, k = 5 adds.
        addScaled(sum, term, (k / 2) % 2 == 0 ? factor : -factor);
        divide(power, x * x);
    }
}

TEST(BlowfishTables, AreTheHexDigitsOfPi) {
    constexpr size_t kWords = 18 + 4 * 256;
    Fixed pi(1 + kWords + 4, 0); // four guard limbs
    addArctanInverse(pi, 5, 16); // Machin: pi = 16 atan(1/5) - 4 atan(1/239)
    addArctanInverse(pi, 239, -4);
    ASSERT_EQ(pi[0], 3u);
    for (size_t i = 0; i < 18; ++i)
        EXPECT_EQ(kBlowfishInitialState.p[i], pi[1 + i]) << "P " << i;
    // The S words follow the 18 of P, from pi[19] on: i = 300 is box 1, entry 44, compared with
    // pi[319]. The guard limbs at the end are not compared, as the rounding errors of the
    // divisions gather there.
    for (size_t i = 0; i < 1024; ++i)
        EXPECT_EQ(kBlowfishInitialState.s[i / 256][i % 256], pi[19 + i]) << "S word " << i;
}

// --- Published vectors ---------------------------------------------------------------------

struct Vector {
    const char* key;
    const char* plain;
    const char* cipher;
};

// Eric Young's electronic-codebook vectors (8-byte keys) and the variable key length vectors
// (prefixes of one key, plaintext FEDCBA9876543210), the even lengths a password can give.
const Vector kVectors[] = {
    {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
    {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
    {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
    {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
    {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
    {"1111111111111111", "0123456789ABCDEF", "7D0CC630AFDA1EC7"},
    {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
    {"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
    {"0131D9619DC1376E", "5CD54CA83DEF57DA", "B1B8CC0B250F09A0"},
    {"07A1133E4A0B2686", "0248D43806F67172", "1730E5778BEA1DA4"},
    {"3849674C2602319E", "51454B582DDF440A", "A25E7856CF2651EB"},
    {"04B915BA43FEB5B6", "42FD443059577FA2", "353882B109CE8F1A"},
    {"0113B970FD34F2CE", "059B5E0851CF143A", "48F4D0884C379918"},
    {"0170F175468FB5E6", "0756D8E0774761D2", "432193B78951FC98"},
    {"43297FAD38E373FE", "762514B829BF486A", "13F04154D69D1AE5"},
    {"07A7137045DA2A16", "3BDD119049372802", "2EEDDA93FFD39C79"},
    {"04689104C2FD3B2F", "26955F6835AF609A", "D887E0393C2DA6E3"},
    {"37D06BB516CB7546", "164D5E404F275232", "5F99D04F5B163969"},
    {"1F08260D1AC2465E", "6B056E18759F5CCA", "4A057A3B24D3977B"},
    {"584023641ABA6176", "004BD6EF09176062", "452031C1E4FADA8E"},
    {"025816164629B007", "480D39006EE762F2", "7555AE39F59B87BD"},
    {"49793EBC79B3258F", "437540C8698F3CFA", "53C55F9CB49FC019"},
    {"4FB05E1515AB73A7", "072D43A077075292", "7A8E7BFA937E89A3"},
    {"49E95D6D4CA229BF", "02FE55778117F12A", "CF9C5D7A4986ADB5"},
    {"018310DC409B26D6", "1D9D5C5018F728C2", "D1ABB290658BC778"},
    {"1C587F1C13924FEF", "305532286D6F295A", "55CB3774D13EF201"},
    {"0101010101010101", "0123456789ABCDEF", "FA34EC4847B268B2"},
    {"1F1F1F1F0E0E0E0E", "0123456789ABCDEF", "A790795108EA3CAE"},
    {"E0FEE0FEF1FEF1FE", "0123456789ABCDEF", "C39E072D9FAC631D"},
    {"0000000000000000", "FFFFFFFFFFFFFFFF", "014933E0CDAFF6E4"},
    {"FFFFFFFFFFFFFFFF", "0000000000000000", "F21E9A77B71C49BC"},
    {"0123456789ABCDEF", "0000000000000000", "245946885754369A"},
    {"FEDCBA9876543210", "FFFFFFFFFFFFFFFF", "6B5C5A9C5D9E0A5A"},
    {"F0E1", "FEDCBA9876543210", "E91D21C1D961A6D6"},
    {"F0E1D2C3", "FEDCBA9876543210", "BE1E639408640F05"},
    {"F0E1D2C3B4A5", "FEDCBA9876543210", "9457AA83B1928C0D"},
    {"F0E1D2C3B4A59687", "FEDCBA9876543210", "E87A244E2CC85E82"},
    {"F0E1D2C3B4A596877869", "FEDCBA9876543210", "122BA70B3AB64AE0"},
    {"F0E1D2C3B4A5968778695A4B", "FEDCBA9876543210", "9409DA87A90F6BF2"},
    {"F0E1D2C3B4A5968778695A4B3C2D", "FEDCBA9876543210", "1F85031C19E11968"},
    {"F0E1D2C3B4A5968778695A4B3C2D1E0F", "FEDCBA9876543210", "93142887EE3BE15C"},
    {"F0E1D2C3B4A5968778695A4B3C2D1E0F0011", "FEDCBA9876543210", "A4299E27469FF67B"},
    {"F0E1D2C3B4A5968778695A4B3C2D1E0F00112233", "FEDCBA9876543210", "10851C0E3858DA9F"},
    {"F0E1D2C3B4A5968778695A4B3C2D1E0F001122334455", "FEDCBA9876543210", "64A6E14AFD36B46F"},
    {"F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677", "FEDCBA9876543210", "05044B62FA52D080"},
};

TEST(NoteCipher, MatchesPublishedVectorsWithLittleEndianHalves) {
    for (const Vector& v : kVectors) {
        const std::u16string password = passwordOfKey(fromHex(v.key));
        const Bytes plain = swapHalves(fromHex(v.plain));
        const Bytes expected = swapHalves(fromHex(v.cipher));
        EXPECT_EQ(encrypt(plain, password), expected) << "key " << v.key;

        // Decryption starts from the published ciphertext and not from the result of encrypt, so a
        // mistake made alike in both directions cannot cancel out.
        Bytes decrypted(8);
        NoteCipher cipher;
        cipher.decryptBuffer(expected.data(), decrypted.data(), 8, password);
        EXPECT_EQ(decrypted, plain) << "key " << v.key;
    }
}

// --- An independent implementation ----------------------------------------------------------

Bytes nettleEncrypt(const Bytes& input, const Bytes& key) {
    // nettle takes the halves most significant byte first, so blocks are swapped on the way in and
    // again on the way out. It accepts whole blocks only, so input must be a multiple of 8 bytes
    // long.
    blowfish_ctx ctx;
    EXPECT_EQ(blowfish_set_key(&ctx, key.size(), key.data()), 1);
    Bytes swapped = swapHalves(input);
    Bytes output(swapped.size());
    blowfish_encrypt(&ctx, swapped.size(), output.data(), swapped.data());
    return swapHalves(output);
}

TEST(NoteCipher, MatchesNettleForEveryPasswordLengthItTakes) {
    // The fixed seed gives the same keys and data on each run with the same standard library, so a
    // failure can be repeated.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> byte(0, 255);
    // nettle keys are 8 to 56 bytes: passwords of 4 to 28 units.
    for (size_t units = BLOWFISH_MIN_KEY_SIZE / 2; units <= BLOWFISH_MAX_KEY_SIZE / 2; ++units) {
        Bytes key(2 * units);
        for (uint8_t& b : key)
            b = static_cast<uint8_t>(byte(random));
        // Several blocks in one call show that each is encrypted on its own: nettle's call chains
        // nothing, so the cipher may not either.
        Bytes data(8 * 37);
        for (uint8_t& b : data)
            b = static_cast<uint8_t>(byte(random));
        EXPECT_EQ(encrypt(data, passwordOfKey(key)), nettleEncrypt(data, key)) << units << " units";
    }
}

// These lengths exceed the 28 units nettle accepts, so the cipher is compared with itself:
// passwords that fill the schedule with the same 72 bytes must encrypt alike.
TEST(NoteCipher, TakesKeyBytesCyclicallyForLongPasswords) {
    // The schedule consumes 72 key bytes. A 31-unit password gives 62, so its last 10 bytes of
    // the cycle are its first 5 units again; beyond 36 units nothing more is used.
    const std::u16string password31 = u"abcdefghijklmnopqrstuvwxyz01234";
    const std::u16string password36 = password31 + password31.substr(0, 5);
    const Bytes data = fromHex("00112233445566778899AABBCCDDEEFF");
    EXPECT_EQ(encrypt(data, password31), encrypt(data, password36));
    EXPECT_EQ(encrypt(data, password36), encrypt(data, password36 + u"ignored"));
    EXPECT_NE(encrypt(data, password31), encrypt(data, password31.substr(0, 30)));
}

// --- Buffers and padding --------------------------------------------------------------------

TEST(NoteCipher, PadsTheLastBlockWithZerosAndKeepsThemOnDecryption) {
    struct Case {
        const char* name;
        size_t byteCount;
        size_t outputLength;
    };
    const Case cases[] = {
        {"nothing", 0, 0},         {"one unit", 2, 8},     {"one block", 8, 8},
        {"partial second", 9, 16}, {"two blocks", 16, 16}, {"many", 1001, 1008},
    };
    const std::u16string password = u"secret";
    for (const Case& c : cases) {
        Bytes input(c.byteCount);
        for (size_t i = 0; i < input.size(); ++i)
            input[i] = static_cast<uint8_t>(i + 1);
        Bytes output(c.outputLength + 8, 0xEE);
        NoteCipher cipher;
        EXPECT_EQ(cipher.encryptBuffer(input.data(), output.data(), c.byteCount, password),
                  c.outputLength)
            << c.name;
        EXPECT_EQ(output[c.outputLength], 0xEE) << c.name << ": wrote past the output";

        Bytes padded = input;
        // These are whole blocks already, so encrypting them adds no padding; a match means the
        // cipher itself padded with zeros.
        padded.resize(c.outputLength, 0);
        EXPECT_EQ(encrypt(padded, password),
                  Bytes(output.begin(), output.begin() + static_cast<long>(c.outputLength)))
            << c.name << ": padding is not zeros";

        Bytes decrypted(c.outputLength);
        // The length passed is the unpadded one, yet full blocks are written: for 9 input bytes
        // decryption fills 16, so the output needs the padded size.
        cipher.decryptBuffer(output.data(), decrypted.data(), c.byteCount, password);
        EXPECT_EQ(decrypted, padded) << c.name;
    }
}

TEST(NoteCipher, WorksInPlace) {
    const std::u16string password = u"in place";
    Bytes data(21);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(3 * i);
    const Bytes expected = encrypt(data, password);
    Bytes buffer = data;
    buffer.resize(24, 0xAA); // the bytes after the input are not taken as plaintext
    NoteCipher cipher;
    EXPECT_EQ(cipher.encryptBuffer(buffer.data(), buffer.data(), data.size(), password), 24u);
    EXPECT_EQ(buffer, expected);
    cipher.decryptBuffer(buffer.data(), buffer.data(), data.size(), password);
    // Decryption does not remove the padding, so the 21 bytes come back followed by three zeros.
    data.resize(24, 0);
    EXPECT_EQ(buffer, data);
}

TEST(NoteCipher, LeavesNoKeyScheduleBehind) {
    NoteCipher cipher;
    uint8_t block[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    cipher.encryptBuffer(block, block, sizeof block, u"secret");
    // Looks at every byte of the object, so a member that keeps a nonzero value after a call fails
    // the test, even one that has nothing to do with the key.
    const auto* bytes = reinterpret_cast<const uint8_t*>(&cipher);
    EXPECT_TRUE(std::all_of(bytes, bytes + sizeof cipher, [](uint8_t b) { return b == 0; }));
}

} // namespace
