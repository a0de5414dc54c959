#include "net/TokenFiles.h"

#include "model/AppConfig.h"
#include "net/FileEncryptor.h"
#include "platform/Files.h"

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

}  // namespace

std::optional<TokenModel> TokenFiles::ReadToken() { return ReadSession(TokenPath()); }
std::optional<TokenModel> TokenFiles::ReadLinkToken() { return ReadSession(LinkTokenPath()); }
bool TokenFiles::WriteToken(const TokenModel& model) { return WriteSession(TokenPath(), model); }
bool TokenFiles::WriteLinkToken(const TokenModel& model) { return WriteSession(LinkTokenPath(), model); }
bool TokenFiles::DeleteToken() { return RemoveFile(TokenPath()); }
bool TokenFiles::DeleteLinkToken() { return RemoveFile(LinkTokenPath()); }

bool TokenFiles::StoreGuestStart(TokenModel reply, const std::string& guestId) {
    reply.isLoggedIn = true;
    reply.guestId = guestId;
    reply.isSignedUp = false;
    reply.isGuestGameSession = false;
    reply.eSocialNetworkType = ESocialNetworkType::None;
    reply.eLoginType = ELoginType::Guest;
    return WriteToken(reply) && WriteLinkToken(reply);
}

bool TokenFiles::StoreEmailLogin(TokenModel reply, const std::string& email) {
    reply.isLoggedIn = true;
    reply.guestId.clear();
    reply.isSignedUp = true;
    reply.email = email;
    reply.eSocialNetworkType = ESocialNetworkType::None;
    reply.eLoginType = ELoginType::Email;
    return WriteToken(reply);
}

bool TokenFiles::StoreSocialLogin(TokenModel reply, const std::string& socialUserName, ESocialNetworkType network) {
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
