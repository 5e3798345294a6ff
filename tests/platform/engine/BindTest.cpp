#include "Recorder.h"

#include "platform/engine/Application.h"
#include "platform/engine/Bind.h"
#include "platform/engine/GameObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace platform::engine;
using engine_test::Log;
using engine_test::Recorder;

namespace {

struct Shared {
    std::vector<std::string> heard;
};

// Every way of naming an owner gives the same rule: calls pass their arguments while it lives,
// and do nothing from the moment it is gone (a scene object as soon as it is destroyed).
TEST(BindToOwner, EveryKindOfOwnerDropsTheCallOnceItIsGone)
{
    enum class Kind { REF, POINTER, REFERENCE, WEAK, SHARED };
    for (const Kind kind : {Kind::REF, Kind::POINTER, Kind::REFERENCE, Kind::WEAK, Kind::SHARED}) {
        SCOPED_TRACE(static_cast<int>(kind));
        Log log;
        Application app;
        Recorder& component = GameObject::Create("Owner")->AddComponent<Recorder>(log, "owner");
        auto shared = std::make_shared<Shared>();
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
        }
        call("ball", 2);
        Object::Destroy(component);
        shared.reset();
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
