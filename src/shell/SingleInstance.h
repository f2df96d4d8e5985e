#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace Labrik {

// One running instance per user: the first start listens on a local socket named after the
// application title and the user; a later start connects, asks it to show its main window and ends.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit SingleInstance(const QString &serverName, QObject *parent = nullptr);
    ~SingleInstance() override;

    // The socket for this application title and the current user, in the user's runtime folder
    // (only the user may create anything there); empty when there is no such folder, and then
    // start() runs without the guard. Either end of a connection trusts only the same user.
    static QString defaultServerName(const QString &title = QStringLiteral("Labrik"));

    // True when this is the only instance (it now listens); false when another instance runs,
    // which has then been asked to show itself.
    bool start();
    bool isPrimary() const;
    QString serverName() const;

Q_SIGNALS:
    // A later start asked this instance to restore and raise its main window.
    void activateRequested();

private:
    bool askRunningInstance();
    void acceptConnections();

    QString m_serverName;
    QLocalServer *m_server = nullptr;
};

} // namespace Labrik
