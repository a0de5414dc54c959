/*
 * Checks the MD5, two-key triple-DES and UUID helpers against published answers, an independently
 * computed fixture and their own round trips. The ciphers take and return raw bytes in strings, so
 * FromHex and ToHex translate at the edges, and ReadFixture supplies the stored key, plain text
 * and cipher text. Failures of the cipher calls show up as empty optionals, which is why a test
 * asserts has_value() before it looks at the bytes.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "platform/crypto/Md5.h"
#include "platform/crypto/TripleDes.h"
#include "platform/crypto/Uuid.h"

namespace {

// Reads two digits at a time, so "3fa4" becomes the bytes 3F and A4. A single digit left at the
// end is dropped, and a pair that does not start as a number makes std::stoi throw.
std::string FromHex(const std::string& hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

std::string ToHex(const std::string& bytes) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    // The bytes are taken as unsigned: with a signed char, C3 would be negative and c >> 4 would
    // index before the table. As it is, C3 gives 'c' and then '3'.
    for (unsigned char c : bytes) {
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    }
    return out;
}

// A file that cannot be opened gives an empty string and no error, so the caller has to check what
// it read.
std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(QORV_TEST_FIXTURES_DIR) + "/platform/" + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(Md5, KnownAnswers) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [input, hex] : cases) EXPECT_EQ(platform::Md5::Hex(input), hex) << input;
}

TEST(Md5, HashesUtf8Bytes) {
    // "é" as UTF-8 (C3 A9).
    EXPECT_EQ(platform::Md5::Hex("\xC3\xA9"), "66ddcd97cfdeabb2f6fb8a999b4bc76f");
    // E9 is the same letter in Latin-1. The two digests differ because the hash sees bytes and not
    // characters.
    EXPECT_NE(platform::Md5::Hex("\xC3\xA9"), platform::Md5::Hex("\xE9"));
}

// The fixture holds key, plain text and the cipher text that
// `openssl enc -des-ede-ecb -K <key>` produced for them.
TEST(TripleDes, MatchesIndependentComputation) {
    std::istringstream fixture(ReadFixture("tdes_ecb.txt"));
    std::string keyHex, plainHex, cipherHex;
    std::getline(fixture, keyHex);
    std::getline(fixture, plainHex);
    std::getline(fixture, cipherHex);
    // 32 hex digits are the 16 bytes of a two-key key. This also stops the test when the fixture
    // is missing, since keyHex is then empty.
    ASSERT_EQ(keyHex.size(), 32u);
    auto cipher = platform::TripleDes::EncryptEcb(FromHex(keyHex), FromHex(plainHex));
    ASSERT_TRUE(cipher.has_value());
    EXPECT_EQ(ToHex(*cipher), cipherHex);
    auto plain = platform::TripleDes::DecryptEcb(FromHex(keyHex), FromHex(cipherHex));
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(ToHex(*plain), plainHex);
}

TEST(TripleDes, SixteenByteKeyIsK1K2K1) {
    // With K1 == K2 two-key EDE reduces to single DES: E(K1) D(K1) E(K1) = E(K1).
    // Known single-DES answer: key 0123456789abcdef, block "Now is t" -> 3fa40e8a984d4815.
    std::string k = FromHex("0123456789abcdef0123456789abcdef");
    auto cipher = platform::TripleDes::EncryptEcb(k, "Now is t");
    ASSERT_TRUE(cipher.has_value());
    // The text fills one block exactly, so padding adds a second one. Only the first eight bytes
    // have a known answer.
    EXPECT_EQ(ToHex(cipher->substr(0, 8)), "3fa40e8a984d4815");
}

TEST(TripleDes, PaddingAndRoundTrip) {
    // The key is the first 16 characters of the hex text, taken as bytes; they are not decoded to
    // eight bytes.
    std::string key = std::string(platform::Md5::Hex("pass").substr(0, 16));
    const std::string texts[] = {"", "1234567", "12345678", "{\"token\":\"\xC3\xA9\xE2\x82\xAC\"}"};
    for (const auto& text : texts) {
        auto cipher = platform::TripleDes::EncryptEcb(key, text);
        ASSERT_TRUE(cipher.has_value());
        // Empty text gives 8 bytes, 7 bytes give 8, 8 bytes give 16, and the 17 bytes of the JSON
        // text give 24.
        EXPECT_EQ(cipher->size(), (text.size() / 8 + 1) * 8) << "PKCS#7 always adds a block part";
        auto plain = platform::TripleDes::DecryptEcb(key, *cipher);
        ASSERT_TRUE(plain.has_value());
        EXPECT_EQ(*plain, text);
    }
}

TEST(TripleDes, RejectsBadInput) {
    std::string key(16, 'k');
    auto cipher = platform::TripleDes::EncryptEcb(key, "hello world");
    ASSERT_TRUE(cipher.has_value());
    EXPECT_FALSE(platform::TripleDes::EncryptEcb("short", "x").has_value());
    EXPECT_FALSE(platform::TripleDes::DecryptEcb(key, cipher->substr(0, 7)).has_value()) << "not whole blocks";
    std::string wrongKey(16, 'x');  // not 'j': DES ignores each byte's low bit
    auto garbled = platform::TripleDes::DecryptEcb(wrongKey, *cipher);
    // A wrong key mostly breaks the padding, but the garbled last block can end in valid padding
    // by chance. Either result is accepted, as long as the text does not come back.
    EXPECT_TRUE(!garbled.has_value() || *garbled != "hello world");
    // Zero-padded truncation fails the padding check.
    std::string truncated = cipher->substr(0, 12) + std::string(4, '\0');
    // The 11 bytes of text encrypt to 16. Keeping 12 and adding 4 zeros makes 16 again, so the
    // length is valid and the padding has to give the damage away.
    EXPECT_FALSE(platform::TripleDes::DecryptEcb(key, truncated).has_value());
}

TEST(Uuid, LowerCaseVersion4Format) {
    // The third group must start with the version digit 4, and the fourth with 8, 9, a or b, which
    // are the variant bits 10.
    const std::regex shape("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        std::string id = platform::Uuid::NewV4();
        EXPECT_TRUE(std::regex_match(id, shape)) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 100u);
}

}  // namespace
