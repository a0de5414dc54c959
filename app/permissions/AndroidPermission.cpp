/*
 * Defines one constant for each Android permission the app can name, and a list of them all. Each
 * constant is built from the exact string Android uses, which is what manifest entries and
 * permission checks are compared with. All returns pointers to these same objects, so an entry of
 * the list and the named constant are one and the same. A new permission needs its definition here
 * as well as its line in All, since nothing ties the two together.
 */
#include "app/permissions/AndroidPermission.h"

// The constants stand in alphabetical order, and All repeats that order. A mistyped string still
// compiles; Android simply treats it as a permission it does not know.
const AndroidPermission AndroidPermission::ACCESS_CHECKIN_PROPERTIES("android.permission.ACCESS_CHECKIN_PROPERTIES");
// Location is granted by the user at run time. The user may allow only this one when the precise
// permission below is asked for as well, so the two need separate checks.
const AndroidPermission AndroidPermission::ACCESS_COARSE_LOCATION("android.permission.ACCESS_COARSE_LOCATION");
const AndroidPermission AndroidPermission::ACCESS_FINE_LOCATION("android.permission.ACCESS_FINE_LOCATION");
// Gives no location by itself; it only adds to one of the two location permissions above.
const AndroidPermission AndroidPermission::ACCESS_LOCATION_EXTRA_COMMANDS("android.permission.ACCESS_LOCATION_EXTRA_COMMANDS");
// Granted at install when the manifest declares it, so there is no dialog to show for it.
const AndroidPermission AndroidPermission::ACCESS_NETWORK_STATE("android.permission.ACCESS_NETWORK_STATE");
// Do Not Disturb access is switched on by the user on a settings page, not through the run-time
// permission dialog.
const AndroidPermission AndroidPermission::ACCESS_NOTIFICATION_POLICY("android.permission.ACCESS_NOTIFICATION_POLICY");
const AndroidPermission AndroidPermission::ACCESS_WIFI_STATE("android.permission.ACCESS_WIFI_STATE");
const AndroidPermission AndroidPermission::ACCOUNT_MANAGER("android.permission.ACCOUNT_MANAGER");
// One of six strings that do not start with "android.permission.": the three voicemail ones, the
// two shortcut ones and SET_ALARM. The full string therefore cannot be made from a constant's name
// and one fixed prefix.
const AndroidPermission AndroidPermission::ADD_VOICEMAIL("com.android.voicemail.permission.ADD_VOICEMAIL");
const AndroidPermission AndroidPermission::BATTERY_STATS("android.permission.BATTERY_STATS");
// Most BIND_ permissions are not for an app to request. An app names one on its own service in the
// manifest, so that only the system, which holds it, can bind to that service.
const AndroidPermission AndroidPermission::BIND_ACCESSIBILITY_SERVICE("android.permission.BIND_ACCESSIBILITY_SERVICE");
// Differs from its neighbours: it concerns an app that hosts widgets, and the user can allow that
// through a system dialog.
const AndroidPermission AndroidPermission::BIND_APPWIDGET("android.permission.BIND_APPWIDGET");
const AndroidPermission AndroidPermission::BIND_CARRIER_MESSAGING_SERVICE("android.permission.BIND_CARRIER_MESSAGING_SERVICE");
const AndroidPermission AndroidPermission::BIND_CARRIER_SERVICES("android.permission.BIND_CARRIER_SERVICES");
const AndroidPermission AndroidPermission::BIND_CHOOSER_TARGET_SERVICE("android.permission.BIND_CHOOSER_TARGET_SERVICE");
const AndroidPermission AndroidPermission::BIND_CONDITION_PROVIDER_SERVICE("android.permission.BIND_CONDITION_PROVIDER_SERVICE");
// Placed on a broadcast receiver, the device admin receiver, rather than on a service.
const AndroidPermission AndroidPermission::BIND_DEVICE_ADMIN("android.permission.BIND_DEVICE_ADMIN");
const AndroidPermission AndroidPermission::BIND_DREAM_SERVICE("android.permission.BIND_DREAM_SERVICE");
const AndroidPermission AndroidPermission::BIND_INCALL_SERVICE("android.permission.BIND_INCALL_SERVICE");
const AndroidPermission AndroidPermission::BIND_INPUT_METHOD("android.permission.BIND_INPUT_METHOD");
const AndroidPermission AndroidPermission::BIND_MIDI_DEVICE_SERVICE("android.permission.BIND_MIDI_DEVICE_SERVICE");
const AndroidPermission AndroidPermission::BIND_NFC_SERVICE("android.permission.BIND_NFC_SERVICE");
const AndroidPermission AndroidPermission::BIND_NOTIFICATION_LISTENER_SERVICE("android.permission.BIND_NOTIFICATION_LISTENER_SERVICE");
const AndroidPermission AndroidPermission::BIND_PRINT_SERVICE("android.permission.BIND_PRINT_SERVICE");
const AndroidPermission AndroidPermission::BIND_QUICK_SETTINGS_TILE("android.permission.BIND_QUICK_SETTINGS_TILE");
const AndroidPermission AndroidPermission::BIND_REMOTEVIEWS("android.permission.BIND_REMOTEVIEWS");
const AndroidPermission AndroidPermission::BIND_SCREENING_SERVICE("android.permission.BIND_SCREENING_SERVICE");
const AndroidPermission AndroidPermission::BIND_TELECOM_CONNECTION_SERVICE("android.permission.BIND_TELECOM_CONNECTION_SERVICE");
const AndroidPermission AndroidPermission::BIND_TEXT_SERVICE("android.permission.BIND_TEXT_SERVICE");
const AndroidPermission AndroidPermission::BIND_TV_INPUT("android.permission.BIND_TV_INPUT");
const AndroidPermission AndroidPermission::BIND_VOICE_INTERACTION("android.permission.BIND_VOICE_INTERACTION");
const AndroidPermission AndroidPermission::BIND_VPN_SERVICE("android.permission.BIND_VPN_SERVICE");
const AndroidPermission AndroidPermission::BIND_VR_LISTENER_SERVICE("android.permission.BIND_VR_LISTENER_SERVICE");
const AndroidPermission AndroidPermission::BIND_WALLPAPER("android.permission.BIND_WALLPAPER");
// This one and BLUETOOTH_ADMIN come with the install on older Android. Newer versions use separate
// run-time permissions for scanning and connecting, which have no constants here.
const AndroidPermission AndroidPermission::BLUETOOTH("android.permission.BLUETOOTH");
const AndroidPermission AndroidPermission::BLUETOOTH_ADMIN("android.permission.BLUETOOTH_ADMIN");
// Reserved for system apps; an ordinary app that declares it is not granted it.
const AndroidPermission AndroidPermission::BLUETOOTH_PRIVILEGED("android.permission.BLUETOOTH_PRIVILEGED");
// A run-time permission: declaring it in the manifest is not enough, the user must also agree.
const AndroidPermission AndroidPermission::BODY_SENSORS("android.permission.BODY_SENSORS");
const AndroidPermission AndroidPermission::BROADCAST_PACKAGE_REMOVED("android.permission.BROADCAST_PACKAGE_REMOVED");
const AndroidPermission AndroidPermission::BROADCAST_SMS("android.permission.BROADCAST_SMS");
const AndroidPermission AndroidPermission::BROADCAST_STICKY("android.permission.BROADCAST_STICKY");
const AndroidPermission AndroidPermission::BROADCAST_WAP_PUSH("android.permission.BROADCAST_WAP_PUSH");
// Needed to place a call directly. Opening the dialler with a number filled in works without it.
const AndroidPermission AndroidPermission::CALL_PHONE("android.permission.CALL_PHONE");
// Unlike CALL_PHONE it is kept for system apps, so asking the user for it cannot succeed.
const AndroidPermission AndroidPermission::CALL_PRIVILEGED("android.permission.CALL_PRIVILEGED");
// Granted at run time. Once the manifest declares it, even starting the system camera app for a
// picture fails until the user has agreed, although an app that does not declare it may do so.
const AndroidPermission AndroidPermission::CAMERA("android.permission.CAMERA");
const AndroidPermission AndroidPermission::CAPTURE_AUDIO_OUTPUT("android.permission.CAPTURE_AUDIO_OUTPUT");
const AndroidPermission AndroidPermission::CAPTURE_SECURE_VIDEO_OUTPUT("android.permission.CAPTURE_SECURE_VIDEO_OUTPUT");
const AndroidPermission AndroidPermission::CAPTURE_VIDEO_OUTPUT("android.permission.CAPTURE_VIDEO_OUTPUT");
const AndroidPermission AndroidPermission::CHANGE_COMPONENT_ENABLED_STATE("android.permission.CHANGE_COMPONENT_ENABLED_STATE");
const AndroidPermission AndroidPermission::CHANGE_CONFIGURATION("android.permission.CHANGE_CONFIGURATION");
const AndroidPermission AndroidPermission::CHANGE_NETWORK_STATE("android.permission.CHANGE_NETWORK_STATE");
const AndroidPermission AndroidPermission::CHANGE_WIFI_MULTICAST_STATE("android.permission.CHANGE_WIFI_MULTICAST_STATE");
const AndroidPermission AndroidPermission::CHANGE_WIFI_STATE("android.permission.CHANGE_WIFI_STATE");
const AndroidPermission AndroidPermission::CLEAR_APP_CACHE("android.permission.CLEAR_APP_CACHE");
const AndroidPermission AndroidPermission::CONTROL_LOCATION_UPDATES("android.permission.CONTROL_LOCATION_UPDATES");
const AndroidPermission AndroidPermission::DELETE_CACHE_FILES("android.permission.DELETE_CACHE_FILES");
const AndroidPermission AndroidPermission::DELETE_PACKAGES("android.permission.DELETE_PACKAGES");
const AndroidPermission AndroidPermission::DIAGNOSTIC("android.permission.DIAGNOSTIC");
const AndroidPermission AndroidPermission::DISABLE_KEYGUARD("android.permission.DISABLE_KEYGUARD");
const AndroidPermission AndroidPermission::DUMP("android.permission.DUMP");
const AndroidPermission AndroidPermission::EXPAND_STATUS_BAR("android.permission.EXPAND_STATUS_BAR");
const AndroidPermission AndroidPermission::FACTORY_TEST("android.permission.FACTORY_TEST");
// Belongs with contacts in what the user is asked, not with ACCOUNT_MANAGER above.
const AndroidPermission AndroidPermission::GET_ACCOUNTS("android.permission.GET_ACCOUNTS");
const AndroidPermission AndroidPermission::GET_ACCOUNTS_PRIVILEGED("android.permission.GET_ACCOUNTS_PRIVILEGED");
const AndroidPermission AndroidPermission::GET_PACKAGE_SIZE("android.permission.GET_PACKAGE_SIZE");
// Deprecated; on current Android it no longer shows an ordinary app the tasks of others.
const AndroidPermission AndroidPermission::GET_TASKS("android.permission.GET_TASKS");
const AndroidPermission AndroidPermission::GLOBAL_SEARCH("android.permission.GLOBAL_SEARCH");
const AndroidPermission AndroidPermission::INSTALL_LOCATION_PROVIDER("android.permission.INSTALL_LOCATION_PROVIDER");
// For system apps and stores only. An ordinary app that offers a package to the user relies on
// REQUEST_INSTALL_PACKAGES instead.
const AndroidPermission AndroidPermission::INSTALL_PACKAGES("android.permission.INSTALL_PACKAGES");
// Uses the launcher's prefix, as does UNINSTALL_SHORTCUT.
const AndroidPermission AndroidPermission::INSTALL_SHORTCUT("com.android.launcher.permission.INSTALL_SHORTCUT");
// Granted at install without a question, but it must be in the manifest or network connections
// fail.
const AndroidPermission AndroidPermission::INTERNET("android.permission.INTERNET");
const AndroidPermission AndroidPermission::KILL_BACKGROUND_PROCESSES("android.permission.KILL_BACKGROUND_PROCESSES");
const AndroidPermission AndroidPermission::LOCATION_HARDWARE("android.permission.LOCATION_HARDWARE");
const AndroidPermission AndroidPermission::MANAGE_DOCUMENTS("android.permission.MANAGE_DOCUMENTS");
const AndroidPermission AndroidPermission::MASTER_CLEAR("android.permission.MASTER_CLEAR");
const AndroidPermission AndroidPermission::MEDIA_CONTENT_CONTROL("android.permission.MEDIA_CONTENT_CONTROL");
const AndroidPermission AndroidPermission::MODIFY_AUDIO_SETTINGS("android.permission.MODIFY_AUDIO_SETTINGS");
const AndroidPermission AndroidPermission::MODIFY_PHONE_STATE("android.permission.MODIFY_PHONE_STATE");
const AndroidPermission AndroidPermission::MOUNT_FORMAT_FILESYSTEMS("android.permission.MOUNT_FORMAT_FILESYSTEMS");
const AndroidPermission AndroidPermission::MOUNT_UNMOUNT_FILESYSTEMS("android.permission.MOUNT_UNMOUNT_FILESYSTEMS");
const AndroidPermission AndroidPermission::NFC("android.permission.NFC");
// Declaring it is only the first step; the user turns usage access on in the settings, and the
// run-time dialog does not offer it.
const AndroidPermission AndroidPermission::PACKAGE_USAGE_STATS("android.permission.PACKAGE_USAGE_STATS");
const AndroidPermission AndroidPermission::PERSISTENT_ACTIVITY("android.permission.PERSISTENT_ACTIVITY");
const AndroidPermission AndroidPermission::PROCESS_OUTGOING_CALLS("android.permission.PROCESS_OUTGOING_CALLS");
// Reading and writing the calendar are separate permissions. The same holds for the call log and
// contacts, so each needs its own check.
const AndroidPermission AndroidPermission::READ_CALENDAR("android.permission.READ_CALENDAR");
const AndroidPermission AndroidPermission::READ_CALL_LOG("android.permission.READ_CALL_LOG");
const AndroidPermission AndroidPermission::READ_CONTACTS("android.permission.READ_CONTACTS");
// Concerns shared storage; the app's own external folder needs no permission on current Android.
// Newer versions replace it with one permission per kind of media, and those have no constants
// here.
const AndroidPermission AndroidPermission::READ_EXTERNAL_STORAGE("android.permission.READ_EXTERNAL_STORAGE");
const AndroidPermission AndroidPermission::READ_FRAME_BUFFER("android.permission.READ_FRAME_BUFFER");
const AndroidPermission AndroidPermission::READ_INPUT_STATE("android.permission.READ_INPUT_STATE");
// Not granted to ordinary apps, which can still read their own log lines.
const AndroidPermission AndroidPermission::READ_LOGS("android.permission.READ_LOGS");
const AndroidPermission AndroidPermission::READ_PHONE_STATE("android.permission.READ_PHONE_STATE");
const AndroidPermission AndroidPermission::READ_SMS("android.permission.READ_SMS");
const AndroidPermission AndroidPermission::READ_SYNC_SETTINGS("android.permission.READ_SYNC_SETTINGS");
const AndroidPermission AndroidPermission::READ_SYNC_STATS("android.permission.READ_SYNC_STATS");
const AndroidPermission AndroidPermission::READ_VOICEMAIL("com.android.voicemail.permission.READ_VOICEMAIL");
const AndroidPermission AndroidPermission::REBOOT("android.permission.REBOOT");
// Install-time, but without it the app is not told that the device has started.
const AndroidPermission AndroidPermission::RECEIVE_BOOT_COMPLETED("android.permission.RECEIVE_BOOT_COMPLETED");
const AndroidPermission AndroidPermission::RECEIVE_MMS("android.permission.RECEIVE_MMS");
const AndroidPermission AndroidPermission::RECEIVE_SMS("android.permission.RECEIVE_SMS");
const AndroidPermission AndroidPermission::RECEIVE_WAP_PUSH("android.permission.RECEIVE_WAP_PUSH");
// Granted at run time, and separately from CAMERA: recording video with sound needs both.
const AndroidPermission AndroidPermission::RECORD_AUDIO("android.permission.RECORD_AUDIO");
const AndroidPermission AndroidPermission::REORDER_TASKS("android.permission.REORDER_TASKS");
// Only lets the app ask the question. Holding it does not mean that the app is exempt from battery
// optimization; that state has to be queried separately.
const AndroidPermission AndroidPermission::REQUEST_IGNORE_BATTERY_OPTIMIZATIONS("android.permission.REQUEST_IGNORE_BATTERY_OPTIMIZATIONS");
// Also needs the user's consent for this app as an install source, given on a settings page.
const AndroidPermission AndroidPermission::REQUEST_INSTALL_PACKAGES("android.permission.REQUEST_INSTALL_PACKAGES");
// Deprecated; KILL_BACKGROUND_PROCESSES covers the call that took its place.
const AndroidPermission AndroidPermission::RESTART_PACKAGES("android.permission.RESTART_PACKAGES");
const AndroidPermission AndroidPermission::SEND_RESPOND_VIA_MESSAGE("android.permission.SEND_RESPOND_VIA_MESSAGE");
const AndroidPermission AndroidPermission::SEND_SMS("android.permission.SEND_SMS");
// For asking the clock app to set an alarm. Alarms the app schedules for itself through the alarm
// manager do not use it.
const AndroidPermission AndroidPermission::SET_ALARM("com.android.alarm.permission.SET_ALARM");
const AndroidPermission AndroidPermission::SET_ALWAYS_FINISH("android.permission.SET_ALWAYS_FINISH");
const AndroidPermission AndroidPermission::SET_ANIMATION_SCALE("android.permission.SET_ANIMATION_SCALE");
const AndroidPermission AndroidPermission::SET_DEBUG_APP("android.permission.SET_DEBUG_APP");
const AndroidPermission AndroidPermission::SET_PREFERRED_APPLICATIONS("android.permission.SET_PREFERRED_APPLICATIONS");
const AndroidPermission AndroidPermission::SET_PROCESS_LIMIT("android.permission.SET_PROCESS_LIMIT");
const AndroidPermission AndroidPermission::SET_TIME("android.permission.SET_TIME");
const AndroidPermission AndroidPermission::SET_TIME_ZONE("android.permission.SET_TIME_ZONE");
const AndroidPermission AndroidPermission::SET_WALLPAPER("android.permission.SET_WALLPAPER");
const AndroidPermission AndroidPermission::SET_WALLPAPER_HINTS("android.permission.SET_WALLPAPER_HINTS");
const AndroidPermission AndroidPermission::SIGNAL_PERSISTENT_PROCESSES("android.permission.SIGNAL_PERSISTENT_PROCESSES");
const AndroidPermission AndroidPermission::STATUS_BAR("android.permission.STATUS_BAR");
// Drawing over other apps is allowed on a settings page; the run-time dialog does not grant it.
const AndroidPermission AndroidPermission::SYSTEM_ALERT_WINDOW("android.permission.SYSTEM_ALERT_WINDOW");
const AndroidPermission AndroidPermission::TRANSMIT_IR("android.permission.TRANSMIT_IR");
const AndroidPermission AndroidPermission::UNINSTALL_SHORTCUT("com.android.launcher.permission.UNINSTALL_SHORTCUT");
const AndroidPermission AndroidPermission::UPDATE_DEVICE_STATS("android.permission.UPDATE_DEVICE_STATS");
// Superseded on newer Android by a general biometric permission, which has no constant here.
const AndroidPermission AndroidPermission::USE_FINGERPRINT("android.permission.USE_FINGERPRINT");
const AndroidPermission AndroidPermission::USE_SIP("android.permission.USE_SIP");
const AndroidPermission AndroidPermission::VIBRATE("android.permission.VIBRATE");
// Install-time; taking a wake lock without it in the manifest throws a security exception.
const AndroidPermission AndroidPermission::WAKE_LOCK("android.permission.WAKE_LOCK");
const AndroidPermission AndroidPermission::WRITE_APN_SETTINGS("android.permission.WRITE_APN_SETTINGS");
const AndroidPermission AndroidPermission::WRITE_CALENDAR("android.permission.WRITE_CALENDAR");
const AndroidPermission AndroidPermission::WRITE_CALL_LOG("android.permission.WRITE_CALL_LOG");
const AndroidPermission AndroidPermission::WRITE_CONTACTS("android.permission.WRITE_CONTACTS");
// On older Android, holding this also gives read access. Newer versions limit or ignore it, so a
// grant does not prove that shared storage can be written.
const AndroidPermission AndroidPermission::WRITE_EXTERNAL_STORAGE("android.permission.WRITE_EXTERNAL_STORAGE");
const AndroidPermission AndroidPermission::WRITE_GSERVICES("android.permission.WRITE_GSERVICES");
// Not available to ordinary apps, unlike WRITE_SETTINGS below, which the user can allow on a
// settings page.
const AndroidPermission AndroidPermission::WRITE_SECURE_SETTINGS("android.permission.WRITE_SECURE_SETTINGS");
const AndroidPermission AndroidPermission::WRITE_SETTINGS("android.permission.WRITE_SETTINGS");
const AndroidPermission AndroidPermission::WRITE_SYNC_SETTINGS("android.permission.WRITE_SYNC_SETTINGS");
const AndroidPermission AndroidPermission::WRITE_VOICEMAIL("com.android.voicemail.permission.WRITE_VOICEMAIL");

