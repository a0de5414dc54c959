/*
 * A record source outside the three exact spellings, such as an empty one, leaves the choice to
 * the token, where an unset login type falls back to the guest id.
 */
#include "account/signin/AccountSource.h"

std::string AccountSource::Of(const API::TokenModel& token, const UserDetailsResponseModel* record) {
    if (record && (record->source == "Email" || record->source == "Social" || record->source == "Guest"))
        return record->source;
    switch (token.eLoginType) {
        case API::ELoginType::Email: return "Email";
        case API::ELoginType::Social: return "Social";
        case API::ELoginType::Guest: return "Guest";
        default: break;
    }
    return token.guestId.empty() ? "Social" : "Guest";
}
