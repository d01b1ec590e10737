#pragma once
// One transaction on the store, rolled back unless finished with success.

#include "platform/registry/Store.h"

class CTransaction {
public:
    CTransaction(CStore& target, TransactionKind kind) : store(target), began(target.Begin(kind)) {}
    ~CTransaction() {
        if (began == ERROR_SUCCESS && !finished) {
            store.Rollback();
        }
    }
    CTransaction(const CTransaction&) = delete;
    CTransaction& operator=(const CTransaction&) = delete;

    // 0 when the transaction is open.
    LONG Began() const { return began; }

    // Commits when the outcome is 0, otherwise rolls back; returns the outcome, or the
    // commit's error.
    LONG Finish(LONG outcome) {
        if (began != ERROR_SUCCESS) {
            return began;
        }
        finished = true;
        if (outcome != ERROR_SUCCESS) {
            store.Rollback();
            return outcome;
        }
        return store.Commit();
    }

private:
    CStore& store;
    LONG began;
    bool finished = false;
};
