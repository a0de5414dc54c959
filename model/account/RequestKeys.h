/*
 * Fixed texts for building user updates and request bodies, grouped by the JSON object they belong
 * to. The first groups hold keys, while SourceTypes and UserTypes hold values. All are C string
 * pointers, so compare them as strings, since == between two of them compares addresses.
 */
#pragma once

// Key texts of user updates and request bodies.

struct UserRequestKeys {
    static constexpr const char* profile_picture = "profile_picture";
    static constexpr const char* attributes = "attributes";  // the wrapper key of request bodies
    static constexpr const char* data = "data";
};

// Keys of the object nested under UserDetailsRequestKeys::score: a coin update reads {"score":
// {"coins": 50}}, not a top-level coins key.
struct ScoreKeys {
    static constexpr const char* level = "level";
    static constexpr const char* xp_points = "xp_points";
    static constexpr const char* coins = "coins";
    static constexpr const char* cards = "cards";
    static constexpr const char* packs = "packs";
    static constexpr const char* box = "box";
};

// Keys at the top level of the user attributes, which UserDetailsForm fills.
struct UserDetailsRequestKeys {
    static constexpr const char* _id = "_id";
    static constexpr const char* nick_name = "nick_name";
    static constexpr const char* first_name = "first_name";
    static constexpr const char* last_name = "last_name";
    static constexpr const char* phone = "phone";
    static constexpr const char* profile_picture = "profile_picture";
    static constexpr const char* email_id = "email_id";
    static constexpr const char* device_token = "device_token";
    static constexpr const char* fav_team = "fav_team";
    static constexpr const char* score = "score";
    static constexpr const char* on_boarding = "on_boarding";
    static constexpr const char* team_id = "team_id";
    static constexpr const char* on_boarding_stage = "on_boarding_stage";
    static constexpr const char* on_boarding_step_count = "on_boarding_step_count";
    static constexpr const char* source = "source";
    // Carries the link token of an e-mail sign-up; the spelling is part of the request and must
    // stay as it is.
    static constexpr const char* kcolco6 = "kcolco6";
    static constexpr const char* referred_uname = "referred_uname";
};

// Spellings are mixed, topicId beside issue_type, and number and phone are separate keys, so take
// them from here rather than retyping them.
struct ContactUsBody {
    static constexpr const char* email = "email";
    static constexpr const char* issue_type = "issue_type";
    static constexpr const char* number = "number";
    static constexpr const char* description = "description";
    static constexpr const char* topicId = "topicId";
    static constexpr const char* userid = "userid";
    static constexpr const char* nickname = "nickname";
    static constexpr const char* name = "name";
    static constexpr const char* phone = "phone";
    static constexpr const char* message = "message";
};

// Values for the source key, telling which kind of account sends the update.
struct SourceTypes {
    static constexpr const char* EMAIL_SOURCE = "Email";
    static constexpr const char* SOCIAL_SOURCE = "Social";
    static constexpr const char* GUEST_SOURCE = "Guest";
};

// Upper-case texts, distinct from SourceTypes: "GUEST" here and "Guest" there are not
// interchangeable.
struct UserTypes {
    static constexpr const char* USER_TYPE = "USER";
    static constexpr const char* GUEST_TYPE = "GUEST";
    static constexpr const char* VIP_TYPE = "VIP";
};