// Built on the first call and kept until the program ends, so the reference stays valid. Callers
// share the one list and cannot change it.
const std::vector<const AndroidPermission*>& AndroidPermission::All() {
    // Only addresses are stored, and those are fixed before any constant is constructed. Building
    // the list during start-up is therefore possible, but reading through its pointers must wait
    // until this file's constants exist.
    static const std::vector<const AndroidPermission*> all = {
        &ACCESS_CHECKIN_PROPERTIES,
        &ACCESS_COARSE_LOCATION,
        &ACCESS_FINE_LOCATION,
        &ACCESS_LOCATION_EXTRA_COMMANDS,
        &ACCESS_NETWORK_STATE,
        &ACCESS_NOTIFICATION_POLICY,
        &ACCESS_WIFI_STATE,
        &ACCOUNT_MANAGER,
        &ADD_VOICEMAIL,
        &BATTERY_STATS,
        &BIND_ACCESSIBILITY_SERVICE,
        &BIND_APPWIDGET,
        &BIND_CARRIER_MESSAGING_SERVICE,
        &BIND_CARRIER_SERVICES,
        &BIND_CHOOSER_TARGET_SERVICE,
        &BIND_CONDITION_PROVIDER_SERVICE,
        &BIND_DEVICE_ADMIN,
        &BIND_DREAM_SERVICE,
        &BIND_INCALL_SERVICE,
        &BIND_INPUT_METHOD,
        &BIND_MIDI_DEVICE_SERVICE,
        &BIND_NFC_SERVICE,
        &BIND_NOTIFICATION_LISTENER_SERVICE,
        &BIND_PRINT_SERVICE,
        &BIND_QUICK_SETTINGS_TILE,
        &BIND_REMOTEVIEWS,
        &BIND_SCREENING_SERVICE,
        &BIND_TELECOM_CONNECTION_SERVICE,
        &BIND_TEXT_SERVICE,
        &BIND_TV_INPUT,
        &BIND_VOICE_INTERACTION,
        &BIND_VPN_SERVICE,
        &BIND_VR_LISTENER_SERVICE,
        &BIND_WALLPAPER,
        &BLUETOOTH,
        &BLUETOOTH_ADMIN,
        &BLUETOOTH_PRIVILEGED,
        &BODY_SENSORS,
        &BROADCAST_PACKAGE_REMOVED,
        &BROADCAST_SMS,
        &BROADCAST_STICKY,
        &BROADCAST_WAP_PUSH,
        &CALL_PHONE,
        &CALL_PRIVILEGED,
        &CAMERA,
        &CAPTURE_AUDIO_OUTPUT,
        &CAPTURE_SECURE_VIDEO_OUTPUT,
        &CAPTURE_VIDEO_OUTPUT,
        &CHANGE_COMPONENT_ENABLED_STATE,
        &CHANGE_CONFIGURATION,
        &CHANGE_NETWORK_STATE,
        &CHANGE_WIFI_MULTICAST_STATE,
        &CHANGE_WIFI_STATE,
        &CLEAR_APP_CACHE,
        &CONTROL_LOCATION_UPDATES,
        &DELETE_CACHE_FILES,
        &DELETE_PACKAGES,
        &DIAGNOSTIC,
        &DISABLE_KEYGUARD,
        &DUMP,
        &EXPAND_STATUS_BAR,
        &FACTORY_TEST,
        &GET_ACCOUNTS,
        &GET_ACCOUNTS_PRIVILEGED,
        &GET_PACKAGE_SIZE,
        &GET_TASKS,
        &GLOBAL_SEARCH,
        &INSTALL_LOCATION_PROVIDER,
        &INSTALL_PACKAGES,
        &INSTALL_SHORTCUT,
        &INTERNET,
        &KILL_BACKGROUND_PROCESSES,
        &LOCATION_HARDWARE,
        &MANAGE_DOCUMENTS,
        &MASTER_CLEAR,
        &MEDIA_CONTENT_CONTROL,
        &MODIFY_AUDIO_SETTINGS,
        &MODIFY_PHONE_STATE,
        &MOUNT_FORMAT_FILESYSTEMS,
        &MOUNT_UNMOUNT_FILESYSTEMS,
        &NFC,
        &PACKAGE_USAGE_STATS,
        &PERSISTENT_ACTIVITY,
        &PROCESS_OUTGOING_CALLS,
        &READ_CALENDAR,
        &READ_CALL_LOG,
        &READ_CONTACTS,
        &READ_EXTERNAL_STORAGE,
        &READ_FRAME_BUFFER,
        &READ_INPUT_STATE,
        &READ_LOGS,
        &READ_PHONE_STATE,
        &READ_SMS,
        &READ_SYNC_SETTINGS,
        &READ_SYNC_STATS,
        &READ_VOICEMAIL,
        &REBOOT,
        &RECEIVE_BOOT_COMPLETED,
        &RECEIVE_MMS,
        &RECEIVE_SMS,
        &RECEIVE_WAP_PUSH,
        &RECORD_AUDIO,
        &REORDER_TASKS,
        &REQUEST_IGNORE_BATTERY_OPTIMIZATIONS,
        &REQUEST_INSTALL_PACKAGES,
        &RESTART_PACKAGES,
        &SEND_RESPOND_VIA_MESSAGE,
        &SEND_SMS,
        &SET_ALARM,
        &SET_ALWAYS_FINISH,
        &SET_ANIMATION_SCALE,
        &SET_DEBUG_APP,
        &SET_PREFERRED_APPLICATIONS,
        &SET_PROCESS_LIMIT,
        &SET_TIME,
        &SET_TIME_ZONE,
        &SET_WALLPAPER,
        &SET_WALLPAPER_HINTS,
        &SIGNAL_PERSISTENT_PROCESSES,
        &STATUS_BAR,
        &SYSTEM_ALERT_WINDOW,
        &TRANSMIT_IR,
        &UNINSTALL_SHORTCUT,
        &UPDATE_DEVICE_STATS,
        &USE_FINGERPRINT,
        &USE_SIP,
        &VIBRATE,
        &WAKE_LOCK,
        &WRITE_APN_SETTINGS,
        &WRITE_CALENDAR,
        &WRITE_CALL_LOG,
        &WRITE_CONTACTS,
        &WRITE_EXTERNAL_STORAGE,
        &WRITE_GSERVICES,
        &WRITE_SECURE_SETTINGS,
        &WRITE_SETTINGS,
        &WRITE_SYNC_SETTINGS,
        &WRITE_VOICEMAIL};
    return all;
}
