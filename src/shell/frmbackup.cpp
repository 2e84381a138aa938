#include "shell/frmbackup.h"

#include "platform/data/db.h"
#include "platform/data/tempcopies.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/clock.h"
#include "platform/text/dates.h"
#include "shared/sesion.h"
#include "shared/titulo.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <filesystem>
#include <system_error>

namespace respaldo {

QString nombredestino(const QString& elegido) {
    if (elegido.endsWith(QStringLiteral(".db"), Qt::CaseInsensitive))
        return elegido;
    return elegido + QStringLiteral(".db");
}

bool destinoajeno(const QString& origen, const QString& destino) {
    namespace fs = std::filesystem;
    const fs::path a(QFile::encodeName(origen).toStdString());
    const fs::path b(QFile::encodeName(destino).toStdString());
    std::error_code ec;
    // The same file under another name (a link, another spelling of the path) counts as the database.
    if (fs::equivalent(a, b, ec) ||
        QFileInfo(destino).absoluteFilePath() == QFileInfo(origen).absoluteFilePath())
        return false;
    // A file with WAL files beside it is a database in use: a copy renamed over it would corrupt it.
    for (const char* sufijo : {"-wal", "-shm"})
        if (QFileInfo::exists(destino + QString::fromLatin1(sufijo)))
            return false;
    return true;
}

QString copiar(const QString& origen, const QString& destino) {
    if (!destinoajeno(origen, destino))
        return QStringLiteral("the destination is a database in use: ") + destino;
    QString error;
    const QString parcial =
        tav::data::reserveTemporaryCopy(destino, QCoreApplication::applicationPid(), error);
    if (parcial.isEmpty())
        return error;

    static QAtomicInteger<int> serie;
    const QString conexion = QStringLiteral("respaldo-%1").arg(serie.fetchAndAddRelaxed(1));
    try {
        QSqlDatabase db = tav::data::openExtraConnection(origen, conexion);
        {
            QSqlQuery q(db);
            // VACUUM INTO writes only into a missing or empty file: the slot is empty.
            if (!q.prepare(QStringLiteral("VACUUM INTO ?")))
                error = q.lastError().text();
            else {
                q.addBindValue(parcial);
                if (!q.exec())
                    error = q.lastError().text();
            }
        }
        db.close();
    } catch (const tav::data::DbError& e) {
        error = e.text();
    }
    QSqlDatabase::removeDatabase(conexion);

    if (error.isEmpty()) {
        std::error_code ec;
        std::filesystem::rename(std::filesystem::path(QFile::encodeName(parcial).toStdString()),
                                std::filesystem::path(QFile::encodeName(destino).toStdString()), ec);
        if (ec)
            error = QString::fromStdString(ec.message());
    }
    if (!error.isEmpty())
        QFile::remove(parcial);
    tav::data::forgetTemporaryCopy(parcial);
    return error;
}

} // namespace respaldo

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
    bandera_ = 0;
    const QVariant ultimo =
        tav::data::scalar(QStringLiteral("SELECT fecha_res FROM respaldos ORDER BY id DESC LIMIT 1"));
    if (!ultimo.isValid())
        Label4->setText(QStringLiteral("Cero(0)Respaldos realizados"));
    else
        Label4->setText(tav::text::dateText(tav::text::dateFromIso(ultimo.toString())));
}

void frmBackup::Form_Unload(int& cancel) {
    // The copy finishes first, so that it is either complete and logged or not there at all.
    if (copiando())
        cancel = 1;
}

void frmBackup::Command1_Click() {
    if (copiando() || bandera_ == 1)
        return;
    const QDate hoy = tav::text::today();
    tav::dialogs::FileRequest pedido;
    pedido.proposedName = QStringLiteral("Backup_%1_%2_%3")
                              .arg(hoy.day(), 2, 10, QLatin1Char('0'))
                              .arg(hoy.month(), 2, 10, QLatin1Char('0'))
                              .arg(hoy.year(), 4, 10, QLatin1Char('0'));
    const QString elegido = tav::dialogs::provider().saveFile(pedido);
    if (elegido.isEmpty()) {
        unload();
        return;
    }
    const QString origen = tav::data::connectedPath();
    const QString destino = respaldo::nombredestino(elegido);
    Command1->setEnabled(false);
    copia_.setFuture(QtConcurrent::run([origen, destino] { return respaldo::copiar(origen, destino); }));
}

void frmBackup::Copia_Terminada() {
    const QString error = copia_.result();
    if (error.isEmpty()) {
        bandera_ = 1;
    } else {
        Command1->setEnabled(true);
        tav::dialogs::msgbox(QStringLiteral("No se pudo realizar el respaldo de la base de datos."),
                             tav::dialogs::Buttons::Ok, tav::dialogs::Icon::Critical);
    }
    emit copiaTerminada(error);
}

void frmBackup::Timer1_Timer() {
    if (bandera_ != 1)
        return;
    if (ProgressBar1->value() < 10)
        ProgressBar1->setValue(ProgressBar1->value() + 1);
    if (ProgressBar1->value() < 10)
        return;
    // The run ends once, even when the log row cannot be written.
    bandera_ = 0;
    const QDate hoy = tav::text::today();
    tav::data::exec(QStringLiteral("INSERT INTO respaldos (fecha_res, usuario) VALUES (?, ?)"),
                    {tav::text::isoDate(hoy), sesion::usuario()});
    Label4->setText(tav::text::dateText(hoy));
    tav::dialogs::msgbox(QStringLiteral("Su base de Datos se respaldo exitosamente"));
    unload();
}
