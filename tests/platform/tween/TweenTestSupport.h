#pragma once

#include <string>
#include <vector>

#include "platform/engine/LifeToken.h"
#include "platform/tween/TweenManager.h"

namespace platform::tween::test {

// A float to animate, a log of callback names and a private manager; the tweens are made for `life`.
struct TweenFixture {
    TweenManager manager;
    engine::LifeToken life;
    float value = 0.0f;
    std::vector<std::string> log;

    // Linear by default, so that expected values can be read off the timeline.
    TweenFixture() { manager.defaultEase = Ease::LINEAR; }

    std::shared_ptr<ValueTween<float>> ValueTo(float end, float duration, Ease ease = Ease::LINEAR)
    {
        auto tween = manager.To<float>(
            life, [this] { return value; }, [this](float v) { value = v; }, end, duration);
        tween->SetEase(ease);
        return tween;
    }

    std::function<void()> Note(std::string name)
    {
        return [this, name = std::move(name)] { log.push_back(name); };
    }

    // Notes the name together with the animated value at that moment.
    std::function<void()> NoteValue(std::string name)
    {
        return [this, name = std::move(name)] { log.push_back(name + "@" + std::to_string(value)); };
    }

    void Step(float dt, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            manager.Update(dt, dt);
        }
    }
};

} // namespace platform::tween::test
