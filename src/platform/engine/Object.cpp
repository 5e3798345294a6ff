/*
 * Ties each object to a shared life token that can outlive it, and filters destroy requests before
 * they reach the subclass.
 */
#include "platform/engine/Object.h"

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ThreadCheck.h"

namespace platform::engine {

Object::Object() : life(std::make_shared<Life>())
{
    life->target = this;
}

Object::~Object()
{
    life->alive = false;
    life->target = nullptr;
}

void Object::Destroy(Object* object)
{
    CLUB_ASSERT_MAIN_THREAD("Object::Destroy");
    // A null pointer or an object already marked dead is ignored, so repeated calls request
    // destruction once.
    if (object != nullptr && object->IsAlive()) {
        object->RequestDestroy();
    }
}

void Object::DontDestroyOnLoad(GameObject& object)
{
    Application::Current().GetSceneManager().DontDestroyOnLoad(object);
}

} // namespace platform::engine
