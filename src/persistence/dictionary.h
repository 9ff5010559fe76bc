// Dictionary: a hash map that enumerates in insertion order, the live map inside every
// SerializableDictionary. Removing an entry keeps the others' order (later entries move up).
// Does not: offer iteration that changes keys, or lock.
// Depends on the standard library only.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace palvex {

template <typename TKey, typename TValue>
class Dictionary {
 public:
  using Entry = std::pair<TKey, TValue>;

  // The value under `key`, or nullptr.
  TValue* Find(const TKey& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  const TValue* Find(const TKey& key) const { return const_cast<Dictionary*>(this)->Find(key); }
  // Adds or replaces; returns the stored value.
  TValue& Set(const TKey& key, TValue value) {
    if (TValue* found = Find(key)) return *found = std::move(value);
    index_.emplace(key, entries_.size());
    return entries_.emplace_back(key, std::move(value)).second;
  }
  bool Remove(const TKey& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    std::size_t position = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + std::ptrdiff_t(position));
    for (std::size_t i = position; i < entries_.size(); ++i) index_[entries_[i].first] = i;
    return true;
  }
  void Clear() {
    entries_.clear();
    index_.clear();
  }
  std::size_t size() const { return entries_.size(); }
  auto begin() const { return entries_.cbegin(); }
  auto end() const { return entries_.cend(); }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<TKey, std::size_t> index_;
};

}  // namespace palvex
