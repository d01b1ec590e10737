/*
 * Walks chained message tables from the given class towards its bases to find handlers for window
 * messages, commands and notifications. FindMessageEntry only returns the entry, while the two
 * dispatch functions also run the handler. Each table must finish with an End entry, because the
 * scans have no other bound.
 */
#include "platform/ui/MessageMap.h"

namespace {
template <typename Match>
const MessageMapEntry* FindEntry(const MessageMap* map, Match match) {
    for (; map != nullptr; map = map->base != nullptr ? map->base() : nullptr) {
        for (const MessageMapEntry* entry = map->entries; entry->kind != MessageEntryKind::End;
             ++entry) {
            if (match(*entry)) {
                return entry;
            }
        }
    }
    return nullptr;
}
}  // namespace

const MessageMapEntry* FindMessageEntry(const MessageMap* map, UINT message) {
    return FindEntry(map, [message](const MessageMapEntry& entry) {
        if (entry.kind == MessageEntryKind::Message) {
            return entry.message == message;
        }
        // The variable is read at each lookup, so a number assigned after the table was built
        // still counts. While it is 0 the entry matches nothing.
        return entry.kind == MessageEntryKind::RegisteredMessage && *entry.messageVariable != 0 &&
               *entry.messageVariable == message;
    });
}

BOOL DispatchCommand(const MessageMap* map, CCmdTarget& target, UINT id, UINT code) {
    const MessageMapEntry* entry = FindEntry(map, [id, code](const MessageMapEntry& e) {
        return e.kind == MessageEntryKind::Command && e.code == code && id >= e.firstId &&
               id <= e.lastId;
    });
    if (entry == nullptr) {
        return FALSE;
    }
    LRESULT ignored = 0;
    // The id goes into the low word, where ON_CONTROL_RANGE handlers read it.
    return entry->handler(target, MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(code)), 0,
                          &ignored);
}

BOOL DispatchNotify(const MessageMap* map, CCmdTarget& target, UINT id, const NMHDR* header,
                    LRESULT* result) {
    for (; map != nullptr; map = map->base != nullptr ? map->base() : nullptr) {
        for (const MessageMapEntry* e = map->entries; e->kind != MessageEntryKind::End; ++e) {
            if (e->kind != MessageEntryKind::Notify || e->code != header->code || id < e->firstId ||
                id > e->lastId) {
                continue;
            }
            // A handler returning FALSE lets the search go on with later entries and then the base
            // tables.
            if (e->handler(target, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(header),
                           result)) {
                return TRUE;
            }
        }
    }
    return FALSE;
}
