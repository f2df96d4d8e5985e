#pragma once

// The registration file as both libraries read and write it. It is read as a bounded regular file
// and written through the safe replacement: a pipe or a device named like it is refused instead
// of waited on, and a link in its place is replaced, never written through onto its target.

#include "QorCom.h"

#include "files/ReadFile.h"
#include "files/ReplaceFile.h"
#include "files/SettingsText.h"

#include <QFile>
#include <QLockFile>

#include <functional>

namespace QorXp {

// Far above the entries of every class of both libraries.
constexpr qint64 kMaxRegistrationBytes = 1 << 20;

// The registrations; false when the file is there but is no small regular file (nothing may then
// be written over it). A missing file holds none.
inline bool readRegistrations(Labrik::SettingsText *registrations)
{
    const QString file = registrationFilePath();
    QByteArray bytes;
    QString reason;
    const QFileInfo info(file);
    if (!info.exists() && !info.isSymLink()) {
        *registrations = {};
        return true;
    }
    if (!Labrik::readSmallFile(file, kMaxRegistrationBytes, &bytes, &reason))
        return false;
    *registrations = Labrik::SettingsText::fromText(bytes);
    return true;
}

// Held over a registration's read, change and write, so that programs registering at once never
// lose each other's entries. It is the lock QSettings takes for the same file.
class RegistrationLock
{
public:
    RegistrationLock()
        : m_lock(registrationFilePath() + QStringLiteral(".lock"))
    {
        QDir().mkpath(QFileInfo(registrationFilePath()).absolutePath());
        m_locked = m_lock.tryLock(kRegistrationLockWaitMs);
    }
    bool locked() const { return m_locked; }

private:
    static constexpr int kRegistrationLockWaitMs = 10000;
    QLockFile m_lock;
    bool m_locked = false;
};

// One registration or its undoing: under the file's lock the registrations are read, changed
// and written back; a file the change leaves with no entry goes. False when the lock cannot be
// had, the file cannot be read or the registrations cannot be written.
inline bool changeRegistrations(const std::function<void(Labrik::SettingsText &)> &change)
{
    const RegistrationLock lock;
    Labrik::SettingsText registrations;
    if (!lock.locked() || !readRegistrations(&registrations))
        return false;
    change(registrations);
    if (!registrations.isEmpty())
        return Labrik::replaceFileContents(registrationFilePath(), registrations.toText()).ok();
    QFile::remove(registrationFilePath());
    return true;
}

} // namespace QorXp
