#include "platform/data/datasource.h"
#include "platform/data/db.h"
#include "platform/dialogs/dialogs.h"
#include "shared/abrirbasedatos.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"
#include "support/testmain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace tav::data;
namespace dialogs = tav::dialogs;

namespace {

QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

} // namespace

class AbrirBaseDatosTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir root_;
    std::unique_ptr<tavtest::ScriptedDialogs> dialogs_;

    QString config() const { return root_.filePath(QStringLiteral("config")); }
    QString data() const { return root_.filePath(QStringLiteral("data")); }
    QString labDb() const { return QDir(data()).filePath(QStringLiteral("lab.db")); }

    // The run stops after exactly one critical message with `text` and the program's title.
    void expectRefusal(const QString& text) {
        dialogs_->expectMessage(text);
        QVERIFY(!abrirbasedatos());
        QCOMPARE(dialogs_->shown().size(), 1);
        QCOMPARE(dialogs_->last().icon, dialogs::Icon::Critical);
        QCOMPARE(dialogs_->last().buttons, dialogs::Buttons::Ok);
        QCOMPARE(dialogs_->last().title, dialogs::programTitle());
    }

private slots:
    void init() {
        QVERIFY(root_.isValid());
        QDir(config()).removeRecursively();
        QDir(data()).removeRecursively();
        setConfigFolder(config());
        setDefaultDataFolder(data());
        dialogs_ = std::make_unique<tavtest::ScriptedDialogs>();
    }
    void cleanup() {
        closeConnection();
        dialogs_.reset();
        setConfigFolder(QString());
        setDefaultDataFolder(QString());
    }

    void firstRunRegistersSilentlyAndCreatesTheDatabase() {
        QVERIFY(abrirbasedatos());
        QVERIFY(dialogs_->shown().isEmpty());
        const auto lab = findDataSource();
        QVERIFY(lab.has_value());
        QCOMPARE(lab->driver, QStringLiteral("QSQLITE"));
        QCOMPARE(lab->path, labDb());
        QVERIFY(lab->user.isEmpty());
        QVERIFY(lab->password.isEmpty());
        QCOMPARE(connectedPath(), labDb());
        QCOMPARE(carpetaprograma(), data());
        QVERIFY(!existeAdministrador());
    }

    void newDatabaseHoldsTheShippedRows_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no insurer") << "SELECT Empresa FROM seguros WHERE Cod_Seguro = 0"
                                    << "Sin Seguro";
        QTest::newRow("templates") << "SELECT group_concat(Cod_Plantilla || '=' || Plantilla, '|') FROM "
                                      "(SELECT * FROM Plantilla ORDER BY Cod_Plantilla)"
                                   << "1=Formato en Blanco|2=Hematologia|3=Uroanalisis|4=Quimica - Clinica|"
                                      "5=Parasitologia|6=Quimica Texto Libre";
        QTest::newRow("free-text areas")
            << "SELECT group_concat(codigo_formatoblanco || '=' || encabezado, '|') FROM "
               "(SELECT * FROM formatoblanco ORDER BY codigo_formatoblanco)"
            << "1=Parasitologia|2=Serologia|3=Quimicas|4=Inmunologia|5=Hematologia|6=Varios";
        QTest::newRow("card percentage")
            << "SELECT count(*) || ':' || count(CASE WHEN tarjeta = 0 THEN 1 END) FROM tarjeta"
            << "1:1";
        QTest::newRow("card rate") << "SELECT count(*) || ':' || count(CASE WHEN IST = 0 THEN 1 END) FROM IST"
                                   << "1:1";
        QTest::newRow("senior rate")
            << "SELECT count(*) || ':' || count(CASE WHEN DTE = 0 THEN 1 END) FROM DTE"
            << "1:1";
        QTest::newRow("blank sheet row") << "SELECT count(*) FROM Tempo"
                                         << "1";
        QTest::newRow("line break")
            << "SELECT count(*) FROM parametros WHERE Parametro = '_____SALTO DE LINEA_____'"
            << "1";
        QTest::newRow("no laboratory data") << "SELECT count(*) FROM datos"
                                            << "0";
        QTest::newRow("no users") << "SELECT count(*) FROM empleados"
                                  << "0";
    }
    void newDatabaseHoldsTheShippedRows() {
        QFETCH(QString, query);
        QFETCH(QString, expected);
        QVERIFY(abrirbasedatos());
        QCOMPARE(scalar(query).toString(), expected);
    }

    void laterRunsOpenTheRegisteredDatabase() {
        QVERIFY(abrirbasedatos());
        exec(QStringLiteral("INSERT INTO TipoExamen (tipo_examen) VALUES (?)"), {QStringLiteral("Orina")});
        closeConnection();
        const QByteArray ini = readBytes(dataSourceFile());
        QVERIFY(abrirbasedatos());
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM TipoExamen")).toInt(), 1);
        QCOMPARE(readBytes(dataSourceFile()), ini);

        // A second login in the same run keeps the open connection.
        exec(QStringLiteral("CREATE TEMP TABLE marca (x INTEGER)"));
        QVERIFY(abrirbasedatos());
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM marca")).toInt(), 0);

        // Without the entry, the lab.db already in the data folder is registered again, not replaced.
        closeConnection();
        QVERIFY(QFile::remove(dataSourceFile()));
        QVERIFY(abrirbasedatos());
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM TipoExamen")).toInt(), 1);
        QCOMPARE(findDataSource()->path, labDb());
        QVERIFY(dialogs_->shown().isEmpty());
    }

    void databaseThatCannotBeOpenedStopsTheRun_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing file") << "missing";
        QTest::newRow("missing folder") << "nofolder";
        QTest::newRow("empty file") << "empty";
        QTest::newRow("garbage") << "garbage";
        QTest::newRow("directory") << "directory";
        QTest::newRow("other program's database") << "foreign";
        QTest::newRow("unreadable") << "unreadable";
    }
    void databaseThatCannotBeOpenedStopsTheRun() {
        QFETCH(QString, kind);
        const QString elsewhere = root_.filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkpath(elsewhere));
        QString target = QDir(elsewhere).filePath(kind + QStringLiteral(".db"));
        if (kind == QLatin1String("nofolder"))
            target = root_.filePath(QStringLiteral("gone/lab.db"));
        else if (kind == QLatin1String("empty"))
            writeBytes(target, QByteArray());
        else if (kind == QLatin1String("garbage"))
            writeBytes(target, QByteArray(4096, 'x'));
        else if (kind == QLatin1String("directory"))
            QVERIFY(QDir().mkpath(target));
        else if (kind == QLatin1String("foreign")) {
            openConnection(target, OpenMode::Create);
            exec(QStringLiteral("CREATE TABLE otra (x INTEGER)"));
            closeConnection();
        } else if (kind == QLatin1String("unreadable")) {
            writeBytes(target, QByteArray(4096, 'x'));
            QFile::setPermissions(target, QFileDevice::Permissions());
            if (readBytes(target).size() > 0)
                QSKIP("this user reads files whatever their permissions");
        }
        QVERIFY(registerDataSource({QStringLiteral("QSQLITE"), target, {}, {}}));
        const QByteArray ini = readBytes(dataSourceFile());
        const QByteArray before = readBytes(target);
        const QStringList filesBefore = QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        expectRefusal(QStringLiteral("No se puede abrir la base de datos: ") +
                      QDir::toNativeSeparators(target));
        QVERIFY(!isConnected());
        QCOMPARE(readBytes(dataSourceFile()), ini);
        QCOMPARE(readBytes(target), before);
        QCOMPARE(QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(QLatin1Char(' ')),
                 filesBefore.join(QLatin1Char(' ')));
        QVERIFY(!QFileInfo::exists(root_.filePath(QStringLiteral("gone"))));
        QVERIFY(!QFileInfo::exists(labDb()));
        QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    void unregisteredBadFileInTheDataFolderIsNeverReplaced() {
        QVERIFY(QDir().mkpath(data()));
        writeBytes(labDb(), QByteArray(4096, 'x'));
        expectRefusal(QStringLiteral("No se puede abrir la base de datos: ") +
                      QDir::toNativeSeparators(labDb()));
        QCOMPARE(readBytes(labDb()), QByteArray(4096, 'x'));
        QVERIFY(!findDataSource().has_value());
        QVERIFY(!isConnected());
    }

    void unwritableDataFolderIsNamed() {
        writeBytes(root_.filePath(QStringLiteral("plainfile")), "x");
        const QString folder = root_.filePath(QStringLiteral("plainfile/datos"));
        setDefaultDataFolder(folder);
        expectRefusal(QStringLiteral("No se puede escribir en la carpeta de datos: ") +
                      QDir::toNativeSeparators(folder));
        QVERIFY(!QFileInfo::exists(dataSourceFile()));
        QVERIFY(!isConnected());
    }

    void unwritableConfigurationIsNamed() {
        writeBytes(root_.filePath(QStringLiteral("plainfile")), "x");
        setConfigFolder(root_.filePath(QStringLiteral("plainfile/config")));
        expectRefusal(QStringLiteral("No se puede escribir el archivo de origenes de datos: ") +
                      QDir::toNativeSeparators(dataSourceFile()));
        QVERIFY(!isConnected());
        QVERIFY(!QFileInfo::exists(labDb()));
    }

    void unreadableDataSourceFileIsNamed() {
        QVERIFY(QDir().mkpath(dataSourceFile()));
        expectRefusal(QStringLiteral("No se puede leer el archivo de origenes de datos: ") +
                      QDir::toNativeSeparators(dataSourceFile()));
        QVERIFY(!isConnected());
        QVERIFY(!QFileInfo::exists(data()));
    }

    void administratorExistsOnlyWithRoleOne() {
        tavtest::TestDb db;
        QVERIFY(!existeAdministrador());
        tavtest::addEmployee({.usuario = QStringLiteral("cajera"), .rol = 2});
        QVERIFY(!existeAdministrador());
        tavtest::addEmployee({.usuario = QStringLiteral("jefa"), .rol = 1});
        QVERIFY(existeAdministrador());
        QCOMPARE(carpetaprograma(), db.dataFolder());
    }
};

TAV_TEST(AbrirBaseDatosTest);
#include "tst_abrirbasedatos.moc"
