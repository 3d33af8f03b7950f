/*
 * Stores each registration in two lists, one by tag for dispatch and one by target for lookup and
 * removal, both sharing the same entry object. Removing only marks the entry and queues it; Update
 * later takes it out of both lists, so a running dispatch never sees them shrink. Adding the same
 * tag and target again before that revives the marked entry instead of creating a second one.
 */
#include "framework/event_manager.h"

#include <algorithm>

namespace Vela {

void VLEventEntry::Init(std::string Tag, VLObjectRef Target, VLEventHandler Handler) {
    tag = std::move(Tag);
    target = std::move(Target);
    func = std::move(Handler);
}

void VLEventEntry::Destory() {
    func.Reset();
    isDirty = false;
}

void VLEventEntry::Execute(const VLEventArgs& args) const {
    func(tag, args);
}

void VLEventManager::AddEvent(const std::string& tag, VLEventHandler handler,
                              const VLObjectRef& target) {
    // Creates an empty list for a new target. A target holds at most one entry per tag, so if a
    // live one exists the new handler is dropped and the old one stays.
    EntryList& targetList = m_targetMaps[target];
    for (std::size_t i = targetList.size(); i-- > 0;) {
        const EntryPtr& entry = targetList[i];
        if (entry->tag != tag)
            continue;
        if (entry->isDirty) {
            // Revival: the entry keeps its first handler and stays in the lists.
            entry->isDirty = false;
            // It must leave the queue as well, or the next Update would still take the revived
            // entry out.
            auto it = std::find(m_removeList.begin(), m_removeList.end(), entry);
            if (it != m_removeList.end())
                m_removeList.erase(it);
        }
        return;
    }
    auto entry = std::make_shared<VLEventEntry>();
    entry->Init(tag, target, std::move(handler));
    m_tagMaps[tag].push_back(entry);
    targetList.push_back(std::move(entry));
}

void VLEventManager::MarkRemoved(const EntryPtr& entry) {
    entry->isDirty = true;
    m_removeList.push_back(entry);
    m_isRemoveDirty = true;
}

void VLEventManager::RemoveEvent(const std::string& tag, const VLObjectRef& target) {
    auto found = m_targetMaps.find(target);
    if (found == m_targetMaps.end())
        return;
    const EntryList& list = found->second;
    for (std::size_t i = list.size(); i-- > 0;) {
        if (list[i]->tag != tag)
            continue;
        // An entry already marked is already queued; queuing it twice would make Update process it
        // twice.
        if (!list[i]->isDirty)
            MarkRemoved(list[i]);
        return;
    }
}

void VLEventManager::RemoveAllEvent(const VLObjectRef& target) {
    auto found = m_targetMaps.find(target);
    if (found == m_targetMaps.end() || found->second.empty())
        return;
    const EntryList& list = found->second;
    for (std::size_t i = list.size(); i-- > 0;) {
        if (!list[i]->isDirty) {
            list[i]->isDirty = true;
            m_removeList.push_back(list[i]);
        }
    }
    m_isRemoveDirty = true;
}

void VLEventManager::ExecuteEvent(const std::string& tag, const VLEventArgs& args) {
    auto found = m_tagMaps.find(tag);
    if (found == m_tagMaps.end())
        return;
    // Map nodes stay put when other tags are added, so the list reference holds;
    // its storage may move when a handler appends, so index it afresh each time.
    EntryList& list = found->second;
    // The start index is fixed before the first call, so handlers appended during this dispatch
    // wait for the next one.
    for (std::size_t i = list.size(); i-- > 0;) {
        if (i >= list.size())
            continue;  // only if a handler broke the rule and flushed
        // Holds its own reference, since the list's storage may move while the handler runs.
        EntryPtr entry = list[i];
        if (entry->isDirty)
            continue;
        if (!entry->func.Alive() || (!entry->target.Empty() && !entry->target.Alive())) {
            // Its object is gone: drop it like a removal, never call into it.
            MarkRemoved(entry);
            continue;
        }
        entry->Execute(args);
    }
}

// The last entry takes the freed place, which changes the order: removing B from [A, B, C, D]
// leaves [A, D, C], and dispatch, going backwards, then runs C, D, A. With len 1 the sole element
// is erased without comparison, so the caller must pass an entry that is in the list.
void VLEventManager::RemoveFromList(EntryList& list, const EntryPtr& entry, std::size_t len) {
    if (len == 1) {
        list.erase(list.begin());
        return;
    }
    auto it = std::find(list.begin(), list.end(), entry);
    if (it == list.end())
        return;
    // Copy the last entry into the freed place: nothing is shifted.
    if (it != list.end() - 1)
        *it = list.back();
    list.pop_back();
}

void VLEventManager::Update() {
    if (!m_isRemoveDirty)
        return;
    for (std::size_t i = m_removeList.size(); i-- > 0;) {
        _runEntry = m_removeList[i];
        auto tagIt = m_tagMaps.find(_runEntry->tag);
        if (tagIt == m_tagMaps.end())
            continue;
        _runTagList = &tagIt->second;
        auto targetIt = m_targetMaps.find(_runEntry->target);
        if (targetIt == m_targetMaps.end())
            continue;
        _runTargetList = &targetIt->second;

        // Taken before the removal: 1 means the target's list is about to become empty, so its map
        // node goes too, but only after the last use of the list inside it.
        const std::size_t len = _runTargetList->size();
        RemoveFromList(*_runTargetList, _runEntry, len);
        RemoveFromList(*_runTagList, _runEntry, _runTagList->size());
        if (len == 1)
            m_targetMaps.erase(targetIt);
        _runEntry->Destory();
    }
    m_removeList.clear();
    m_isRemoveDirty = false;
    _runTagList = nullptr;
    _runTargetList = nullptr;
    _runEntry.reset();
}

}  // namespace Vela
