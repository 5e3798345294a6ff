#pragma once

#include "core/locator/SceneSingletonBase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

// A scene component that exists once. A persistent one keeps its first instance across scene
// loads and destroys later copies; a non-persistent one is replaced by the latest copy created.
template <class T>
class SceneSingleton : public SceneSingletonBase {
public:
    bool persist = false;

protected:
    void Awake() final { OnCreated(); }

    // Subclasses that override it run this base step first.
    virtual void OnCreated()
    {
        static const bool resettable = (AddInstanceReset([] { instance = {}; }), true);
        (void)resettable;
        if (persist) {
            // A duplicate stays in its own scene: marking it would carry that scene's root along.
            if (instance) {
                platform::engine::Object::Destroy(GetGameObject());
                return;
            }
            platform::engine::Object::DontDestroyOnLoad(GetGameObject());
        }
        instance = static_cast<T*>(this);
        OnSingletonReady();
        Ready();
    }

    // Runs at most once per instance, right after it became the instance.
    virtual void OnSingletonReady() {}

    bool IsRegisteredInstance() const final { return instance.Get() == this; }

private:
    static inline platform::engine::Ref<T> instance;
};
