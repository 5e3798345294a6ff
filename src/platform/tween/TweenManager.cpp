/*
 * Keeps tweens in creation order, advances the playing ones on each Update and then sweeps out
 * those that were killed or taken into a sequence. Killing only marks a tween, so the list keeps
 * its entries while callbacks run and a killed tween stays in it until the sweep. The creating
 * methods all go through Register, which ties the tween to its owner, and the KillBy methods share
 * KillWhere.
 */
#include "platform/tween/TweenManager.h"

#include "platform/engine/Application.h"

#include <algorithm>

namespace platform::tween {

TweenManager::~TweenManager()
{
    // Tweens still held elsewhere are left killed and without callbacks, not merely forgotten.
    Reset();
}

TweenManager& TweenManager::Current()
{
    return Of(engine::Application::Current());
}

TweenManager& TweenManager::Of(engine::Application& app)
{
    return app.Attached<TweenManager>();
}

void TweenManager::Register(std::shared_ptr<Tween> tween, engine::Owner owner)
{
    // Update kills the tween silently once this link is no longer alive.
    tween->link = std::move(owner);
    tweens.push_back(std::move(tween));
}

std::shared_ptr<Sequence> TweenManager::CreateSequence(engine::Owner owner)
{
    // A sequence runs its steps at the times they were placed; only its tweens ease.
    std::shared_ptr<Sequence> sequence(new Sequence(Ease::LINEAR, defaultAutoKill));
    Register(sequence, std::move(owner));
    return sequence;
}

std::shared_ptr<Sequence> TweenManager::DelayedCall(
    engine::Owner owner, float seconds, std::function<void()> callback, bool ignoreTimeScale)
{
    std::shared_ptr<Sequence> sequence = CreateSequence(std::move(owner));
    sequence->AppendInterval(seconds).AppendCallback(std::move(callback));
    sequence->SetIgnoreTimeScale(ignoreTimeScale);
    // Overrides defaultAutoKill, so that a finished call always leaves the list.
    sequence->SetAutoKill(true);
    return sequence;
}

void TweenManager::Update(float scaledDeltaTime, float unscaledDeltaTime)
{
    // Indexed, and a tween that runs held by a copy: callbacks may add tweens (reallocating the
    // list) or drop the last outside reference to the one that is running. Most tweens are
    // paused, finished or parts of sequences, and are only looked at.
    const std::size_t count = tweens.size();
    // The count is taken before the loop, so tweens added by callbacks wait for the next Update;
    // the second bound keeps the index valid should the list shrink.
    for (std::size_t i = 0; i < count && i < tweens.size(); ++i) {
        Tween& looked = *tweens[i];
        if (looked.killed || looked.parent != nullptr) {
            continue;
        }
        // Checked before playing, so that a paused tween goes with its owner too.
        if (!looked.LinkAlive()) {
            looked.KillSilently();
            continue;
        }
        if (!looked.playing) {
            continue;
        }
        const std::shared_ptr<Tween> tween = tweens[i];
        const float delta = tween->ignoreTimeScale ? unscaledDeltaTime : scaledDeltaTime;
        // The manager's scale applies to both kinds of delta: 0.02 seconds at a timeScale of 0.5
        // moves the tween by 0.01.
        tween->Advance(static_cast<double>(delta) * static_cast<double>(timeScale));
    }
    const auto leaves = [](const std::shared_ptr<Tween>& tween) { return tween->killed || tween->parent != nullptr; };
    // When nothing leaves, the list is not rearranged.
    if (std::none_of(tweens.begin(), tweens.end(), leaves)) {
        return;
    }
    std::vector<std::shared_ptr<Tween>> dropped;
    // Stable, because the order of the list is the order in which tweens run.
    const auto kept = std::stable_partition(
        tweens.begin(), tweens.end(), [&leaves](const std::shared_ptr<Tween>& tween) { return !leaves(tween); });
    for (auto it = kept; it != tweens.end(); ++it) {
        // A live part of a sequence only leaves this list; releasing it would strip the callbacks
        // it still needs.
        if ((*it)->killed) {
            dropped.push_back(std::move(*it));
        }
    }
    tweens.erase(kept, tweens.end());
    // Released after the list is consistent again: a released callback may own the last reference
    // to something whose destructor touches tweens.
    for (const std::shared_ptr<Tween>& tween : dropped) {
        tween->Release();
    }
}

int TweenManager::KillWhere(const std::function<bool(const Tween&)>& matches, bool complete)
{
    int killedCount = 0;
    const std::size_t count = tweens.size();
    for (std::size_t i = 0; i < count && i < tweens.size(); ++i) {
        // Held by a copy, since Kill may run callbacks that grow the list or drop the last outside
        // reference.
        const std::shared_ptr<Tween> tween = tweens[i];
        if (tween->killed || tween->parent != nullptr || !matches(*tween)) {
            continue;
        }
        // Counted even when its onComplete restarts it, because Kill then still ends it.
        tween->Kill(complete);
        ++killedCount;
    }
    return killedCount;
}

int TweenManager::KillByTarget(const void* target, bool complete)
{
    // Compares addresses only; the target is never dereferenced.
    return KillWhere([target](const Tween& tween) { return tween.target == target; }, complete);
}

int TweenManager::KillById(std::string_view id, bool complete)
{
    return KillWhere([id](const Tween& tween) { return tween.id == id; }, complete);
}

int TweenManager::KillAll(bool complete)
{
    return KillWhere([](const Tween&) { return true; }, complete);
}

std::size_t TweenManager::ActiveCount() const
{
    // Killed tweens may still be in the list until the next sweep, so the size would be too high.
    // Paused and kept finished tweens count as active.
    return static_cast<std::size_t>(std::count_if(tweens.begin(), tweens.end(),
        [](const std::shared_ptr<Tween>& tween) { return !tween->killed && tween->parent == nullptr; }));
}

std::size_t TweenManager::PlayingCount() const
{
    return static_cast<std::size_t>(
        std::count_if(tweens.begin(), tweens.end(), [](const std::shared_ptr<Tween>& tween) {
            return !tween->killed && tween->parent == nullptr && tween->playing;
        }));
}

void TweenManager::Reset()
{
    std::vector<std::shared_ptr<Tween>> dropped;
    // Emptied first, so that destructors run by the releases below find an empty list instead of
    // one being walked.
    dropped.swap(tweens);
    for (const std::shared_ptr<Tween>& tween : dropped) {
        if (tween->parent == nullptr) {
            tween->KillSilently();
            tween->Release();
        }
    }
    timeScale = 1.0f;
    defaultEase = Ease::OUT_QUAD;
    defaultAutoKill = true;
}

} // namespace platform::tween
