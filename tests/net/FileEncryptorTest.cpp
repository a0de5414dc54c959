/*
 * Checks the encrypted session file at two levels: FileEncryptor by itself, against independently
 * computed cipher bytes and damaged files, and TokenFiles, which stores the session as JSON
 * through it. Files live under the harness's data directory. FileEncryptor adds the .qorvcache
 * suffix to paths that lack it, so a test that touches the raw bytes through platform::Files has
 * to name the suffixed file itself. The pass phrase comes from the shared AppConfig, which a test
 * can change between a write and a read.
 */
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <utility>
#include <optional>
#include <string>

#include "NetFixture.h"
#include "net/FileEncryptor.h"
#include "platform/Files.h"

namespace {

namespace fs = std::filesystem;

// Takes two digits per pass, so "e788" gives the bytes 0xe7 and 0x88. An odd digit at the end is
// dropped, and std::stoi throws when a pair does not start with a hex digit.
std::string FromHex(const std::string& hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

// Computed apart from this code base: `openssl enc -des-ede-ecb -nosalt` with
// the key the MD5 of the configured pass phrase.
const std::string kPlain = "{\"token\":\"abc\",\"x\":\"\xc3\xa9\"}";
// kPlain is 24 bytes, three full blocks, and padding adds a fourth, hence 32 bytes here. That last
// block holds padding alone, and ECB turns equal blocks into equal bytes, so it matches
// kEmptyCipherHex.
const std::string kCipherHex = "e788ecc3a2cea08ed988257ec28cf3e77e206d0239d3e00f00521ecebb8957b1";
const std::string kEmptyCipherHex = "00521ecebb8957b1";

class FileEncryptorTest : public NetFixture {
protected:
    std::string Path(const std::string& name) { return harness.DataDir() + "/" + name; }
};

TEST_F(FileEncryptorTest, MatchesAnIndependentTripleDesComputation) {
    // The fixed bytes hold for this pass phrase alone. Checking it first makes a changed
    // configuration fail here and not as a puzzling cipher mismatch.
    ASSERT_EQ(Config()->encryptionPassPhrase, "q7v6t2y9a9z7j7r3e4u5y2e6c0l0c7x");
    ASSERT_TRUE(FileEncryptor::Write(Path("a.qorvcache"), kPlain));
    EXPECT_EQ(platform::Files::ReadAll(Path("a.qorvcache")), FromHex(kCipherHex));
    // Read gets the independent bytes and not the output of Write, so the same mistake made in
    // both directions cannot cancel itself out.
    ASSERT_TRUE(platform::Files::WriteSecret(Path("b.qorvcache"), FromHex(kCipherHex)));
    EXPECT_EQ(FileEncryptor::Read(Path("b.qorvcache")), kPlain);
}

TEST_F(FileEncryptorTest, EmptyTextIsOneBlock) {
    EXPECT_EQ(FileEncryptor::EncryptPlainTextToBytes(""), FromHex(kEmptyCipherHex));
    // Zero cipher bytes decrypt to empty text, while a zero-byte file reads as nullopt in the
    // damaged-file test. Refusing an empty file is therefore up to Read, not to the decryption.
    EXPECT_EQ(FileEncryptor::DecryptCipherBytesToPlainText(""), "");
    ASSERT_TRUE(FileEncryptor::Write(Path("e"), ""));
    EXPECT_EQ(FileEncryptor::Read(Path("e")), "");
}

TEST_F(FileEncryptorTest, SuffixIsAddedOnlyWhenThePathLacksIt) {
    const std::pair<std::string, std::string> cases[] = {
        {"/d/token", "/d/token.qorvcache"},
        {"/d/token.qorvcache", "/d/token.qorvcache"},
        {"/d/x.qorvcache/token", "/d/x.qorvcache/token"},  // anywhere in the path counts
        {"/d/token.qorv", "/d/token.qorv.qorvcache"},
    };
    for (const auto& [path, expected] : cases) EXPECT_EQ(FileEncryptor::WithSuffix(path), expected);
    // Write and Read both get the bare name and both add the suffix, so callers can use either
    // form as long as one file results.
    ASSERT_TRUE(FileEncryptor::Write(Path("plain"), "x"));
    EXPECT_TRUE(platform::Files::Exists(Path("plain.qorvcache")));
    EXPECT_FALSE(platform::Files::Exists(Path("plain")));
    EXPECT_EQ(FileEncryptor::Read(Path("plain")), "x");
}

TEST_F(FileEncryptorTest, RoundTripKeepsAnyText) {
    // The lengths cover the padding cases: "{}" fills up to 8 bytes, "12345678" is exactly one
    // block and grows to 16, and the 1000 letters grow to 1008.
    const std::string texts[] = {"{}", kPlain, "Grüße, 東京 \xf0\x9f\x98\x80", std::string(1000, 'z'), "12345678"};
    for (const auto& text : texts) {
        ASSERT_TRUE(FileEncryptor::Write(Path("r"), text));
        EXPECT_EQ(FileEncryptor::Read(Path("r")), text);
        auto size = fs::file_size(Path("r.qorvcache"));
        EXPECT_EQ(size % 8, 0u);
        // Strictly greater, because padding adds at least one byte even to text that already ends
        // on a block boundary.
        EXPECT_GT(size, text.size());
    }
}

TEST_F(FileEncryptorTest, FilesAreReadableByTheOwnerOnly) {
    ASSERT_TRUE(FileEncryptor::Write(Path("s"), "{}"));
    auto perms = fs::status(Path("s.qorvcache")).permissions();
    // The mask keeps the nine read, write and execute bits, so the comparison amounts to mode
    // 0600.
    EXPECT_EQ(perms & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(FileEncryptorTest, DamagedOrMissingFilesReadAsNothing) {
    ASSERT_TRUE(FileEncryptor::Write(Path("d"), kPlain));
    std::string good = *platform::Files::ReadAll(Path("d.qorvcache"));
    // The good file has 32 bytes. Cutting it to 13 or 1 breaks the 8-byte block rule, as do the 19
    // bytes of plain text. Losing the last block leaves 24 whole bytes, but their text ends in
    // "}", which is no valid padding. The XOR with a nonzero mask guarantees that the last byte
    // really changes.
    const std::pair<const char*, std::string> cases[] = {
        {"cut mid-block", good.substr(0, 13)},
        {"last block lost", good.substr(0, good.size() - 8)},
        {"one byte", good.substr(0, 1)},
        {"empty file", ""},
        {"flipped last byte", good.substr(0, good.size() - 1) + static_cast<char>(good.back() ^ 0x5a)},
        {"not a cipher", "hello world, plain!"},
    };
    for (const auto& [name, bytes] : cases) {
        ASSERT_TRUE(platform::Files::WriteSecret(Path("d.qorvcache"), bytes));
        EXPECT_EQ(FileEncryptor::Read(Path("d")), std::nullopt) << name;
    }
    EXPECT_EQ(FileEncryptor::Read(Path("never-written")), std::nullopt);
    // A failed read must not leave a file behind.
    EXPECT_FALSE(platform::Files::Exists(Path("never-written.qorvcache")));
}

TEST_F(FileEncryptorTest, ASessionFileThatIsNoPlainFileReadsAsNothing) {
    const std::string file = Path("s.qorvcache");
    // A plain open and read would not return for some of these: /dev/zero has no end, and opening
    // a pipe for reading blocks until a writer comes. The huge file is 1,048,576 bytes, a multiple
    // of 8, so its length does not break the block rule.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"link to a device", [&] { fs::create_symlink("/dev/zero", file); }},
        {"pipe", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }},
        {"folder", [&] { fs::create_directory(file); }},
        {"huge", [&] { ASSERT_TRUE(platform::Files::WriteSecret(file, std::string(1 << 20, 'x'))); }},
    };
    for (const auto& [name, make] : cases) {
        // Creating the link, pipe or folder fails if the name is taken, so the previous case is
        // cleared first. remove_all deletes a link itself and not its target.
        fs::remove_all(file);
        make();
        EXPECT_EQ(FileEncryptor::Read(Path("s")), std::nullopt) << name;
    }
}

TEST_F(FileEncryptorTest, AnotherPassPhraseCannotReadTheFile) {
    ASSERT_TRUE(FileEncryptor::Write(Path("k"), kPlain));
    Config()->encryptionPassPhrase = "0000000000000000000000000000000";
    auto read = FileEncryptor::Read(Path("k"));
    // Asks only for a different result, not for nullopt: text decrypted with a wrong key can end
    // in bytes that happen to pass as padding.
    EXPECT_NE(read, kPlain);
}

class TokenFilesTest : public NetFixture {};

TEST_F(TokenFilesTest, SessionIsWrittenWithEveryFieldInOrder) {
    API::TokenModel m;
    m.token = "t";
    m.refreshToken = "r";
    m.isLoggedIn = true;
    m.guestId = "g";
    m.email = "e@x";
    m.eSocialNetworkType = ESocialNetworkType::Apple;
    m.eLoginType = API::ELoginType::Social;
    // The comparison is on text, so it fixes the key order, the defaults written for unset fields
    // and the numbers of the enums, 3 for Apple and 2 for Social.
    EXPECT_EQ(platform::ToJson(m),
              R"({"token":"t","refreshToken":"r","isLoggedIn":true,"guestId":"g","firstName":"","lastName":"",)"
              R"("isSignedUp":false,"isGuestGameSession":false,"email":"e@x","eSocialNetworkType":3,"eLoginType":2})");
    ASSERT_TRUE(API::TokenFiles::WriteToken(m));
    EXPECT_EQ(FileEncryptor::Read(Config()->TokenPath()), platform::ToJson(m));
}

// The values are chosen to clash with what the writers set. The guest ID has to be replaced or
// cleared, the game session flag is cleared by a guest start but kept by an email login, and
// isLoggedIn is not set here, so the writer has to do it.
API::TokenModel LoginReply() {
    API::TokenModel reply;
    reply.token = "tk";
    reply.refreshToken = "rf";
    reply.guestId = "stale";
    reply.email = "reply@x";
    reply.firstName = "Ada";
    reply.isGuestGameSession = true;
    return reply;
}

TEST_F(TokenFilesTest, WritersCompleteTheLoginReply) {
    ASSERT_TRUE(API::TokenFiles::StoreGuestStart(LoginReply(), "guest-1"));
    auto guest = API::TokenFiles::ReadToken();
    ASSERT_TRUE(guest);
    EXPECT_TRUE(guest->isLoggedIn);
    EXPECT_EQ(guest->guestId, "guest-1");
    EXPECT_FALSE(guest->isSignedUp);
    EXPECT_FALSE(guest->isGuestGameSession);
    EXPECT_EQ(guest->email, "reply@x");
    EXPECT_EQ(guest->eLoginType, API::ELoginType::Guest);
    // A guest start stores the same session in both files. The comparison is on the decrypted
    // text.
    EXPECT_EQ(FileEncryptor::Read(Config()->LinkTokenPath()), FileEncryptor::Read(Config()->TokenPath()));

    ASSERT_TRUE(API::TokenFiles::StoreEmailLogin(LoginReply(), "me@x"));
    auto email = API::TokenFiles::ReadToken();
    EXPECT_EQ(email->guestId, "");
    EXPECT_TRUE(email->isSignedUp);
    EXPECT_TRUE(email->isGuestGameSession);  // kept from the reply
    EXPECT_EQ(email->email, "me@x");
    EXPECT_EQ(email->eLoginType, API::ELoginType::Email);
    EXPECT_EQ(email->eSocialNetworkType, ESocialNetworkType::None);
    EXPECT_EQ(API::TokenFiles::ReadLinkToken()->guestId, "guest-1") << "only the guest start writes the link file";

    ASSERT_TRUE(API::TokenFiles::StoreSocialLogin(LoginReply(), "", ESocialNetworkType::Facebook));
    auto social = API::TokenFiles::ReadToken();
    EXPECT_EQ(social->email, "reply@x") << "an empty social name keeps the reply's";
    EXPECT_EQ(social->eSocialNetworkType, ESocialNetworkType::Facebook);
    EXPECT_EQ(social->eLoginType, API::ELoginType::Social);
    ASSERT_TRUE(API::TokenFiles::StoreSocialLogin(LoginReply(), "ada.social", ESocialNetworkType::GPlus));
    EXPECT_EQ(API::TokenFiles::ReadToken()->email, "ada.social");
}

TEST_F(TokenFilesTest, SignUpAndTourChangeTheStoredSessionInPlace) {
    EXPECT_FALSE(API::TokenFiles::MarkSignedUp()) << "nothing stored";
    ASSERT_TRUE(API::TokenFiles::StoreGuestStart(LoginReply(), "guest-2"));
    ASSERT_TRUE(API::TokenFiles::MarkSignedUp());
    // Each mark rewrites the stored session with its own flag changed, so the sign-up flag set
    // just before has to survive this call.
    ASSERT_TRUE(API::TokenFiles::MarkGuestGameSession(true));
    auto session = API::TokenFiles::ReadToken();
    EXPECT_TRUE(session->isSignedUp);
    EXPECT_TRUE(session->isGuestGameSession);
    EXPECT_EQ(session->guestId, "guest-2");
    EXPECT_EQ(session->eLoginType, API::ELoginType::Guest);
}

TEST_F(TokenFilesTest, TornOrForeignFileReadsAsNoSession) {
    ASSERT_TRUE(API::TokenFiles::StoreGuestStart(LoginReply(), "g"));
    EXPECT_TRUE(API::TokenFiles::HasToken());
    std::string path = FileEncryptor::WithSuffix(Config()->TokenPath());
    std::string bytes = *platform::Files::ReadAll(path);
    // The cipher length is a multiple of 8, so half of it plus one is odd and cannot be whole
    // blocks: 200 bytes would be cut to 101.
    ASSERT_TRUE(platform::Files::WriteSecret(path, bytes.substr(0, bytes.size() / 2 + 1)));
    EXPECT_FALSE(API::TokenFiles::HasToken());
    EXPECT_EQ(API::APIHandler::GetAuthToken(), "");
    // This file decrypts well and holds valid JSON, but an array, so it gets past the cipher and
    // is refused for its shape.
    ASSERT_TRUE(FileEncryptor::Write(Config()->TokenPath(), "[\"not a session\"]"));
    EXPECT_FALSE(API::TokenFiles::ReadToken());
    ASSERT_TRUE(API::TokenFiles::DeleteToken());
    EXPECT_FALSE(platform::Files::Exists(path));
    // The guest start wrote the link file too, and deleting the session does not remove it, so it
    // has its own delete.
    ASSERT_TRUE(API::TokenFiles::DeleteLinkToken());
    EXPECT_FALSE(API::TokenFiles::ReadLinkToken());
}

}  // namespace
