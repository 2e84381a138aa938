#pragma once

#include "platform/forms/form.h"

#include <QFutureWatcher>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;

/// The backup window "Backup Database": copies the open database into a file the user names, on a
/// second connection in a worker thread so that the window keeps answering, then runs the progress
/// bar, logs the backup in `respaldos` and closes.
class frmBackup : public tav::forms::Form {
    Q_OBJECT
public:
    frmBackup();

    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Command1_Click();
    void Timer1_Timer();

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QPushButton* Command1;
    QProgressBar* ProgressBar1;
    tav::forms::Timer* Timer1;

    /// True while a copy runs in the worker thread.
    bool copiando() const { return copia_.isRunning(); }

signals:
    /// The copy of the last press ended: `error` is empty when it succeeded.
    void copiaTerminada(const QString& error);

private:
    void Copia_Terminada();

    // 1 once a copy succeeded: the progress run goes on until it ends.
    int bandera_ = 0;
    QFutureWatcher<QString> copia_;
};

namespace respaldo {

/// The file a backup writes for the name the user chose: that name with ".db" appended unless it
/// ends in ".db" already (any letter case).
QString nombredestino(const QString& elegido);

/// False when `destino` is the database at `origen` itself (the same file under any name) or a file
/// with `-wal` or `-shm` files beside it (a database in use): a copy must never replace either.
bool destinoajeno(const QString& origen, const QString& destino);

/// Copies the database at `origen` into `destino` with `VACUUM INTO` on a connection of its own
/// (a consistent copy while other connections write), into a fresh temporary file in the
/// destination's folder that then replaces `destino` whole (a temporary copy of a process that dies
/// midway is removed at the next start). Runs in any thread. Returns an empty text on success, else
/// the failure's description; a refused destination (destinoajeno()) or a failed copy leaves nothing
/// behind and an existing `destino` untouched.
QString copiar(const QString& origen, const QString& destino);

} // namespace respaldo
