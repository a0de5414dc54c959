#pragma once

#include <optional>
#include <string>

#include "app/social/SocialUserInfo.h"
#include "model/account/LoginRecords.h"

// The social login body ("byUserId") built from the profile an adapter
// delivered. guestId comes from the stored session, when it names one.
class SocialLoginBody {
public:
    static API::SocialLoginModel From(const SocialUserInfo& info, const std::optional<API::TokenModel>& session);
    static const char* ProviderName(ESocialNetworkType type);
};
