#pragma once

#include <memory>

class DataHandler;
namespace API {
class APIHandler;
}

// How features reach the root object's two shared services without the root object
// itself: the signed-in user's state holder and the backend client.
struct RootAccess {
    // The user-state holder; null before the root object made one (or without a root object).
    static std::shared_ptr<DataHandler> UserState();
    // The backend client: the root object's, else this engine run's (made on first use).
    static API::APIHandler* Backend();
};
