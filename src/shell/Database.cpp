/*
 * Opens, closes and replaces the database behind the global DbConnection. OpenDatabase does the
 * open on the calling thread, while DatabasePreload does it on a worker together with reading the
 * tables and hands both over in accept(). Both ways end in acceptConnection, which either installs
 * the connection or settles with the user what happens next. CloseDatabase is the counterpart that
 * deletes the connection and drops preloaded rows.
 */
#include "shell/Database.h"

#include "data/Connection.h"
#include "data/TableLoader.h"
#include "widgets/Prompt.h"
#include "shell/Settings.h"
#include "shell/TableLoad.h"

#include <QDir>
#include <QFileInfo>

namespace Labrik {

// DbConnection is closed but not deleted, so afterwards it may still point to a closed connection
// until CloseDatabase runs. The user is told the outcome in both cases; callers need no message of
// their own.
bool ReinstallOriginalDatabase(const QString &folder)
{
    // The file is about to be replaced; whoever owns the connection releases it later.
    if (DbConnection)
        DbConnection->close();
    QString reason;
    if (!ReinstallPristineDatabase(pristineDatabasePath(folder), databaseFilePath(folder),
                                   programSettings().databasePassword, &reason)) {
        Prompt::show(QStringLiteral("The original database could not be reinstalled: %1. The database was left as it was.")
                         .arg(reason),
                     vbCritical);
        return false;
    }
    Prompt::show(QStringLiteral("The original database was successfully reinstalled! Changes will be effective after "
                                "restarting the program."),
                 vbInformation);
    return true;
}

namespace {

// Makes an open connection DbConnection; for none, asks whether to reinstall the pristine copy.
OpenDatabaseResult acceptConnection(std::unique_ptr<Connection> connection, const QString &folder)
{
    // Runs even when the new connection is missing, so a failed open leaves DbConnection null. It
    // also clears the preloaded rows, which is why accept() sets them afterwards.
    CloseDatabase();
    if (connection) {
        // Ownership passes to the raw global pointer; CloseDatabase deletes it.
        DbConnection = connection.release();
        return OpenDatabaseResult::Opened;
    }

    // Both files there and neither opening: the password of the settings is wrong, not the
    // database damaged, and a reinstall of the copy would fail the same way.
    const QString database = databaseFilePath(folder);
    const QString pristine = pristineDatabasePath(folder);
    // The copy is tried only when both files exist. If it opens, the password is right and the
    // database itself is at fault, so the reinstall question below makes sense.
    if (QFileInfo(database).isFile() && QFileInfo(pristine).isFile()
        && !Connection().open(pristine, programSettings().databasePassword)) {
        Prompt::show(QStringLiteral("Impossible to connect to the database: the database password in the program "
                                    "settings \"%1\" opens neither the database \"%2\" nor its original copy \"%3\". "
                                    "Correct the password in the settings file.")
                         .arg(QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("labrik.conf"))),
                              QDir::toNativeSeparators(database), QDir::toNativeSeparators(pristine)),
                     vbCritical);
        return OpenDatabaseResult::PasswordRefused;
    }

    const int answer = Prompt::show(
        QStringLiteral("Impossible to connect to the database! Do you want to reinstall the original database?"),
        vbCritical + vbYesNo);
    if (answer != vbYes)
        return OpenDatabaseResult::Declined;

    return ReinstallOriginalDatabase(folder) ? OpenDatabaseResult::Reinstalled : OpenDatabaseResult::ReinstallFailed;
}

// Leaves DbConnection alone and takes the password as an argument, so the worker thread can use it
// without reading the settings.
std::unique_ptr<Connection> openConnection(const QString &folder, const QString &password)
{
    auto connection = std::make_unique<Connection>();
    if (!connection->open(databaseFilePath(folder), password))
        return nullptr;
    return connection;
}

} // namespace

OpenDatabaseResult OpenDatabase(const QString &folder)
{
    return acceptConnection(openConnection(folder, programSettings().databasePassword), folder);
}

DatabasePreload::DatabasePreload(const QString &folder, const QString &password)
    : m_folder(folder)
{
    // The lambda captures copies and not this; its results reach the object through the future
    // alone. When the open fails, tables stays empty.
    m_work = std::async(std::launch::async, [folder, password] {
        Work work;
        work.connection = openConnection(folder, password);
        if (work.connection) {
            SelectTexts texts;
            texts.setAll();
            work.tables = readAllTables(work.connection.get(), texts);
        }
        return work;
    });
}

DatabasePreload::~DatabasePreload()
{
    if (m_work.valid())
        m_work.wait();
}

bool DatabasePreload::isFinished() const
{
    // A wait of zero seconds only polls. Once result() has fetched the work the future is no
    // longer valid, and that counts as finished.
    return !m_work.valid() || m_work.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

DatabasePreload::Work &DatabasePreload::result()
{
    // get() works once and leaves the future invalid, so the work is kept in m_result. This lets
    // opened() be followed by accept().
    if (m_work.valid())
        m_result = m_work.get();
    return m_result;
}

bool DatabasePreload::opened()
{
    return result().connection != nullptr;
}

OpenDatabaseResult DatabasePreload::accept()
{
    Work &work = result();
    // The connection is moved out, so accept() is for one call: afterwards opened() gives false.
    const OpenDatabaseResult outcome = acceptConnection(std::move(work.connection), m_folder);
    if (outcome == OpenDatabaseResult::Opened)
        setPreloadedTables(std::move(work.tables));
    return outcome;
}

void CloseDatabase()
{
    clearPreloadedTables();
    if (DbConnection) {
        DbConnection->close();
        delete DbConnection;
        DbConnection = nullptr;
    }
}

} // namespace Labrik
