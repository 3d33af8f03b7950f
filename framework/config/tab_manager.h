#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "framework/config/record_fields.h"
#include "framework/core/singleton.h"

namespace Vela {

/// Marker of a table record.
class ITabItem {
public:
    virtual ~ITabItem() = default;
};

template <class TKey1>
class ITabItemWith1Key : public ITabItem {
public:
    virtual TKey1 GetKey1() const = 0;
};

template <class TKey1, class TKey2>
class ITabItemWith2Key : public ITabItemWith1Key<TKey1> {
public:
    virtual TKey2 GetKey2() const = 0;
};

/// A table that loads itself from one JSON text.
class IConfigManager {
public:
    virtual ~IConfigManager() = default;
    /// Loads the table from `text` (none when the asset is missing); false, with a
    /// log line beginning "[ERROR] Failed to init TabManager:", when it cannot.
    virtual bool Init(std::optional<std::string_view> text) = 0;
};

namespace detail {
/// The readable name of a manager class, for log lines.
std::string TabManagerName(const std::type_info& type);
/// Logs "[ERROR] Failed to init TabManager:<manager>, <what>".
void LogTabError(const std::string& manager, const std::string& what);
/// Logs the reader's failure, naming the record's position when it has one.
void LogTabReadError(const std::string& manager, const VLReadError& error);

template <class K>
std::string KeyText(const K& key) {
    if constexpr (std::is_convertible_v<const K&, std::string_view>) {
        return std::string(std::string_view(key));
    } else {
        return std::to_string(key);
    }
}

/// Common part of the four templates: the text checks and the JSON read.
/// Records of a table are shared and never changed; clone to change one.
template <class TManager, class TItem>
class TabBase : public VLSingleton<TManager>, public IConfigManager {
public:
    using ItemPtr = std::shared_ptr<const TItem>;

protected:
    /// Steps 1-3 of every Init: none, already loaded, then the records in file order.
    bool ReadRecords(std::optional<std::string_view> text, bool alreadyLoaded,
                     std::vector<TItem>& records) const {
        if (!text) {
            LogTabError(Name(), "text is null");
            return false;
        }
        if (alreadyLoaded) {
            LogTabError(Name(), "already inited");
            return false;
        }
        VLReadError error;
        if (!VLJsonReadList(*text, records, error)) {
            LogTabReadError(Name(), error);
            return false;
        }
        return true;
    }
    std::string Name() const { return TabManagerName(typeid(TManager)); }
    static ItemPtr Share(TItem&& item) { return std::make_shared<const TItem>(std::move(item)); }
};

}  // namespace detail

/// One record per key; a repeated key keeps the first record and logs the others.
template <class TManager, class TKey, class TItem>
class CCfg1KeyMgrTemplate : public detail::TabBase<TManager, TItem> {
public:
    using ItemPtr = std::shared_ptr<const TItem>;
    using Table = std::map<TKey, ItemPtr>;

    const Table& ItemTable() const { return m_ItemTable; }

    bool Init(std::optional<std::string_view> text) override {
        std::vector<TItem> records;
        if (!this->ReadRecords(text, !m_ItemTable.empty(), records))
            return false;
        m_ItemTable.clear();
        for (std::size_t i = 0; i < records.size(); ++i) {
            TKey key = records[i].GetKey1();
            if (m_ItemTable.count(key) != 0) {
                detail::LogTabError(this->Name(), "multi key:" + detail::KeyText(key) +
                                                      ", line:" + std::to_string(i));
                continue;
            }
            m_ItemTable.emplace(std::move(key), this->Share(std::move(records[i])));
        }
        return true;
    }

    /// The record, or nullptr.
    virtual ItemPtr GetConfig(const TKey& key) const {
        auto it = m_ItemTable.find(key);
        return it == m_ItemTable.end() ? nullptr : it->second;
    }
    virtual bool Has(const TKey& key) const { return m_ItemTable.count(key) != 0; }
    ItemPtr operator[](const TKey& key) const { return GetConfig(key); }
    /// Every record, by ascending key.
    std::vector<ItemPtr> ItemsInKeyOrder() const {
        std::vector<ItemPtr> items;
        items.reserve(m_ItemTable.size());
        for (const auto& [key, item] : m_ItemTable)
            items.push_back(item);
        return items;
    }

protected:
    CCfg1KeyMgrTemplate() = default;
    Table m_ItemTable;
};

/// A list of records per key, in file order within the group.
template <class TManager, class TKey1, class TItem>
class CCfg1GroupMgrTemplate : public detail::TabBase<TManager, TItem> {
public:
    using ItemPtr = std::shared_ptr<const TItem>;
    using Group = std::vector<ItemPtr>;
    using Table = std::map<TKey1, Group>;

