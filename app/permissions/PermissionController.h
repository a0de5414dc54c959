/*
 * Declares the component that requests a permission by option number and receives the answer as a
 * bool. Requests are static and share one selected option, while the callback and the subscription
 * belong to each instance.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

// Asks for one run-time permission and hands the answer on.
class PermissionController : public engine::Behaviour {
public:
    // The values index the name table in OptionName, so a new option needs its name at the same
    // position there.
    enum class OPTIONS {
        NONE = 0,
        READ_EXTERNAL_STORAGE = 1,
        WRITE_EXTERNAL_STORAGE = 2,
        READ_PHONE_STATE = 3,
        CALL_PHONE = 4,
        READ_CALL_LOG = 5,
        WRITE_CALL_LOG = 6,
        ADD_VOICEMAIL = 7,
        USE_SIP = 8,
        PROCESS_OUTGOING_CALLS = 9,
        CAMERA = 10,
        READ_CONTACTS = 11,
        WRITE_CONTACTS = 12,
        GET_ACCOUNTS = 13,
        SEND_SMS = 14,
        RECEIVE_SMS = 15,
        READ_SMS = 16,
        RECEIVE_WAP_PUSH = 17,
        RECEIVE_MMS = 18,
        READ_CALENDAR = 19,
        WRITE_CALENDAR = 20,
        ACCESS_FINE_LOCATION = 21,
        ACCESS_COARSE_LOCATION = 22,
        RECORD_AUDIO = 23,
        BODY_SENSORS = 24,
        MAX_OPTIONS = 25
    };

    // Shared by all controllers; a later request or getPermissionValue call overwrites it.
    static inline int selectedPermission = 0;
    // Where the answer goes (the root object's permission callback).
    std::function<void(bool)> permissionCallBack;

    void Awake() override;

    static void grantPermission(OPTIONS option);
    // Also makes the code the selected one, even when it is outside the table and the result is
    // "".
    static std::string getPermissionValue(int code);
    // The option's name; "" outside the table.
    static std::string OptionName(int code);
    void initHelpText() {}
    void request() {}

private:
    // Holds the subscription made in Awake for as long as the component keeps it.
    engine::ScopedSubscription answer_;
};
