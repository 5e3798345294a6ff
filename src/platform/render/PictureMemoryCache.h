#pragma once

#include "platform/render/PictureSize.h"

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform::render {

class Image;

// Decoded pictures by key within a bound in bytes of pixels, the least recently used let go
// first. A picture someone holds (see Hold) is never let go; it counts against the bound all the
// same, so the bound is exceeded only by what is held. Main thread only.
class PictureMemoryCache {
public:
    struct Entry {
        std::shared_ptr<const Image> image;
        // The size of the file it was decoded from, before any reduction.
        PictureSize source;
    };

    explicit PictureMemoryCache(std::size_t capBytes) : capBytes(capBytes) {}

    // The entry, which becomes the most recently used; null when there is none.
    const Entry* Use(const std::string& key);
    const Entry* Peek(const std::string& key) const;
    bool Contains(const std::string& key) const { return index.contains(key); }
    // Adds or replaces the key's entry as the most recently used; holders of the key hold the
    // new picture.
    void Put(const std::string& key, Entry entry);
    void Erase(const std::string& key);
    // Keeps the key's entry, whatever replaces its picture, while the handle lives; empty when
    // the key has no entry.
    std::shared_ptr<const void> Hold(const std::string& key) const;
    // Lets go of the least recently used entries nobody holds until the rest fit the bound;
    // returns their keys.
    std::vector<std::string> Trim();
    void Clear();

    std::size_t Bytes() const { return bytes; }
    std::size_t CapBytes() const { return capBytes; }

private:
    struct Slot {
        std::string key;
        Entry entry;
        std::size_t bytes = 0;
    };
    using Order = std::list<std::shared_ptr<Slot>>;

    // Most recently used first.
    Order order;
    std::unordered_map<std::string, Order::iterator> index;
    std::size_t bytes = 0;
    std::size_t capBytes;
};

} // namespace platform::render
