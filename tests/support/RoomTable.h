#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "platform/services/RoomService.h"
#include "platform/services/RoomServiceSandbox.h"

namespace test {

// Every callback of a rooms service as a line of text, in the order raised:
// "connected", "ready", "joined", "entered:<UserId>:<Nickname>", "left:<UserId>",
// "joinRandomFailed:<code>", "createRoomFailed:<code>", "leftRoom",
// "disconnected:<cause>", "call:<name>(<args>)". Property changes are kept apart.
class RoomEvents {
public:
    explicit RoomEvents(platform::RoomService& service);
    std::vector<std::string> lines;
    std::vector<std::string> propertyChanges;  // "<UserId>:<key>=<value>"
    bool Has(const std::string& line) const;
    // The lines that start with prefix.
    std::vector<std::string> Starting(const std::string& prefix) const;

private:
    void Add(std::string line) { lines.push_back(std::move(line)); }
    std::vector<engine::ScopedSubscription> subs_;
};

std::string RoomCallText(const platform::RoomCall& call);

// Where the table is played: the app's own rooms service and peers, either
// scripted in the sandbox or real clients of a broker.
class RoomWorld {
public:
    virtual ~RoomWorld() = default;
    virtual platform::RoomService& App() = 0;
    virtual platform::RoomConnectSettings AppSettings() = 0;
    // The UserId the app shows the room.
    virtual std::string AppUserId() = 0;
    // A peer already alone in a room of this pack kind.
    virtual int HostingPeer(const std::string& nickname, const std::string& kind) = 0;
    // A peer that joins the app's room of this kind when told.
    virtual int JoiningPeer(const std::string& nickname) = 0;
    virtual void PeerJoinsApp(int peer, const std::string& kind) = 0;
    virtual void PeerSends(int peer, const platform::ScriptedCall& call) = 0;
    virtual void PeerLeaves(int peer) = 0;
    // The peer goes silent without a word (a killed app, a dead network).
    virtual void PeerIsLost(int peer) = 0;
    // The calls the peer received, as RoomCallText gives them.
    virtual std::vector<std::string> PeerGot(int peer) = 0;
    virtual std::string PeerUserId(int peer) = 0;
    // Before the app connects: sets up what makes the service refuse it with this cause.
    virtual void ArrangeDrop(platform::RoomDisconnectCause cause) {}
    // Ends the app's connection with this cause the way the service would.
    virtual void CauseDrop(platform::RoomDisconnectCause cause) = 0;
    virtual bool RunUntil(const std::function<bool()>& pred, double seconds) = 0;
    // How long a lost peer may take to be seen as gone.
    virtual double LossBound() = 0;
};

enum class RoomScenario { JoinAlone, JoinSecond, PeerEnters, MasterHandOver, MemberLost, BufferedReplay, Targets, LandingCauses };
std::vector<RoomScenario> AllRoomScenarios();
std::string RoomScenarioName(RoomScenario scenario);
// Plays one row of the table, reporting failures through GoogleTest.
void PlayRoomScenario(RoomWorld& world, RoomScenario scenario);

}  // namespace test
