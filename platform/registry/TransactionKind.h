#pragma once

// Reads take a snapshot; writes take the store's write lock at once, so that a read never has
// to be upgraded (which could fail with SQLITE_BUSY instead of waiting).
enum class TransactionKind { Read, Write };
