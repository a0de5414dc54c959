/*
 * Adds the zone's present offset to the UTC seconds, unless SetSource has put another function in
 * the device clock's place.
 */
#include "net/LocalClock.h"

#include <chrono>
#include <ctime>

namespace API {
namespace {

std::function<double()>& Source() {
    static std::function<double()> source;
    return source;
}

double DeviceLocalNow() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // At UTC second 1000, one hour ahead, tm_gmtoff is 3600 and the result 4600.
    return duration<double>(now.time_since_epoch()).count() + static_cast<double>(local.tm_gmtoff);
}

}  // namespace

double LocalClock::Now() { return Source() ? Source()() : DeviceLocalNow(); }
void LocalClock::SetSource(std::function<double()> source) { Source() = std::move(source); }
void LocalClock::Reset() { Source() = nullptr; }

}  // namespace API
