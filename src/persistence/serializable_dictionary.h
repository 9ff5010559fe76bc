// SerializableDictionary: the keyed collection every saved table uses (inventory counts, equipped
// items, quest tables). A hash map for the program that enumerates in insertion order, so a saved
// file keeps the order in which its entries were made.
// Two stored forms besides the live map:
//   - JSON (save files): one object, "$type" first, then one member per entry named by its key
//     (an integer key as its decimal text); reading sets each entry into the existing map;
//   - two parallel arrays m_Keys and m_Values for serializers of editor-set data, filled by
//     OnBeforeSerialize() and turned back into the map by OnAfterDeserialize().
// SerializableDictionary<K, V> stores values as they are; SerializableDictionary<K, V, S> wraps each
// value in a storage object S (a DictionaryStorage<V>) for values a serializer cannot hold directly.
// Does not: remember freed places after Remove (later entries simply move up), lock, or save itself.
// Depends on persistence/dictionary.h, persistence/json_archive.h.
#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "persistence/dictionary.h"
#include "persistence/json_archive.h"

namespace palvex {

template <typename... Args>
class SerializableDictionaryBase;

// The family's non-generic root, so that tooling can recognise any of its dictionaries.
template <>
class SerializableDictionaryBase<> {
 public:
  // Root of the storage objects that wrap values (see DictionaryStorage).
  class Storage {};
  virtual ~SerializableDictionaryBase() = default;
};

// Wraps one value for serializers that cannot hold TValue directly.
template <typename TValue>
struct DictionaryStorage : SerializableDictionaryBase<>::Storage {
  TValue data{};
};

template <typename TKey, typename TValue, typename TValueStorage>
class SerializableDictionaryBase<TKey, TValue, TValueStorage> : public SerializableDictionaryBase<> {
 public:
  using Map = Dictionary<TKey, TValue>;
  using KeyType = TKey;
  using ValueType = TValue;
  using StorageType = TValueStorage;
  static constexpr bool IsReadOnly = false;
  static constexpr bool IsFixedSize = false;

  SerializableDictionaryBase() = default;
  explicit SerializableDictionaryBase(const Map& dictionary) : m_Dictionary(dictionary) {}

  // The value under `key`; throws std::out_of_range when there is none.
  const TValue& operator[](const TKey& key) const {
    const TValue* found = m_Dictionary.Find(key);
    if (!found) throw std::out_of_range("SerializableDictionary::operator[](): the key is not present");
    return *found;
  }
  // Adds or replaces the entry.
  void Set(const TKey& key, TValue value) { m_Dictionary.Set(key, std::move(value)); }
  // Adds the entry; throws std::invalid_argument when the key is already present.
  void Add(const TKey& key, TValue value) {
    if (ContainsKey(key)) throw std::invalid_argument("SerializableDictionary::Add(): the key is already present");
    m_Dictionary.Set(key, std::move(value));
  }
  bool ContainsKey(const TKey& key) const { return m_Dictionary.Find(key) != nullptr; }
  bool Contains(const std::pair<TKey, TValue>& entry) const {
    const TValue* found = m_Dictionary.Find(entry.first);
    return found && *found == entry.second;
  }
  bool Remove(const TKey& key) { return m_Dictionary.Remove(key); }
  bool TryGetValue(const TKey& key, TValue& value) const {
    const TValue* found = m_Dictionary.Find(key);
    if (found) value = *found;
    return found != nullptr;
  }
  // The stored value for changes in place, or nullptr.
  TValue* Find(const TKey& key) { return m_Dictionary.Find(key); }
  const TValue* Find(const TKey& key) const { return m_Dictionary.Find(key); }
  void Clear() { m_Dictionary.Clear(); }
  int Count() const { return int(m_Dictionary.size()); }
  std::vector<TKey> Keys() const {
    std::vector<TKey> keys;
    for (const auto& entry : m_Dictionary) keys.push_back(entry.first);
    return keys;
  }
  std::vector<TValue> Values() const {
    std::vector<TValue> values;
    for (const auto& entry : m_Dictionary) values.push_back(entry.second);
    return values;
  }
  // Copies the entries into `array` from `index` on; throws std::out_of_range when they do not fit.
  void CopyTo(std::vector<std::pair<TKey, TValue>>& array, std::size_t index) const {
    if (index > array.size() || array.size() - index < m_Dictionary.size()) {
      throw std::out_of_range("SerializableDictionary::CopyTo(): the array is too small");
    }
    for (const auto& entry : m_Dictionary) array[index++] = entry;
  }
  // Clears the map, then sets every entry of `dictionary` into it.
  template <typename Other>
  void CopyFrom(const Other& dictionary) {
    if (static_cast<const void*>(&dictionary) == static_cast<const void*>(this)) return;
    m_Dictionary.Clear();
    for (const auto& [key, value] : dictionary) m_Dictionary.Set(key, value);
  }
  auto begin() const { return m_Dictionary.begin(); }
  auto end() const { return m_Dictionary.end(); }

