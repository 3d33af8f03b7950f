#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/core/delegate.h"
#include "framework/core/event_args.h"
#include "framework/core/object_ref.h"

namespace Vela {

/// Handler of an event tag: (tag, args).
using VLEventHandler = VLDelegate<void(const std::string& tag, const VLEventArgs& args)>;

/// One registration: a handler for a tag on behalf of a target.
class VLEventEntry {
public:
    std::string tag;
    VLObjectRef target;
    VLEventHandler func;   ///< emptied when the entry is removed
    bool isDirty = false;  ///< removal pending

    void Init(std::string Tag, VLObjectRef Target, VLEventHandler Handler);
    void Destory();
    void Execute(const VLEventArgs& args) const;
};

/// The program's event bus: handlers register for a text tag on behalf of a
/// target; executing a tag calls its live handlers at once, newest first.
///
/// Removal is deferred: a removed entry is skipped from then on and leaves the
/// lists in Update(), the only place the lists shrink. Handlers may therefore add,
/// remove and execute during a dispatch. A handler whose target or handler object
/// has been destroyed is skipped and dropped as if it had been removed.
/// Main thread only. Handlers must not call Update().
class VLEventManager {
public:
    using EntryPtr = std::shared_ptr<VLEventEntry>;
    using EntryList = std::vector<EntryPtr>;

    VLEventManager() = default;
    VLEventManager(const VLEventManager&) = delete;
    VLEventManager& operator=(const VLEventManager&) = delete;

    /// The shared instance, or nullptr before the director made it.
    static VLEventManager* SP() { return s_instance; }
    /// Set by the director (and by tests); the caller keeps the instance alive.
    static void SP(VLEventManager* instance) { s_instance = instance; }

    void AddEvent(const std::string& tag, VLEventHandler handler, const VLObjectRef& target);
    void RemoveEvent(const std::string& tag, const VLObjectRef& target);
    void RemoveAllEvent(const VLObjectRef& target);
    void ExecuteEvent(const std::string& tag, const VLEventArgs& args = {});
    /// Carries out pending removals; the director calls it once per frame.
    void Update();

    /// Per target, its entries.
    const std::unordered_map<VLObjectRef, EntryList, VLObjectRefHash>& TargetMaps() const {
        return m_targetMaps;
    }
    /// Per tag, its entries in dispatch order reversed (the last runs first).
    const std::unordered_map<std::string, EntryList>& TagMaps() const { return m_tagMaps; }
    const EntryList& RemoveList() const { return m_removeList; }

private:
    static inline VLEventManager* s_instance = nullptr;

    void MarkRemoved(const EntryPtr& entry);
    static void RemoveFromList(EntryList& list, const EntryPtr& entry, std::size_t len);

    std::unordered_map<VLObjectRef, EntryList, VLObjectRefHash> m_targetMaps;
    std::unordered_map<std::string, EntryList> m_tagMaps;
    EntryList m_removeList;
    bool m_isRemoveDirty = false;
    EntryList* _runTagList = nullptr;
    EntryList* _runTargetList = nullptr;
    EntryPtr _runEntry;
};

}  // namespace Vela
