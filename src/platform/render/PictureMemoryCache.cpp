/*
 * Pairs a list in order of use with an index of iterators into it, so lookup, reordering and
 * removal need no search through the list. Each change to the entries must keep the list, the
 * index and the byte total in step. Put does not enforce the bound; that happens when the caller
 * runs Trim.
 */
#include "platform/render/PictureMemoryCache.h"

#include "platform/render/Image.h"

namespace platform::render {

namespace {

std::size_t BytesOf(const std::shared_ptr<const Image>& image)
{
    // An entry without an image counts as 0 bytes.
    return image ? std::size_t(image->Width()) * std::size_t(image->Height()) * 4 : 0;
}

} // namespace

const PictureMemoryCache::Entry* PictureMemoryCache::Use(const std::string& key)
{
    const auto found = index.find(key);
    if (found == index.end()) return nullptr;
    // Splicing relinks the node without copying it, so the iterator kept in the index stays valid.
    order.splice(order.begin(), order, found->second);
    return &(*found->second)->entry;
}

const PictureMemoryCache::Entry* PictureMemoryCache::Peek(const std::string& key) const
{
    const auto found = index.find(key);
    return found == index.end() ? nullptr : &(*found->second)->entry;
}

void PictureMemoryCache::Put(const std::string& key, Entry entry)
{
    const std::size_t size = BytesOf(entry.image);
    if (const auto found = index.find(key); found != index.end()) {
        // The same slot: whoever holds the key keeps holding it.
        Slot& slot = **found->second;
        bytes = bytes - slot.bytes + size;
        slot.entry = std::move(entry);
        slot.bytes = size;
        order.splice(order.begin(), order, found->second);
        return;
    }
    order.push_front(std::make_shared<Slot>(Slot{key, std::move(entry), size}));
    index.emplace(key, order.begin());
    bytes += size;
}

void PictureMemoryCache::Erase(const std::string& key)
{
    const auto found = index.find(key);
    if (found == index.end()) return;
    // A handle from Hold may keep the slot alive after this, but it is no longer found or counted,
    // and a later Put makes a new slot.
    bytes -= (*found->second)->bytes;
    order.erase(found->second);
    index.erase(found);
}

std::shared_ptr<const void> PictureMemoryCache::Hold(const std::string& key) const
{
    const auto found = index.find(key);
    if (found == index.end()) return nullptr;
    // Shares ownership of the slot itself; the raised use count is what Trim looks at.
    return *found->second;
}

std::vector<std::string> PictureMemoryCache::Trim()
{
    std::vector<std::string> evicted;
    // Walks from the least recently used end. With a bound of 100 and three free entries of 40,
    // one goes and the walk stops at 80.
    for (auto it = order.end(); bytes > capBytes && it != order.begin();) {
        --it;
        // The cache's own reference is the only one unless someone holds the slot.
        if (it->use_count() > 1) continue;
        evicted.push_back((*it)->key);
        bytes -= (*it)->bytes;
        index.erase((*it)->key);
        // Erasing returns the entry after the removed one, so the next step back lands on the one
        // before it.
        it = order.erase(it);
    }
    return evicted;
}

void PictureMemoryCache::Clear()
{
    order.clear();
    index.clear();
    bytes = 0;
}

} // namespace platform::render
