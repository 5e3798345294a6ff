#include "Recorder.h"

#include "platform/engine/Application.h"
#include "platform/engine/Bind.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LifeToken.h"
#include "platform/engine/MainThread.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

using namespace platform::engine;
using engine_test::Log;
using engine_test::Recorder;

namespace {

struct Shared {
    std::vector<std::string> heard;
};

// A plain object: neither in a scene nor shared.
struct Plain {
    LifeToken life;
};

// Every way of naming an owner gives the same rule: calls pass their arguments while it lives,
// and do nothing from the moment it is gone (a scene object as soon as it is destroyed).
TEST(BindToOwner, EveryKindOfOwnerDropsTheCallOnceItIsGone)
{
    enum class Kind { REF, POINTER, REFERENCE, WEAK, SHARED, LIFE_TOKEN };
    for (const Kind kind : {Kind::REF, Kind::POINTER, Kind::REFERENCE, Kind::WEAK, Kind::SHARED, Kind::LIFE_TOKEN}) {
        SCOPED_TRACE(static_cast<int>(kind));
        Log log;
        Application app;
        Recorder& component = GameObject::Create("Owner")->AddComponent<Recorder>(log, "owner");
        auto shared = std::make_shared<Shared>();
        auto plain = std::make_unique<Plain>();
        std::vector<std::string> heard;
        auto listen = [&heard](const std::string& word, int times) { heard.push_back(word + std::to_string(times)); };

        std::function<void(const std::string&, int)> call;
        switch (kind) {
        case Kind::REF:
            call = BindToOwner(Ref<Recorder>(component), listen);
            break;
        case Kind::POINTER:
            call = BindToOwner(&component, listen);
            break;
        case Kind::REFERENCE:
            call = BindToOwner(component, listen);
            break;
        case Kind::WEAK:
            call = BindToOwner(std::weak_ptr<Shared>(shared), listen);
            break;
        case Kind::SHARED:
            call = BindToOwner(shared, listen);
            break;
        case Kind::LIFE_TOKEN:
            call = BindToOwner(plain->life, listen);
            break;
        }
        call("ball", 2);
        Object::Destroy(component);
        shared.reset();
        plain.reset();
        call("goal", 1);
        EXPECT_EQ(heard, (std::vector<std::string>{"ball2"}));
    }
}

// Under ASan, a binder that let go of the owner before the call ended would read freed memory.
TEST(BindToOwner, ASharedOwnerLivesThroughTheCallThatReleasesIt)
{
    auto holder = std::make_shared<Shared>();
    Shared* target = holder.get();
    auto call = BindToOwner(holder, [&holder, target] {
        holder.reset();
        target->heard.push_back("still here");
    });
    call();
    EXPECT_FALSE(holder);
    call();
}

// A reset drops what was bound before it; the same object binds anew after it. Work posted for a
// plain object runs only if the object is still there when the main thread takes it.
TEST(LifeToken, InvalidateDropsEarlierBindingsAndPostedWorkWaitsForItsOwner)
{
    Application app;
    Plain plain;
    std::vector<std::string> heard;
    auto before = BindToOwner(plain.life, [&heard] { heard.push_back("before"); });
    const Owner same(plain.life);
    plain.life.Invalidate();
    auto after = BindToOwner(plain.life, [&heard] { heard.push_back("after"); });
    before();
    after();
    EXPECT_FALSE(same.IsAlive());
    EXPECT_FALSE(same == Owner(plain.life));

    auto doomed = std::make_unique<Plain>();
    MainThread::Post(plain.life, [&heard] { heard.push_back("posted"); });
    MainThread::Post(doomed->life, [&heard] { heard.push_back("posted for the gone"); });
    doomed.reset();
    MainThread::Drain();
    EXPECT_EQ(heard, (std::vector<std::string>{"after", "posted"}));
    static_assert(!std::is_copy_constructible_v<LifeToken>, "a copy of an object is another owner");
}

TEST(BindToOwner, AnEmptyOwnerIsNeverAlive)
{
    EXPECT_FALSE(Owner().IsAlive());
    EXPECT_FALSE(Owner(Ref<Recorder>()).IsAlive());
    EXPECT_FALSE(Owner(std::shared_ptr<Shared>()).IsAlive());
    bool called = false;
    BindToOwner(Owner(), [&called] { called = true; })();
    EXPECT_FALSE(called);
}

} // namespace
