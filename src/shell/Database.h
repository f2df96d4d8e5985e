#pragma once

#include "data/Connection.h"
#include "data/DatabaseFiles.h"
#include "data/TableLoader.h"

#include <QString>

#include <future>
#include <memory>
#include <vector>

namespace Labrik {

enum class OpenDatabaseResult {
    Opened,        // DbConnection is open
    Declined,      // the open failed and the user chose not to reinstall
    Reinstalled,   // the open failed and the pristine copy now replaces the database
    ReinstallFailed, // the open failed and copying the pristine copy failed (reported)
    PasswordRefused  // neither the database nor its pristine copy opens with the settings' password (reported)
};

// Opens DbConnection on the database of the folder with the database password setting. When that
// fails, asks whether to reinstall the pristine copy and does so on Yes. Every result but Opened
// means the program must end; the caller ends it, so that nothing here leaves the process.
OpenDatabaseResult OpenDatabase(const QString &folder);

// The database open (the key derivation of the password) and the reading of the 35 start-up
// tables, on a worker thread from construction on, so that both run while the splash window
// waits. Nothing else touches the worker's connection until accept() has taken it over.
class DatabasePreload
{
public:
    DatabasePreload(const QString &folder, const QString &password);
    ~DatabasePreload(); // waits for the worker
    DatabasePreload(const DatabasePreload &) = delete;
    DatabasePreload &operator=(const DatabasePreload &) = delete;

    bool isFinished() const;
    // Waits for the worker; true when the database opened.
    bool opened();
    // Waits for the worker. Opened: its connection becomes DbConnection and its rows go to the
    // table loads. Otherwise the question and reinstall of OpenDatabase.
    OpenDatabaseResult accept();

    struct Work {
        std::unique_ptr<Connection> connection; // open, or nullptr
        std::vector<TableRows> tables;
    };

private:
    Work &result();

    QString m_folder;
    std::future<Work> m_work;
    Work m_result;
};

// Closes DbConnection and releases it.
void CloseDatabase();

// The reinstall the user asked for, wherever the database failed: closes DbConnection, replaces
// the database of the folder by its pristine copy and says how that went. True when it was replaced.
bool ReinstallOriginalDatabase(const QString &folder);

} // namespace Labrik
