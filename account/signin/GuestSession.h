#pragma once

#include <functional>

// The guest login of a new user: a fresh guest id, and on success the session
// in the token file and the link-token file with the guest sign-up prompt due
// again. One login at a time: a caller that asks while one is out waits for it.
class GuestSession {
public:
    // done(true) once a session is stored; done(false) when the login failed or
    // there is no backend client. Callers guard their own objects.
    static void Start(std::function<void(bool)> done);
    static bool IsPending();
};
