/*
 * Decides whether a request may reach its endpoint, judging by its headers and the text its
 * signature covers. Check drives the rest: Classify turns the headers present into a bit mask and
 * looks for an exact match, then come the header values, the nonce's form, the MD5 signature, the
 * nonce's time and last the nonce store. The first failing step returns a Refusal; an empty
 * optional lets the request through. The guard's changing state is the nonce store, which is
 * touched only once everything else has passed.
 */
#include "tools/backend/RequestGuard.h"

#include <array>
#include <charconv>
#include <ctime>
#include <utility>

#include "platform/crypto/Md5.h"

namespace backend {
namespace {

// The app's headers in the order of the sets' table.
enum Header { kRequestedWith, kAuthorization, kAppVersion, kOsVersion, kOsType, kSignature, kNonce, kCountry, kAppId,
              kLanguage, kHeaderCount };
// Indexed by Header, so a new header needs its enumerator and its name at the same position. A
// missing name would still compile and leave a null pointer at the end.
constexpr std::array<const char*, kHeaderCount> kHeaderNames = {
        "X-Requested-With", "Authorization", "appversion", "osversion", "ostype",
        "signature",        "nonce",         "cnty_code",  "appid",     "Accept-Language"};

using Mask = unsigned;
constexpr Mask Bit(Header h) { return 1u << h; }
constexpr Mask kDeviceHeaders = Bit(kAppVersion) | Bit(kOsVersion) | Bit(kOsType);
constexpr Mask kTailHeaders = Bit(kCountry) | Bit(kAppId) | Bit(kLanguage);
constexpr Mask kSignedHeaders = Bit(kSignature) | Bit(kNonce);

// The masks all differ, so at most one row can match and the order of rows does not matter. Basic,
// for example, is bits 2 to 4 plus 7 to 9: 28 + 896 = 924.
constexpr std::array<std::pair<HeaderSet, Mask>, 6> kSets = {{
        {HeaderSet::Token, Bit(kRequestedWith) | Bit(kAuthorization) | kDeviceHeaders | kSignedHeaders | kTailHeaders},
        {HeaderSet::Login, Bit(kRequestedWith) | kDeviceHeaders | kSignedHeaders | kTailHeaders},
        {HeaderSet::Generic, Bit(kAuthorization) | kDeviceHeaders | kSignedHeaders | kTailHeaders},
        {HeaderSet::Basic, kDeviceHeaders | kTailHeaders},
        {HeaderSet::None, kTailHeaders},
        {HeaderSet::Headerless, 0},
}};

// Only presence counts here, even of an empty value; Check looks at the values later. httplib
// compares header names without regard to case.
Mask Present(const httplib::Headers& headers) {
    Mask mask = 0;
    for (int h = 0; h < kHeaderCount; ++h)
        if (headers.find(kHeaderNames[h]) != headers.end()) mask |= Bit(static_cast<Header>(h));
    return mask;
}

std::string Value(const httplib::Headers& headers, Header h) {
    auto it = headers.find(kHeaderNames[h]);
    return it == headers.end() ? std::string() : it->second;
}

bool IsLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

constexpr size_t kUuidLength = 36;

long UtcOffsetAt(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_gmtoff;
}

// The app stamps nonces with its local time stamp: Unix seconds plus the change
// of the zone's UTC offset since 1970 (an hour in summer in many zones). The
// app and this backend run on one machine, so the zone is the same.
int64_t LocalStampSkew(int64_t now) { return UtcOffsetAt(static_cast<std::time_t>(now)) - UtcOffsetAt(0); }

}  // namespace

// None and Headerless differ only in the case of their first letter, "None" against "none", and
// both can appear in refusal messages.
const char* HeaderSetName(HeaderSet set) {
    switch (set) {
        case HeaderSet::None: return "None";
        case HeaderSet::Token: return "Token";
        case HeaderSet::Login: return "Login";
        case HeaderSet::Generic: return "Generic";
        case HeaderSet::Basic: return "Basic";
        case HeaderSet::Headerless: return "none";
        case HeaderSet::Unknown: return "unknown";
    }
    return "unknown";
}

// Keeps seen_ and byTime_ in step, one entry in each per nonce. Old entries go first, from the
// earliest time on: with now at 1000, times below 400 are dropped and 400 itself stays, the same
// inclusive edge that FreshNonceTime accepts.
NonceStore::Seen MemoryNonceStore::Remember(const std::string& nonce, int64_t seconds, int64_t now) {
    while (!byTime_.empty() && byTime_.begin()->first < now - kWindow) {
        // This needs the string held by the byTime_ entry, so it must run before that entry is
        // erased.
        seen_.erase(byTime_.begin()->second);
        byTime_.erase(byTime_.begin());
    }
    if (!seen_.insert(nonce).second) return Seen::Before;
    byTime_.emplace(seconds, nonce);
    return Seen::New;
}

RequestGuard::RequestGuard(std::string signingKey, std::string appId, std::shared_ptr<NonceStore> nonces)
    : signingKey_(std::move(signingKey)), appId_(std::move(appId)) {
    SetNonceStore(std::move(nonces));
}

void RequestGuard::SetNonceStore(std::shared_ptr<NonceStore> nonces) {
    // nonces_ is never left null, which lets Check call it without a test.
    nonces_ = nonces ? std::move(nonces) : std::make_shared<MemoryNonceStore>();
}

HeaderSet RequestGuard::Classify(const httplib::Headers& headers) {
    Mask present = Present(headers);
    for (const auto& [set, mask] : kSets)
        if (present == mask) return set;
    return HeaderSet::Unknown;
}

std::string RequestGuard::Sign(std::string_view authorization, std::string_view signingKey, std::string_view nonce,
                               std::string_view body) {
    std::string text;
    text.reserve(authorization.size() + signingKey.size() + nonce.size() + body.size());
    // The parts are joined in this fixed order with nothing between them; any change here makes
    // the app's signatures stop matching.
    text.append(authorization).append(signingKey).append(nonce).append(body);
    return platform::Md5::Hex(text);
}

bool RequestGuard::IsNonceWellFormed(std::string_view nonce) {
    // Leaves 1 to 19 digits after the UUID, so a nonce has 37 to 55 characters. 19 digits can
    // still exceed int64_t, which FreshNonceTime catches when it parses them.
    if (nonce.size() <= kUuidLength || nonce.size() > kUuidLength + 19) return false;
    for (size_t i = 0; i < kUuidLength; ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? nonce[i] != '-' : !IsLowerHex(nonce[i])) return false;
    }
    for (size_t i = kUuidLength; i < nonce.size(); ++i)
        if (nonce[i] < '0' || nonce[i] > '9') return false;
    return true;
}

