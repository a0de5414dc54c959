/*
 * Turns file names, addresses and team ids into sprites, and holds the base64 and hex colour
 * helpers. Stored files are looked for first and read through CreateSprite; the profile picture
 * methods then fall back on DownloadFile, which hands the transfer to the API handler. Results
 * arrive through callbacks, and a profile picture that can't be downloaded is answered with the
 * shared placeholder.
 */
#include "app/root/GameManager.h"

#include "app/social/FBManager.h"
#include <algorithm>
#include <chrono>
#include <utility>
#include "app/util/SpriteReturn.h"
#include "engine/Texture.h"
#include "net/NetworkCheck.h"
#include <cctype>
#include "model/AppConfig.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "platform/Files.h"
#include "platform/image/ImageDecoder.h"

// The root object's picture services: downloads into a confined cache folder,
// team pictures and profile pictures.

void GameManager::DownloadFile(const std::string& URL, const std::string& FilePath, const std::string& FileName,
                               engine::Object* parent, SpriteCallback callback) {
    if (URL.empty()) {
        if (callback) callback(nullptr);
        return;
    }
    // Names come from URLs, nicknames and team ids: they stay inside their folder.
    std::optional<std::string> imagePath = platform::SafeJoin(FilePath, FileName);
    if (!imagePath || FileName.empty()) {
        if (callback) callback(nullptr);
        return;
    }
    platform::Files::EnsureDirectory(FilePath);
    const bool cached = platform::Files::Exists(*imagePath);
    engine::Ref<engine::Object> spinner;
    // A spinner appears only for a real wait: the caller gave a parent, the file isn't stored yet,
    // and that parent doesn't already show one.
    if (parent && !cached && !parent->Find(kSpinnerName)) {
        if (engine::Engine* eng = engine::Engine::Current())
            if (auto prefab = eng->GetResources().Load<engine::Prefab>(kSpinnerPrefab))
                spinner = engine::Instantiate(*prefab, parent);
    }
    // The caller hears once: from the probe when the network is down and nothing
    // is cached, otherwise from the download.
    auto answered = std::make_shared<bool>(false);
    // Copies of finish go to different parts, so the flag sits behind a shared_ptr for them to
    // agree on whether the caller was answered. The spinner is tested because it may be gone
    // before the answer comes.
    auto finish = [answered, spinner, callback](std::shared_ptr<engine::Sprite> sprite) {
        if (spinner) engine::Destroy(spinner.Get());
        if (*answered) return;
        *answered = true;
        if (callback) callback(std::move(sprite));
    };
    API::APIHandler* api = apiHandler ? apiHandler.Get() : API::APIHandler::FindOrCreate();
    // A stored file skips the connectivity probe, so being offline is no reason to refuse it.
    if (cached) {
        StartRoutine(api->DownloadImage(URL, FilePath, FileName, finish));
        return;
    }
    engine::Ref<GameManager> self(this);
    engine::Ref<API::APIHandler> client(api);
    NetworkCheck::CheckConnectivity([self, client, URL, FilePath, FileName, finish](bool online) {
        // The root or the client may be gone by the time the probe answers; finish still runs, so
        // the spinner goes and the caller hears.
        if (!online || !self || !client) {
            finish(nullptr);
            return;
        }
        self->StartRoutine(client->DownloadImage(URL, FilePath, FileName, finish));
    });
}

std::shared_ptr<engine::Sprite> SharedRoot::CreateSprite(const std::string& filePath, const std::string& fileName) {
    std::optional<std::string> path = platform::SafeJoin(filePath, fileName);
    if (!path) return nullptr;
    auto texture = SpriteReturn::Instance().LoadTexture(*path);
    if (!texture) return nullptr;
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = texture;
    sprite->rect = engine::Rect(0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height));
    sprite->pivot = engine::Vector2(0.5f, 0.5f);
    sprite->name = fileName;
    return sprite;
}

// Takes only the texture: the new sprite covers all of it, with a centred pivot, whatever rect and
// pivot the source had.
std::shared_ptr<engine::Sprite> SharedRoot::CreateSprite(const engine::Sprite& sprite) {
    return CreateSprite(sprite.texture);
}

std::shared_ptr<engine::Sprite> SharedRoot::CreateSprite(std::shared_ptr<const engine::Texture> texture) {
    if (!texture) return nullptr;
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->rect = engine::Rect(0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height));
    sprite->pivot = engine::Vector2(0.5f, 0.5f);
    // Moved only after width and height are read, since the move leaves the local pointer null.
    sprite->texture = std::move(texture);
    return sprite;
}

