/*
 * Backs up the open database with a progress display. "Backup Database" asks for a target file and
 * copies the connected database there in a worker thread that `copia_` watches. On success
 * `Copia_Terminada` sets `bandera_` to 1. The timer then fills the bar in ten steps, logs the
 * backup with today's date and the session user, and unloads the form. Closing is refused while
 * the copy runs.
 */
#include "shell/frmbackup.h"

#include "platform/data/db.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/clock.h"
#include "platform/text/dates.h"
#include "shared/reglas/sesion.h"
#include "shared/titulo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

frmBackup::frmBackup() {
    setWindowTitle(QStringLiteral("Backup Database"));

    Label1 = make<QLabel>(QStringLiteral("Label1"));
    ponertitulo(Label1, QStringLiteral("Respaldo Base Datos"), 14);
    Label2 = make<QLabel>(QStringLiteral("Label2"));
    Label2->setText(QStringLiteral(
        "Presione el boton para salvar la base de datos en el directorio que usted seleccione."));
    Label2->setWordWrap(true);
    Command1 = make<QPushButton>(QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("Backup Database"));
    Command1->setAutoDefault(false);
    ProgressBar1 = make<QProgressBar>(QStringLiteral("ProgressBar1"));
    // Ten steps at one per timer tick, so the bar fills on the tenth tick after a successful copy.
    ProgressBar1->setRange(0, 10);
    ProgressBar1->setValue(0);
    Label3 = make<QLabel>(QStringLiteral("Label3"));
    Label3->setText(QStringLiteral("Ultimo Respaldo:"));
    Label4 = make<QLabel>(QStringLiteral("Label4"));

    auto* ultimo = new QHBoxLayout;
    ultimo->addWidget(Label3);
    ultimo->addWidget(Label4, 1);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Label1);
    todo->addWidget(Label2);
    todo->addWidget(Command1);
    todo->addWidget(ProgressBar1);
    todo->addLayout(ultimo);
    resizeTwips(6000, 3000);

    Timer1 = new tav::forms::Timer(this, QStringLiteral("Timer1"), 500);
    on(Timer1, &tav::forms::Timer::timeout, &frmBackup::Timer1_Timer);
    on(Command1, &QPushButton::clicked, &frmBackup::Command1_Click);
    on(&copia_, &QFutureWatcher<QString>::finished, &frmBackup::Copia_Terminada);
}

void frmBackup::Form_Load() {
    // Each load starts with no successful copy pending.
    bandera_ = 0;
    if (const std::optional<QDate> ultimo = respaldo::ultimafecha())
        Label4->setText(tav::text::dateText(*ultimo));
    else
        Label4->setText(QStringLiteral("Cero(0)Respaldos realizados"));
}

void frmBackup::Form_Unload(int& cancel) {
    // The copy finishes first, so that it is either complete and logged or not there at all.
    if (copiando())
        cancel = 1;
}

void frmBackup::Command1_Click() {
    // A press is ignored while a copy runs and while the bar of a finished copy is still
    // advancing.
    if (copiando() || bandera_ == 1)
        return;
    const QDate hoy = tav::text::today();
    tav::dialogs::FileRequest pedido;
    // Day and month are padded to two digits and the year to four, so day 5 of month 3 gives
    // "Backup_05_03_" followed by the year.
    pedido.proposedName = QStringLiteral("Backup_%1_%2_%3")
                              .arg(hoy.day(), 2, 10, QLatin1Char('0'))
                              .arg(hoy.month(), 2, 10, QLatin1Char('0'))
                              .arg(hoy.year(), 4, 10, QLatin1Char('0'));
    const QString elegido = tav::dialogs::provider().saveFile(pedido);
    // An empty name closes the form with nothing copied.
    if (elegido.isEmpty()) {
        unload();
        return;
    }
    // Both paths are read on this thread and captured by value, so the worker touches no widget or
    // member.
    const QString origen = tav::data::connectedPath();
    const QString destino = respaldo::nombredestino(elegido);
    // The button stays disabled until the copy ends, and only a failure enables it again.
    Command1->setEnabled(false);
    copia_.setFuture(QtConcurrent::run([origen, destino] { return respaldo::copiar(origen, destino); }));
}

void frmBackup::Copia_Terminada() {
    // Runs on this thread when the worker ends; an empty text means the copy succeeded.
    const QString error = copia_.result();
    if (error.isEmpty()) {
        bandera_ = 1;
    } else {
        // On failure nothing is logged and the button is enabled again for another try.
        Command1->setEnabled(true);
        tav::dialogs::avisar(QStringLiteral("No se pudo realizar el respaldo de la base de datos."),
                             tav::dialogs::Icon::Critical);
    }
    // Emitted on both outcomes with the same text.
    emit copiaTerminada(error);
}

void frmBackup::Timer1_Timer() {
    if (bandera_ != 1)
        return;
    // The bar stops at 10, and the test below ends the run on the tick that reaches it.
    if (ProgressBar1->value() < 10)
        ProgressBar1->setValue(ProgressBar1->value() + 1);
    if (ProgressBar1->value() < 10)
        return;
    // The run ends once, even when the log row cannot be written.
    bandera_ = 0;
    const QDate hoy = tav::text::today();
    // The backup is logged under the session user with today's date, which Label4 then shows.
    respaldo::registrar(hoy, sesion::usuario());
    Label4->setText(tav::text::dateText(hoy));
    // Shown by the timer while the clerk may be typing elsewhere: it leaves the keys where they are.
    tav::dialogs::avisar(QStringLiteral("Su base de Datos se respaldo exitosamente"));
    unload();
}
