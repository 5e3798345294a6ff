#pragma once

// Anything open on top of the main screens that the back key can close.
class IDismissable {
public:
    virtual ~IDismissable() = default;

    virtual void Dismiss() = 0;
    virtual bool CanDismissNow() = 0;
};
