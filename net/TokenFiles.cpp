#include "net/TokenFiles.h"

#include "model/AppConfig.h"
#include "net/FileEncryptor.h"
#include "engine/Log.h"
#include "platform/Files.h"

#include <sys/stat.h>

#include <mutex>

namespace API {
namespace {

std::string TokenPath() {
    AppConfig* config = AppConfig::Instance();
    return config ? config->TokenPath() : std::string();
}

std::string LinkTokenPath() {
    AppConfig* config = AppConfig::Instance();
    return config ? config->LinkTokenPath() : std::string();
}

std::optional<TokenModel> ReadSession(const std::string& path) {
    if (path.empty()) return std::nullopt;
    auto text = FileEncryptor::Read(path);
    if (!text) return std::nullopt;
    return platform::FromJson<TokenModel>(*text);
}

bool WriteSession(const std::string& path, const TokenModel& model) {
    if (path.empty()) return false;
    return FileEncryptor::Write(path, platform::ToJson(model));
}

bool RemoveFile(const std::string& path) {
    if (path.empty()) return false;
    return platform::Files::Remove(FileEncryptor::WithSuffix(path));
}

bool Refused(const TokenModel& reply) {
    if (TokenFiles::IsSendable(reply.token)) return false;
    engine::Debug::LogWarning("login reply refused: its token cannot be sent");
    return true;
}

// What the last HasToken saw of the file, so an unchanged file is not decrypted again.
struct TokenCheck {
    std::string path;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = -1;
    int64_t mtimeNs = -1;
    int64_t ctimeNs = -1;
    bool has = false;
};

}  // namespace

bool TokenFiles::IsSendable(const std::string& token) {
    if (token.empty()) return false;
    for (unsigned char c : token)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

bool TokenFiles::HasToken() {
    static std::mutex mutex;
    static TokenCheck last;
    const std::string path = TokenPath();
    if (path.empty()) return false;
    const std::string file = FileEncryptor::WithSuffix(path);
    struct stat st{};
    if (::lstat(file.c_str(), &st) != 0) return false;
    const int64_t mtime = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    const int64_t ctime = static_cast<int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    std::lock_guard<std::mutex> lock(mutex);
    if (last.path == file && last.dev == st.st_dev && last.ino == st.st_ino && last.size == st.st_size &&
        last.mtimeNs == mtime && last.ctimeNs == ctime)
        return last.has;
    last = TokenCheck{file, st.st_dev, st.st_ino, st.st_size, mtime, ctime, ReadToken().has_value()};
    return last.has;
}

std::optional<TokenModel> TokenFiles::ReadToken() { return ReadSession(TokenPath()); }
std::optional<TokenModel> TokenFiles::ReadLinkToken() { return ReadSession(LinkTokenPath()); }
bool TokenFiles::WriteToken(const TokenModel& model) { return WriteSession(TokenPath(), model); }
bool TokenFiles::WriteLinkToken(const TokenModel& model) { return WriteSession(LinkTokenPath(), model); }
bool TokenFiles::DeleteToken() { return RemoveFile(TokenPath()); }
bool TokenFiles::DeleteLinkToken() { return RemoveFile(LinkTokenPath()); }

bool TokenFiles::StoreGuestStart(TokenModel reply, const std::string& guestId) {
    if (Refused(reply)) return false;
    reply.isLoggedIn = true;
    reply.guestId = guestId;
    reply.isSignedUp = false;
    reply.isGuestGameSession = false;
    reply.eSocialNetworkType = ESocialNetworkType::None;
    reply.eLoginType = ELoginType::Guest;
    return WriteToken(reply) && WriteLinkToken(reply);
}

bool TokenFiles::StoreEmailLogin(TokenModel reply, const std::string& email) {
    if (Refused(reply)) return false;
    reply.isLoggedIn = true;
    reply.guestId.clear();
    reply.isSignedUp = true;
    reply.email = email;
    reply.eSocialNetworkType = ESocialNetworkType::None;
    reply.eLoginType = ELoginType::Email;
    return WriteToken(reply);
}

bool TokenFiles::StoreSocialLogin(TokenModel reply, const std::string& socialUserName, ESocialNetworkType network,
                                  const std::string& firstName, const std::string& lastName) {
    if (Refused(reply)) return false;
    if (reply.firstName.empty()) reply.firstName = firstName;
    if (reply.lastName.empty()) reply.lastName = lastName;
    reply.isLoggedIn = true;
    reply.guestId.clear();
    reply.isSignedUp = true;
    if (!socialUserName.empty()) reply.email = socialUserName;
    reply.eSocialNetworkType = network;
    reply.eLoginType = ELoginType::Social;
    return WriteToken(reply);
}

bool TokenFiles::MarkSignedUp() {
    auto model = ReadToken();
    if (!model) return false;
    model->isSignedUp = true;
    return WriteToken(*model);
}

bool TokenFiles::MarkGuestGameSession(bool value) {
    auto model = ReadToken();
    if (!model) return false;
    model->isGuestGameSession = value;
    return WriteToken(*model);
}

}  // namespace API