std::optional<int64_t> RequestGuard::FreshNonceTime(std::string_view nonce, int64_t now) {
    if (!IsNonceWellFormed(nonce)) return std::nullopt;
    std::string_view digits = nonce.substr(kUuidLength);
    int64_t seconds = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), seconds);
    constexpr int64_t kFar = int64_t{1} << 40;  // keeps the arithmetic below from overflowing
    // A stamp in milliseconds such as 1700000000000 also fails here, being above 2^40 =
    // 1099511627776.
    if (ec != std::errc() || end != digits.data() + digits.size() || seconds > kFar || now < 0 || now > kFar)
        return std::nullopt;
    // Tries the stamp as plain Unix seconds first, then as a local stamp. In a zone one hour ahead
    // of UTC in 1970 and two hours ahead now, the skew is 7200 - 3600 = 3600, so a stamp of now +
    // 3600 is returned as now. The result is the corrected time, which the store then files the
    // nonce under.
    for (int64_t skew : {int64_t{0}, LocalStampSkew(now)}) {
        int64_t unixSeconds = seconds - skew;
        if (unixSeconds >= now - NonceStore::kWindow && unixSeconds <= now + NonceStore::kWindow) return unixSeconds;
    }
    return std::nullopt;
}

std::optional<Refusal> RequestGuard::Check(HeaderSet expected, const httplib::Headers& headers,
                                           const std::string& signedText, int64_t now, std::string& bearer) {
    bearer.clear();
    HeaderSet actual = Classify(headers);
    // Returns before the sets are compared, so an open endpoint also takes requests that carry app
    // headers.
    if (expected == HeaderSet::Headerless) return std::nullopt;  // open endpoint: nothing to check
    if (actual != expected)
        return Refusal{kMalformed, std::string("This request needs the ") + HeaderSetName(expected) +
                                           " header set, not " + HeaderSetName(actual) + "."};
    if (Value(headers, kAppId) != appId_) return Refusal{kMalformed, "Unknown app id."};
    if (expected == HeaderSet::None) return std::nullopt;
    if (Value(headers, kOsType) != "Android") return Refusal{kMalformed, "Unsupported os type."};
    if ((expected == HeaderSet::Token || expected == HeaderSet::Login) &&
        Value(headers, kRequestedWith) != "XMLHttpRequest")
        return Refusal{kMalformed, "Missing X-Requested-With."};
    if (expected == HeaderSet::Basic) return std::nullopt;

    // Empty for Login, whose set excludes the header, so its signature begins with the signing
    // key.
    std::string authorization = Value(headers, kAuthorization);
    if (expected != HeaderSet::Login) {
        constexpr std::string_view kBearer = "Bearer ";
        if (authorization.compare(0, kBearer.size(), kBearer) != 0)
            return Refusal{kUnauthorized, "Your session has expired. Please sign in again."};
        std::string token = authorization.substr(kBearer.size());
        // "Bearer abc xyz" gives the token "abc", while the signature below still covers the whole
        // header value.
        size_t blank = token.find(' ');
        if (blank != std::string::npos) token.resize(blank);
        if (token.empty()) return Refusal{kUnauthorized, "Your session has expired. Please sign in again."};
        // Set before the nonce and signature are checked, so a refused request can leave a token
        // here; callers may use it only when no Refusal comes back.
        bearer = token;
    }
    std::string nonce = Value(headers, kNonce);
    if (!IsNonceWellFormed(nonce)) return Refusal{kMalformed, "Invalid nonce."};
    std::string expectedSignature = Sign(authorization, signingKey_, nonce, signedText);
    if (Value(headers, kSignature) != expectedSignature) return Refusal{kForbidden, "Invalid request signature."};
    std::optional<int64_t> seconds = FreshNonceTime(nonce, now);
    if (!seconds)
        return Refusal{kForbidden, "This request's time is more than ten minutes from the server's; check the clock."};
    // Comes last because remembering uses the nonce up: a request refused earlier leaves no trace
    // in the store. A store that cannot answer refuses the request.
    switch (nonces_->Remember(nonce, *seconds, now)) {
        case NonceStore::Seen::New: break;
        case NonceStore::Seen::Before: return Refusal{kForbidden, "This request was already received."};
        case NonceStore::Seen::Unavailable:
            return Refusal{kUnavailable, "The server cannot take requests right now. Please try again."};
    }
    return std::nullopt;
}

}  // namespace backend
