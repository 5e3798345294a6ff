#pragma once

// What the screens below the connectivity service ask of it. ConnectivityManager implements it;
// Core::ConnectivityState() is the service of the moment.
class IConnectivityState {
public:
    virtual ~IConnectivityState() = default;

    // A clock synchronisation started by a connectivity check is in flight.
    virtual bool IsCheckingConnectivity() const = 0;
    // The next pause of the app comes from a rewarded video opening.
    virtual void SetAppPausedDueToVideoAd() = 0;
};
