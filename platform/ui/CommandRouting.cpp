/*
 * Searches a chain of message maps, from the given one down to its bases, for a command entry with
 * code 0 whose id range, both ends included, holds the id.
 */
#include "platform/ui/CommandRouting.h"

#include "platform/ui/MessageMap.h"

bool HasCommandEntry(const MessageMap* map, UINT id) {
    for (; map != nullptr; map = map->base != nullptr ? map->base() : nullptr) {
        for (const MessageMapEntry* entry = map->entries; entry->kind != MessageEntryKind::End;
             ++entry) {
            if (entry->kind == MessageEntryKind::Command && entry->code == 0 &&
                entry->firstId <= id && id <= entry->lastId) {
                return true;
            }
        }
    }
    return false;
}
