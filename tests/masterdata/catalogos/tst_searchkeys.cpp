#include "entorno.h"
#include "masterdata/form5.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>

#include <memory>

// The patients window on a laboratory with 100,000 patients: it opens on its first page and every
// key typed in the search box updates the list. The benchmark times both.
class TstRendimiento : public QObject {
    Q_OBJECT

    std::unique_ptr<Entorno> env;

    static void fillPatients(int count) {
        tav::data::exec(
            QStringLiteral("INSERT INTO seguros (Cod_Seguro, Empresa) VALUES (3, 'Seguros Atlas')"));
        static const char* const nombres[] = {"Ana",   "Bruno", "Carla", "Mario",
                                              "Maria", "Jose",  "Luis",  "Rosa"};
        static const char* const apellidos[] = {"Lopez", "Martinez", "Perez", "Garcia", "Rodriguez", "Diaz"};
        tav::data::Transaction t;
        QSqlQuery q(tav::data::database());
        q.prepare(QStringLiteral(
            "INSERT INTO Pacientes (nombre_paciente, apellido_paciente, sexo, fecha_nacimiento, "
            "cod_seguro, asegurado) VALUES (?, ?, 'Femenino', '1980-06-15', ?, ?)"));
        for (int i = 0; i < count; ++i) {
            q.bindValue(0, QString::fromLatin1(nombres[i % 8]) + QString::number(i));
            q.bindValue(1, QString::fromLatin1(apellidos[i % 6]) + QString::number(i * 7));
            q.bindValue(2, i % 3 == 0 ? 3 : 0);
            q.bindValue(3, i % 3 == 0 ? 1 : 0);
            QVERIFY(q.exec());
        }
        t.commit();
    }

private slots:
    void init() { env = std::make_unique<Entorno>(); }
    void cleanup() { env.reset(); }

    void searchFollowsEveryKey() {
        fillPatients(100000);
        Form5& f = tav::forms::get<Form5>();
        f.showModeless();
        QCOMPARE(f.Grid1->rows(), 52);

        auto teclear = [&](const QString& texto) { tavtest::typeText(f.Text1, texto); };
        teclear(QStringLiteral("Maria12"));
        QVERIFY(f.Grid1->rows() > 1);
        QVERIFY(f.Grid1->textMatrix(1, 1).startsWith(QStringLiteral("Maria12")));
        teclear(QStringLiteral("\b\b\b\b\b\b\b"));
        QCOMPARE(f.Grid1->rows(), 51);
        QTest::mouseClick(f.Option4, Qt::LeftButton);
        // Surnames are searched anywhere in the text; a text that no surname holds reads them all.
        teclear(QStringLiteral("ez49zq"));
        QCOMPARE(f.Grid1->rows(), 1);
        teclear(QStringLiteral("\b\b"));
        QVERIFY(f.Grid1->rows() > 1);
    }
};

TAV_TEST(TstRendimiento);
#include "tst_searchkeys.moc"