namespace {
constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of kBase64Alphabet: an index from 0 to 63, or -1 for a character outside it, '='
// included.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

// Packs three bytes into 24 bits and cuts them into four 6-bit indexes, highest first. A group of
// n bytes gives n + 1 characters and '=' for the rest: "M" (0x4D) makes the block 0x4D0000,
// indexes 19 and 16, and so "TQ==".
std::string SharedRoot::base64Encode(const std::string& data) {
    std::string out;
    out.reserve((data.size() + 2) / 3 * 4);
    for (size_t i = 0; i < data.size(); i += 3) {
        const size_t n = std::min<size_t>(3, data.size() - i);
        uint32_t block = 0;
        for (size_t k = 0; k < 3; ++k)
            block = (block << 8) | (k < n ? static_cast<unsigned char>(data[i + k]) : 0u);
        for (size_t k = 0; k < 4; ++k)
            out += k <= n ? kBase64Alphabet[(block >> (18 - 6 * k)) & 0x3F] : '=';
    }
    return out;
}

// Decodes strictly: a length that isn't a multiple of 4, a character outside the alphabet (line
// breaks included) or a value after padding, as in "TQ=A", gives none. Empty input gives an empty
// string.
std::optional<std::string> SharedRoot::base64Decode2(const std::string& sData) {
    if (sData.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(sData.size() / 4 * 3);
    for (size_t i = 0; i < sData.size(); i += 4) {
        uint32_t block = 0;
        int padding = 0;
        for (size_t k = 0; k < 4; ++k) {
            const char c = sData[i + k];
            // Padding only at the very end, at most two.
            if (c == '=' && i + 4 == sData.size() && k >= 2) {
                ++padding;
                block <<= 6;
                continue;
            }
            const int v = Base64Value(c);
            if (v < 0 || padding > 0) return std::nullopt;
            block = (block << 6) | static_cast<uint32_t>(v);
        }
        // Padding has shifted the block too, so the bytes sit at their usual places: "TQ==" gives
        // 0x4D0000 with padding 2, and only the top byte, "M", is taken.
        for (int k = 0; k < 3 - padding; ++k) out += static_cast<char>((block >> (16 - 8 * k)) & 0xFF);
    }
    return out;
}

// Team pictures come from the logo folder alone, named by id plus suffix: "12" with "_icon.png" is
// "12_icon.png". Nothing is downloaded here.
void GameManager::GetTeamImage(const std::string& teamId, const std::string& suffix, const SpriteCallback& callback) {
    if (teamId.empty()) {
        if (callback) callback(nullptr);
        return;
    }
    AppConfig* config = AppConfig::Instance();
    if (!config) return;
    const std::string folder = config->LogoImagesPath();
    std::optional<std::string> path = platform::SafeJoin(folder, teamId + suffix);
    if (!path || !platform::Files::Exists(*path)) return;
    if (callback) callback(CreateSprite(folder, teamId + suffix));
}

void GameManager::GetTeamLogo(const std::string& teamId, SpriteCallback callback) { GetTeamImage(teamId, "_logo.png", callback); }
void GameManager::GetTeamIcon(const std::string& teamId, SpriteCallback callback) { GetTeamImage(teamId, "_icon.png", callback); }
void GameManager::GetTeamHelmet(const std::string& teamId, SpriteCallback callback) {
    GetTeamImage(teamId, "_helmet.png", callback);
}

std::string GameManager::GetTeamName(int32_t teamId) {
    for (TeamDetailsModel& team : allTeams)
        if (team.id == teamId) return team.FullTeamName();
    return "";
}

// Loaded on first need and kept in dummySprite. The result is null without an engine or when the
// resource doesn't load, and the next call then tries again.
std::shared_ptr<engine::Sprite> GameManager::Placeholder() {
    if (!dummySprite)
        if (engine::Engine* eng = engine::Engine::Current())
            if (auto loaded = eng->GetResources().Load<engine::Sprite>(kDummyPicture))
                dummySprite = std::make_shared<engine::Sprite>(*loaded);
    return dummySprite;
}

void GameManager::GetProfilePic(const std::string& url, bool isMyAccount, const std::string& nickname,
                                SpriteCallback callback) {
    Placeholder();
    AppConfig* config = AppConfig::Instance();
    if (!config) return;
    // No address, nothing to fetch: the placeholder stands in.
    if (url.empty()) {
        if (callback) callback(Placeholder());
        return;
    }
    std::string name = SpriteReturn::getOnlyProfilePicFileName(url);
    // SetProfilePic stores the user's own Facebook picture under this name. Another person's
    // address that yields the same name gets the placeholder, or the user's own picture would be
    // shown for them.
    if (!isMyAccount && name.find(FBManager::FB_PROFILE_IMAGE_NAME) != std::string::npos) {
        if (callback) callback(Placeholder());
        return;
    }
    const std::string pictures = config->ProfilePicsPath();
    if (auto path = platform::SafeJoin(pictures, name); path && !name.empty() && platform::Files::Exists(*path)) {
        if (callback) callback(CreateSprite(pictures, name));
        return;
    }
    engine::Ref<GameManager> self(this);
    auto passOn = [self, callback](std::shared_ptr<engine::Sprite> sprite) {
        if (!callback) return;
        callback(sprite ? sprite : (self ? self->Placeholder() : nullptr));
    };
    const std::string socialBase = FBManager::FB_PROFILE_IMAGE_BASE_URL();
    // The empty test is needed because an empty search text matches at position 0, which would
    // send every address down the social branch.
    if (!socialBase.empty() && url.find(socialBase) != std::string::npos) {
        if (!nickname.empty()) name = nickname + ".jpg";
        const std::string social = config->SocialImagesPath();
        auto path = platform::SafeJoin(social, name);
        // Only names containing the Facebook file name are read here; others go on to
        // DownloadFile, which makes its own check for a stored file.
        if (path && platform::Files::Exists(*path) && name.find(FBManager::FB_PROFILE_IMAGE_NAME) != std::string::npos) {
            if (callback) callback(CreateSprite(social, name));
            return;
        }
        DownloadFile(url, social, name, nullptr, passOn);
        return;
    }
    DownloadFile(url, pictures, name, nullptr, passOn);
}

void GameManager::SetProfilePic(const std::string& url, ESocialNetworkType socialType, SpriteCallback callback) {
    AppConfig* config = AppConfig::Instance();
    if (!config) return;
    std::string name = SpriteReturn::getOnlyProfilePicFileName(url);
    // With one fixed name for Facebook, a file already there is shown whatever the url says, until
    // Logout removes it.
    if (socialType == ESocialNetworkType::Facebook) name = FBManager::FB_PROFILE_IMAGE_NAME;
    const std::string pictures = config->ProfilePicsPath();
    auto path = platform::SafeJoin(pictures, name);
    if (path && platform::Files::Exists(*path)) {
        if (callback) callback(CreateSprite(pictures, name));
        return;
    }
    engine::Ref<GameManager> self(this);
    DownloadFile(url, pictures, name, nullptr, [self, callback](std::shared_ptr<engine::Sprite> sprite) {
        if (callback) callback(sprite ? sprite : (self ? self->Placeholder() : nullptr));
    });
}

// The parameters are taken by value because the coroutine suspends, and references to the caller's
// strings could dangle by then. The flag is shared, as the reader's callback may outlive the
// routine.
engine::Routine GameManager::LoadSprite(std::string fileName, SpriteCallback callback) {
    auto done = std::make_shared<bool>(false);
    // Read on a worker, as cached downloads are; decoded back on the main thread.
    API::APIHandler::LoadSprite(fileName, [done, fileName, callback](std::optional<std::string> bytes) {
        *done = true;
        std::shared_ptr<engine::Sprite> sprite;
        // Missing bytes and a failed decode both leave sprite null, and the callback still runs.
        // The pivot is (0, 0), unlike the centred one from CreateSprite.
        if (bytes)
            if (auto texture = platform::ImageDecoder::Decode(*bytes, fileName))
                sprite = platform::ImageDecoder::MakeSprite(
                    std::make_shared<const engine::Texture>(std::move(*texture)), {0.0f, 0.0f}, fileName);
        if (callback) callback(std::move(sprite));
    });
    auto read = [done] { return *done; };
    co_await engine::Until(read);
}

// Reads RRGGBB or RRGGBBAA in either case, after dropping '#' and "0x". "#FF8000" gives red 1,
// green 128 / 255 or about 0.5, blue 0 and alpha 1. Empty text gives opaque white.
engine::Color SharedRoot::ConvertHexToColor(const std::string& hexValue) {
    if (hexValue.empty()) return engine::Color(1, 1, 1, 1);
    std::string hex;
    for (size_t i = 0; i < hexValue.size(); ++i) {
        if (hexValue[i] == '#') continue;
        if (hexValue.compare(i, 2, "0x") == 0) {
            ++i;
            continue;
        }
        hex += hexValue[i];
    }
    auto byteAt = [&hex](size_t at) -> float {
        // A channel without both of its digits counts as full, so "FF" alone gives white.
        if (hex.size() < at + 2) return 1.0f;
        unsigned value = 0;
        for (size_t i = at; i < at + 2; ++i) {
            const char c = hex[i];
            // Letters a to f become 10 to 15; the mask keeps any other character within 0 to 15
            // too, so 'g' counts as 0.
            value = value * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                                                       : (std::tolower(static_cast<unsigned char>(c)) - 'a' + 10) & 15);
        }
        return value / 255.0f;
    };
    // Alpha is read only when there are exactly eight digits.
    return engine::Color(byteAt(0), byteAt(2), byteAt(4), hex.size() == 8 ? byteAt(6) : 1.0f);
}
