/*
 * Splits a currency gain into shares and sends a picture flying for each of them. ThrowFrom
 * reaches the current pool through Core, ParticleCount and Shares divide the amount, and the entry
 * for the item supplies sprite and counter. Particles are taken from a stack that grows when it
 * runs short, and they come back through Push after landing. Awake has to run before a throw,
 * because it registers the pool and fills the lookup.
 */
#include "market/currency/EconomyParticlesPool.h"

#include "core/economy/EconomyItem.h"
#include "core/locator/Core.h"
#include "market/currency/EconomyParticle.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Ui.h"

#include <algorithm>
#include <cmath>

void EconomyParticlesPool::Awake()
{
    Core::economyParticlesPool = this;
    // The configured entries are moved into the lookup, so the emptied list is cleared. If an item
    // is listed twice, the later entry wins.
    for (EconomyPair& pair : economySpritesList) economySpritesDic[pair.spriteType] = std::move(pair);
    economySpritesList.clear();
    for (int i = 0; i < prepawnCount; ++i) MakeParticle();
}

void EconomyParticlesPool::ThrowFrom(
    EconomyItem particleType, const platform::engine::GameObject& origin, float totalCurrencyAmount)
{
    const auto rect = origin.GetComponent<platform::gui::RectTransform>();
    // Without a registered pool or a rectangle on the origin, no particles fly.
    if (Core::economyParticlesPool && rect) {
        Core::economyParticlesPool->ThrowParticles(particleType, rect->WorldRect(), totalCurrencyAmount);
    }
}

void EconomyParticlesPool::SetDestination(EconomyItem item, platform::engine::Ref<CurrencyTopBarItemController> counter)
{
    // Before Awake the entries are still in the list, afterwards in the lookup; covering both lets
    // a counter register at either time. An item without an entry is ignored.
    for (EconomyPair& pair : economySpritesList) {
        if (pair.spriteType == item) pair.destinationCounter = counter;
    }
    auto pair = economySpritesDic.find(item);
    if (pair != economySpritesDic.end()) pair->second.destinationCounter = std::move(counter);
}

void EconomyParticlesPool::MakeParticle()
{
    platform::engine::Ref<platform::engine::GameObject> made;
    // Without a template a plain 48 by 48 picture with the particle component is built instead.
    if (particleTemplate) {
        made = platform::engine::Instantiate(particleTemplate, &GetGameObject());
    } else {
        made = platform::engine::Instantiate(platform::engine::Template(platform::gui::ui::Picture(
                                                 "EconomyParticle", platform::gui::ui::Size(48, 48), "")
                                                                            .Add<EconomyParticle>()),
            &GetGameObject());
    }
    if (!made) return;
    auto particle = made->GetComponent<EconomyParticle>();
    // A template lacking the component adds nothing to the pool, which ThrowParticles checks for.
    if (!particle) return;
    particle->pool = platform::engine::Ref<EconomyParticlesPool>(this);
    if (auto rect = made->GetComponent<platform::gui::RectTransform>()) {
        // Centred anchors are required by PlayFrom, which gives positions measured from the middle
        // of the parent.
        rect->SetAnchorMin({0.5f, 0.5f});
        rect->SetAnchorMax({0.5f, 0.5f});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetAnchoredPosition({});
    }
    made->SetActive(false);
    pooledParticles.push_back(particle);
}

void EconomyParticlesPool::Push(EconomyParticle& particle)
{
    pooledParticles.emplace_back(&particle);
}

int EconomyParticlesPool::ParticleCount(EconomyItem particleType, float totalCurrencyAmount)
{
    if (totalCurrencyAmount < MIN_AMOUNT) return 0;
    // Soft coins get one particle per full step plus one, so both 2 and 2.5 steps give 3. Other
    // items get one per whole unit, 7.9 giving 7, up to the cap.
    const int count = particleType == EconomyItem::SOFT_COIN
        ? int(std::floor(totalCurrencyAmount / MAX_FLOAT_BASED_PARTICLE_AMOUNT)) + 1
        : int(std::floor(totalCurrencyAmount));
    return std::clamp(count, 0, MAX_ALLOWED_PARTICLE_COUNT);
}

std::vector<float> EconomyParticlesPool::Shares(EconomyItem particleType, int particleCount, float totalCurrencyAmount)
{
    if (particleCount <= 0) return {};
    if (particleType == EconomyItem::SOFT_COIN) {
        return std::vector<float>(std::size_t(particleCount), totalCurrencyAmount / float(particleCount));
    }
    // Whole units keep fractions off the counter: 10 over 3 particles gives 3, 3 and 4, and 2 over
    // 5 gives four empty shares and a last one of 2. Soft coins above are split evenly instead,
    // 7.5 over 3 being 2.5 each.
    const float share = std::floor(totalCurrencyAmount / float(particleCount));
    std::vector<float> shares(std::size_t(particleCount), share);
    // The last one carries the rest, so the shares add up to the total.
    shares.back() = std::floor(totalCurrencyAmount - float(particleCount - 1) * share);
    return shares;
}

void EconomyParticlesPool::ThrowParticles(
    EconomyItem particleType, const platform::math::Rect& origin, float totalCurrencyAmount)
{
    ThrowParticles(particleType, ParticleCount(particleType, totalCurrencyAmount), origin, totalCurrencyAmount);
}

void EconomyParticlesPool::ThrowParticles(
    EconomyItem particleType, int particleCount, const platform::math::Rect& origin, float totalCurrencyAmount)
{
    // A count passed in directly does not go through ParticleCount, so its cap does not apply
    // here.
    if (totalCurrencyAmount < MIN_AMOUNT || particleCount <= 0) return;
    const auto pair = economySpritesDic.find(particleType);
    if (pair == economySpritesDic.end()) return;
    const std::vector<float> shares = Shares(particleType, particleCount, totalCurrencyAmount);
    while (pooledParticles.size() < shares.size()) {
        const std::size_t before = pooledParticles.size();
        MakeParticle();
        // If no particle could be made, stopping here prevents an endless loop. Nothing has been
        // thrown yet at this point.
        if (pooledParticles.size() == before) return;
    }
    for (const float share : shares) {
        auto particle = pooledParticles.back();
        pooledParticles.pop_back();
        // A pooled particle may have been destroyed meanwhile. Its share is skipped and not
        // announced to the counter as in flight.
        if (!particle) continue;
        if (particle->image) particle->image->sprite = pair->second.sprite;
        // Set on each throw because a reused particle may last have served another currency;
        // PlayFrom reads the counter and amount, so they must be in place before it.
        particle->destinationCounter = pair->second.destinationCounter;
        particle->amountCarrying = share;
        particle->PlayFrom(origin);
    }
}
