#pragma once

#include <memory>

namespace platform::engine {

class GameObject;
template <typename T>
class Ref;

// Base of everything that lives in a scene. The life token is shared with every Ref to this
// object; it turns dead the moment destruction is requested, long before the memory is freed at
// the end of the frame, so late callbacks see an empty reference instead of a half-dead object.
class Object {
public:
    struct Life {
        bool alive = true;
        Object* target = nullptr;
    };

    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    bool IsAlive() const { return life->alive; }
    const std::shared_ptr<Life>& LifeState() const { return life; }

    // Deferred: the object reads as empty at once, callbacks and freeing happen at the end of
    // the frame. Destroying a GameObject destroys its whole tree.
    static void Destroy(Object* object);
    static void Destroy(Object& object) { Destroy(&object); }
    template <typename T>
    static void Destroy(const Ref<T>& ref)
    {
        Destroy(static_cast<Object*>(ref.Get()));
    }

    // Moves the object's root into the scene that survives single scene loads.
    static void DontDestroyOnLoad(GameObject& object);

protected:
    virtual void RequestDestroy() = 0;
    void MarkDead() { life->alive = false; }

private:
    std::shared_ptr<Life> life;
};

} // namespace platform::engine
