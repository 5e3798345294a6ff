#pragma once

// The in-app store client.
class IPurchaser {
public:
    virtual ~IPurchaser() = default;
    // Starts the client; nothing waits for it.
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
};
