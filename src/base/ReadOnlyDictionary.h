/*
 * Wraps a reference to a std::map and offers lookups, copies and iteration over it, while the
 * mutating calls all end in Refuse, which throws. Nothing is copied at construction, so later
 * changes made to the map by its owner show through the view.
 */
#pragma once
// A read-only view of a map. Every mutating call fails with "This dictionary is read-only".

#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace game {

template <class TKey, class TValue>
class ReadOnlyDictionary {
public:
    // The map must outlive this view, so it must not be built from a temporary.
    explicit ReadOnlyDictionary(const std::map<TKey, TValue>& dictionary) : _dictionary(dictionary) {}

    bool ContainsKey(const TKey& key) const { return _dictionary.count(key) > 0; }
    // On a miss, `value` is left as the caller set it.
    bool TryGetValue(const TKey& key, TValue& value) const {
        auto it = _dictionary.find(key);
        if (it == _dictionary.end()) return false;
        value = it->second;
        return true;
    }
    // A missing key throws std::out_of_range; unlike the map's own operator[], this never inserts
    // an entry.
    const TValue& operator[](const TKey& key) const { return _dictionary.at(key); }
    std::vector<TKey> Keys() const {
        std::vector<TKey> keys;
        for (const auto& [k, v] : _dictionary) keys.push_back(k);
        return keys;
    }
    // Copies in key order, so the entry at a given index here belongs to the key at the same index
    // in Keys().
    std::vector<TValue> Values() const {
        std::vector<TValue> values;
        for (const auto& [k, v] : _dictionary) values.push_back(v);
        return values;
    }
    int Count() const { return static_cast<int>(_dictionary.size()); }
    bool Contains(const std::pair<const TKey, TValue>& item) const {
        auto it = _dictionary.find(item.first);
        // Key and value must both match, so TValue needs operator== once this method is used.
        return it != _dictionary.end() && it->second == item.second;
    }
    void CopyTo(std::vector<std::pair<TKey, TValue>>& array, int index) const {
        for (const auto& item : _dictionary) {
            // The array grows as needed instead of failing. Copying two entries to index 2 of a
            // one-element array resizes it to 3 and then 4, leaving element 1 default-made. The
            // index must not be negative.
            if (index >= static_cast<int>(array.size())) array.resize(static_cast<std::size_t>(index) + 1);
            array[static_cast<std::size_t>(index++)] = item;
        }
    }
    auto begin() const { return _dictionary.begin(); }
    auto end() const { return _dictionary.end(); }
    bool IsReadOnly() const { return true; }

    [[noreturn]] void Add(const TKey&, const TValue&) { Refuse(); }
    [[noreturn]] void Add(const std::pair<const TKey, TValue>&) { Refuse(); }
    [[noreturn]] bool Remove(const TKey&) { Refuse(); }
    [[noreturn]] bool Remove(const std::pair<const TKey, TValue>&) { Refuse(); }
    [[noreturn]] void Set(const TKey&, const TValue&) { Refuse(); }
    [[noreturn]] void Clear() { Refuse(); }

private:
    [[noreturn]] static void Refuse() { throw std::logic_error("This dictionary is read-only"); }
    const std::map<TKey, TValue>& _dictionary;
};

}  // namespace game