  // Fills m_Keys and m_Values with the entries in enumeration order.
  void OnBeforeSerialize() {
    m_Keys.emplace();
    m_Values.emplace(m_Dictionary.size());
    std::size_t i = 0;
    for (const auto& [key, value] : m_Dictionary) {
      m_Keys->push_back(key);
      SetValue(*m_Values, i++, value);
    }
  }
  // Rebuilds the map from m_Keys and m_Values (a repeated key keeps its last value) and drops
  // both; when either is missing or their lengths differ, changes nothing.
  void OnAfterDeserialize() {
    if (!m_Keys || !m_Values || m_Keys->size() != m_Values->size()) return;
    m_Dictionary.Clear();
    for (std::size_t i = 0; i < m_Keys->size(); ++i) m_Dictionary.Set((*m_Keys)[i], GetValue(*m_Values, i));
    m_Keys.reset();
    m_Values.reset();
  }

  // The arrays of the second stored form; empty (absent) between uses.
  std::optional<std::vector<TKey>> m_Keys;
  std::optional<std::vector<TValueStorage>> m_Values;

 protected:
  virtual void SetValue(std::vector<TValueStorage>& storage, std::size_t index, const TValue& value) = 0;
  virtual TValue GetValue(const std::vector<TValueStorage>& storage, std::size_t index) const = 0;

  Map m_Dictionary;
};

// SerializableDictionary<K, V> keeps values as they are; SerializableDictionary<K, V, S> wraps each
// in S, whose `data` holds it.
template <typename TKey, typename TValue, typename TValueStorage = TValue>
class SerializableDictionary final : public SerializableDictionaryBase<TKey, TValue, TValueStorage> {
  static_assert(std::is_same_v<TValueStorage, TValue> ||
                    std::is_base_of_v<SerializableDictionaryBase<>::Storage, TValueStorage>,
                "the storage type is the value itself or a DictionaryStorage of it");

 public:
  using SerializableDictionaryBase<TKey, TValue, TValueStorage>::SerializableDictionaryBase;

 protected:
  void SetValue(std::vector<TValueStorage>& storage, std::size_t index, const TValue& value) override {
    if constexpr (std::is_same_v<TValueStorage, TValue>) {
      storage[index] = value;
    } else {
      TValueStorage wrapped;
      wrapped.data = value;
      storage[index] = std::move(wrapped);
    }
  }
  TValue GetValue(const std::vector<TValueStorage>& storage, std::size_t index) const override {
    if constexpr (std::is_same_v<TValueStorage, TValue>) {
      return storage[index];
    } else {
      return storage[index].data;
    }
  }
};

// Dictionary keys in JSON: strings as they are, integers as decimal text.
template <typename TKey>
struct JsonKey;

template <>
struct JsonKey<std::string> {
  static std::string TypeName() { return "string"; }
  static std::string Write(const std::string& key) { return key; }
  static bool Read(const std::string& text, std::string& key) {
    key = text;
    return true;
  }
};

template <std::integral TKey>
struct JsonKey<TKey> {
  static std::string TypeName() { return JsonValue<TKey>::TypeName(); }
  static std::string Write(TKey key) { return std::to_string(key); }
  static bool Read(const std::string& text, TKey& key) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), key);
    return error == std::errc() && end == text.data() + text.size();
  }
};

template <typename T>
concept SerializableDictionaryType = std::derived_from<T, SerializableDictionaryBase<>> && requires {
  typename T::KeyType;
  typename T::ValueType;
};

template <SerializableDictionaryType T>
struct JsonValue<T> {
  using Key = typename T::KeyType;
  using Value = typename T::ValueType;

  // For example "palvex::SerializableDictionary<string,double>".
  static std::string TypeName() {
    return "palvex::SerializableDictionary<" + JsonKey<Key>::TypeName() + "," + JsonValue<Value>::TypeName() + ">";
  }
  static Json Write(const T& dictionary) {
    Json json = Json::object();
    json.emplace(std::string(kTypeMember), TypeName());
    for (const auto& [key, value] : dictionary) AppendMember(json, JsonKey<Key>::Write(key), JsonValue<Value>::Write(value));
    return json;
  }
  // Sets each entry of the JSON into the existing dictionary; entries whose key or value cannot
  // be read are left out. The JSON must name this dictionary class.
  static bool Read(const Json& json, T& dictionary, ReadProblems& problems, const std::string& path) {
    if (!detail::HasType(json, TypeName())) return detail::Reject(problems, path, "an object of type " + TypeName());
    for (const auto& [name, item] : json.items()) {
      if (name == kTypeMember) continue;
      std::string itemPath = path + "." + name;
      Key key;
      if (!JsonKey<Key>::Read(name, key)) {
        detail::Reject(problems, itemPath, "a key of type " + JsonKey<Key>::TypeName());
        continue;
      }
      // An object value is populated in place, so it starts from the entry already present.
      Value value = dictionary.ContainsKey(key) ? dictionary[key] : Value{};
      if (JsonValue<Value>::Read(item, value, problems, itemPath)) dictionary.Set(key, std::move(value));
    }
    return true;
  }
};

}  // namespace palvex