    const Table& ItemTable() const { return m_ItemTable; }

    bool Init(std::optional<std::string_view> text) override {
        std::vector<TItem> records;
        if (!this->ReadRecords(text, !m_ItemTable.empty(), records))
            return false;
        m_ItemTable.clear();
        for (TItem& record : records) {
            TKey1 key = record.GetKey1();
            m_ItemTable[std::move(key)].push_back(this->Share(std::move(record)));
        }
        return true;
    }

    /// The group of `key1`, or nullptr.
    virtual const Group* GetGroup(const TKey1& key1) const {
        auto it = m_ItemTable.find(key1);
        return it == m_ItemTable.end() ? nullptr : &it->second;
    }
    const Group* operator[](const TKey1& key1) const { return GetGroup(key1); }

protected:
    CCfg1GroupMgrTemplate() = default;
    Table m_ItemTable;
};

/// One record per (key1, key2), grouped by key1. A repeated pair ends Init with
/// false; the records indexed before it stay.
template <class TManager, class TKey1, class TKey2, class TItem>
class CCfg2KeyMgrTemplate : public detail::TabBase<TManager, TItem> {
public:
    using ItemPtr = std::shared_ptr<const TItem>;
    using Group = std::map<TKey2, ItemPtr>;
    using Table = std::map<TKey1, Group>;

    const Table& ItemTable() const { return m_ItemTable; }

    bool Init(std::optional<std::string_view> text) override {
        std::vector<TItem> records;
        if (!this->ReadRecords(text, !m_ItemTable.empty(), records))
            return false;
        m_ItemTable.clear();
        for (std::size_t i = 0; i < records.size(); ++i) {
            TKey1 key1 = records[i].GetKey1();
            TKey2 key2 = records[i].GetKey2();
            Group& group = m_ItemTable[key1];
            if (group.count(key2) != 0) {
                detail::LogTabError(this->Name(), "multi key:" + detail::KeyText(key1) + "," +
                                                      detail::KeyText(key2) +
                                                      ", line:" + std::to_string(i));
                return false;
            }
            group.emplace(std::move(key2), this->Share(std::move(records[i])));
        }
        return true;
    }

    /// The record, or nullptr when either key is absent.
    virtual ItemPtr GetConfig(const TKey1& key1, const TKey2& key2) const {
        const Group* group = GetGroup(key1);
        if (group == nullptr)
            return nullptr;
        auto it = group->find(key2);
        return it == group->end() ? nullptr : it->second;
    }
    /// The records of `key1` by key2, or nullptr.
    virtual const Group* GetGroup(const TKey1& key1) const {
        auto it = m_ItemTable.find(key1);
        return it == m_ItemTable.end() ? nullptr : &it->second;
    }
    virtual bool Has(const TKey1& key1, const TKey2& key2) const {
        return GetConfig(key1, key2) != nullptr;
    }
    const Group* operator[](const TKey1& key1) const { return GetGroup(key1); }
    /// The two-key indexer (C++20 has no two-argument operator[]).
    ItemPtr operator()(const TKey1& key1, const TKey2& key2) const { return GetConfig(key1, key2); }

protected:
    CCfg2KeyMgrTemplate() = default;
    Table m_ItemTable;
};

/// All records in file order.
template <class TManager, class TItem>
class CCfgListMgrTemplate : public detail::TabBase<TManager, TItem> {
public:
    using ItemPtr = std::shared_ptr<const TItem>;
    using Table = std::vector<ItemPtr>;

    const Table& ItemTable() const { return m_ItemTable; }

    bool Init(std::optional<std::string_view> text) override {
        std::vector<TItem> records;
        if (!this->ReadRecords(text, !m_ItemTable.empty(), records))
            return false;
        m_ItemTable.clear();
        m_ItemTable.reserve(records.size());
        for (TItem& record : records)
            m_ItemTable.push_back(this->Share(std::move(record)));
        return true;
    }

    /// The record at `index`; nullptr for a position outside the table.
    ItemPtr operator[](std::size_t index) const {
        return index < m_ItemTable.size() ? m_ItemTable[index] : nullptr;
    }

protected:
    CCfgListMgrTemplate() = default;
    Table m_ItemTable;
};

}  // namespace Vela
