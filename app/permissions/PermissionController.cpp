/*
 * Starts a permission request through PermissionGranter and passes the answer to
 * permissionCallBack. The answer does not come back from grantPermission but through the granter's
 * shared event, so Awake must have run on a controller for it to hear one.
 */
#include "app/permissions/PermissionController.h"

#include <iterator>

#include "app/permissions/PermissionGranter.h"

void PermissionController::Awake() {
    answer_ = PermissionGranter::PermissionRequestCallback().Add([self = engine::Ref<PermissionController>(this)](bool granted) {
        // The callback is looked up when the answer comes, so it may be set after Awake.
        if (self && self->permissionCallBack) self->permissionCallBack(granted);
    });
}

std::string PermissionController::OptionName(int code) {
    // The position is the OPTIONS value, so both lists must keep the same order: 10 gives
    // "CAMERA", 25 "MAX_OPTIONS", and 26 or -1 gives "".
    static const char* const kNames[] = {"NONE", "READ_EXTERNAL_STORAGE", "WRITE_EXTERNAL_STORAGE", "READ_PHONE_STATE", "CALL_PHONE", "READ_CALL_LOG", "WRITE_CALL_LOG", "ADD_VOICEMAIL", "USE_SIP", "PROCESS_OUTGOING_CALLS", "CAMERA", "READ_CONTACTS", "WRITE_CONTACTS", "GET_ACCOUNTS", "SEND_SMS", "RECEIVE_SMS", "READ_SMS", "RECEIVE_WAP_PUSH", "RECEIVE_MMS", "READ_CALENDAR", "WRITE_CALENDAR", "ACCESS_FINE_LOCATION", "ACCESS_COARSE_LOCATION", "RECORD_AUDIO", "BODY_SENSORS", "MAX_OPTIONS"};
    return code >= 0 && code < static_cast<int>(std::size(kNames)) ? kNames[code] : "";
}

void PermissionController::grantPermission(OPTIONS option) {
    selectedPermission = static_cast<int>(option);
    PermissionGranter::GrantPermission(OptionName(selectedPermission));
}

std::string PermissionController::getPermissionValue(int code) {
    selectedPermission = code;
    return OptionName(code);
}
