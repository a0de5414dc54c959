/*
 * Hands out the loaded configuration, or one shared empty instance without it.
 */
#include "net/endpoints/EndpointSupport.h"

namespace API::endpoints {

const AppConfig& Config() {
    if (AppConfig* config = AppConfig::Instance()) return *config;
    static const AppConfig empty;
    return empty;
}

}  // namespace API::endpoints
