#pragma once

#include <QByteArray>

#include <sqlite3.h>

namespace Labrik {

// Rounds of the key derivation the reference database is written and opened with. The password
// sits in plain text in labrik.conf beside the database, so the derivation cannot make it any
// harder to find; what it still does is tell a wrong password from the right one, which one round
// would do as well. The engine's default (64,000) cost 30-60 ms of a core at every start.
inline constexpr int DatabaseKdfIterations = 1000;

// Gives a freshly opened handle its key; every reader and writer of the database keys it here, so
// that they agree on the derivation.
inline bool keyDatabase(sqlite3 *db, const QByteArray &password)
{
    if (sqlite3_key(db, password.constData(), int(password.size())) != SQLITE_OK)
        return false;
    const QByteArray rounds = "PRAGMA kdf_iter = " + QByteArray::number(DatabaseKdfIterations);
    return sqlite3_exec(db, rounds.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace Labrik
