#pragma once
// How the device reaches the network, as the internet check reads it. Set by the platform (and by
// tests); a desktop counts as being on a local network unless told otherwise.

namespace game {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

class DeviceNetwork {
public:
    DeviceNetwork() = delete;

    static NetworkReachability internetReachability() { return reachability_; }
    static void SetReachability(NetworkReachability reachability) { reachability_ = reachability; }

private:
    static inline NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
};

}  // namespace game
