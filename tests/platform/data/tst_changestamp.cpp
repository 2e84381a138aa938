#include "platform/data/db.h"
#include "support/testmain.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace tav::data;

namespace {

// What is written between two stamps.
enum class Escritura {
    Nada,          ///< only reads
    Fila,          ///< a row inserted by the program's own connection
    OtraConexion,  ///< a row inserted and committed by another connection on the file
    Esquema,       ///< a table created by the program's own connection
    Vacuum,        ///< the file rebuilt by the program's own connection
    AbiertaDeNuevo ///< the connection opened again, on the file another connection wrote meanwhile
};

} // namespace

// Two stamps are equal only when nothing was written between them; anything written moves it.
class ChangeStampTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir_;

    QString path() const { return dir_.filePath(QStringLiteral("s.db")); }

    // Runs `sql` on a connection of its own on the file, committed at once.
    void otraConexion(const QString& sql) {
        const QString nombre = QStringLiteral("otra");
        {
            QSqlDatabase otra = openExtraConnection(path(), nombre);
            QSqlQuery q(otra);
            QVERIFY(q.exec(sql));
        }
        QSqlDatabase::removeDatabase(nombre);
    }

private slots:
    void init() {
        QFile::remove(path());
        openConnection(path(), OpenMode::Create);
        exec(QStringLiteral("CREATE TABLE t (v INTEGER)"));
        // A fresh connection, with nothing written on it yet.
        openConnection(path(), OpenMode::ExistingOnly);
    }
    void cleanup() { closeConnection(); }

    void aStampMovesWhenAnythingIsWritten_data() {
        QTest::addColumn<int>("escritura");
        QTest::addColumn<bool>("mueve");
        QTest::newRow("only reads") << int(Escritura::Nada) << false;
        QTest::newRow("a row written here") << int(Escritura::Fila) << true;
        QTest::newRow("a row written by another connection") << int(Escritura::OtraConexion) << true;
        QTest::newRow("a table created here") << int(Escritura::Esquema) << true;
        QTest::newRow("a vacuum here") << int(Escritura::Vacuum) << true;
        QTest::newRow("the connection opened again on a file written meanwhile")
            << int(Escritura::AbiertaDeNuevo) << true;
    }
    void aStampMovesWhenAnythingIsWritten() {
        QFETCH(int, escritura);
        QFETCH(bool, mueve);
        const ChangeStamp antes = changeStamp();
        switch (Escritura(escritura)) {
        case Escritura::Nada:
            QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 0);
            break;
        case Escritura::Fila:
            exec(QStringLiteral("INSERT INTO t VALUES (1)"));
            break;
        case Escritura::OtraConexion:
            otraConexion(QStringLiteral("INSERT INTO t VALUES (1)"));
            break;
        case Escritura::Esquema:
            exec(QStringLiteral("CREATE TABLE u (v INTEGER)"));
            break;
        case Escritura::Vacuum:
            exec(QStringLiteral("VACUUM"));
            break;
        case Escritura::AbiertaDeNuevo:
            // As a restored copy comes in under the same name: the new connection has written
            // nothing, and has seen no other connection's commit yet.
            closeConnection();
            otraConexion(QStringLiteral("INSERT INTO t VALUES (1)"));
            openConnection(path(), OpenMode::ExistingOnly);
            break;
        }
        QCOMPARE(changeStamp() != antes, mueve);
        // Nothing written since: the stamp stays.
        const ChangeStamp despues = changeStamp();
        QCOMPARE(changeStamp(), despues);
    }
};

TAV_TEST(ChangeStampTest);
#include "tst_changestamp.moc"
