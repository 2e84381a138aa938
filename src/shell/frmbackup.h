#pragma once

#include "platform/forms/form.h"
#include "shell/reglas/respaldo.h"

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
