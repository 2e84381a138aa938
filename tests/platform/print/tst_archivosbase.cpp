#include "platform/data/db.h"
#include "platform/dialogs/dialogs.h"
#include "platform/print/print.h"
#include "support/otroproceso.h"
#include "support/scripteddialogs.h"
#include "support/testdb.h"
#include "support/testmain.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QTest>

using tav::print::Outcome;

// Printing to a PDF file and the database's files: the printer dialog's own file dialog lists them
// by name, and no PDF file is written over one of them. The database's locks are SQLite's alone.
class TstPrintDatabaseFiles : public QObject {
    Q_OBJECT

    static QImage hoja() {
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
    }

private slots:
    // "Imprimir a fichero" proposes a result sheet's PDF in the data folder; its "..." shows that
    // folder in the file dialog Qt opens by itself.
    void theFileChoiceOfThePrinterDialogLeavesTheDatabaseToSqlite() {
        tavtest::TestDb db;
        const int candados = tavtest::candadosPropios();
        QVERIFY(candados > 0);
        const QString pdf = QDir(db.dataFolder()).filePath(QStringLiteral("Factura 1 Hoja 1.pdf"));
        Outcome got = Outcome::Printed;
        QCOMPARE(tavtest::enDialogoDeArchivos(db.dataFolder(),
                                              [&] {
                                                  got = tav::print::printImage(hoja(),
                                                                               tav::print::Printer::Choose,
                                                                               tav::print::Pages::One, pdf);
                                              }),
                 QString());
        QCOMPARE(got, Outcome::Cancelled);
        QCOMPARE(tavtest::otrasMesasSiguen(candados), QString());
    }

    // The printer dialog opens the file it is to print to as its print button is pressed: the button
    // waits while the name typed is a file of the database, and says why.
    void thePrinterDialogTakesNoFileOfTheDatabase() {
        tavtest::TestDb db;
        const int candados = tavtest::candadosPropios();
        const QString pdf = QDir(db.dataFolder()).filePath(QStringLiteral("Factura 1 Hoja 1.pdf"));
        bool esperaba = false;
        bool dijo = false;
        bool siguio = false;
        tav::dialogs::Provider* antes = &tav::dialogs::provider();
        tav::dialogs::install(nullptr);
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                auto* dialogo = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
                if (!dialogo)
                    return;
                auto* nombre = dialogo->findChild<QLineEdit*>(QStringLiteral("filename"));
                auto* botones = dialogo->findChild<QDialogButtonBox*>();
                QPushButton* imprimir = botones ? botones->button(QDialogButtonBox::Ok) : nullptr;
                if (nombre && imprimir) {
                    nombre->clear();
                    QTest::keyClicks(nombre, db.databasePath());
                    esperaba = !imprimir->isEnabled();
                    dijo = imprimir->toolTip() ==
                           QStringLiteral("No se puede escribir en un archivo de la base de datos: ") +
                               QDir::toNativeSeparators(db.databasePath());
                    nombre->clear();
                    QTest::keyClicks(nombre, pdf);
                    siguio = imprimir->isEnabled();
                }
                dialogo->reject();
            },
            Qt::QueuedConnection);
        const Outcome got =
            tav::print::printImage(hoja(), tav::print::Printer::Choose, tav::print::Pages::One, pdf);
        tav::dialogs::install(antes);
        QCOMPARE(got, Outcome::Cancelled);
        QVERIFY(esperaba);
        QVERIFY(dijo);
        QVERIFY(siguio);
        QCOMPARE(tavtest::otrasMesasSiguen(candados), QString());
    }

    // A file of the database typed as the PDF file to print to: nothing is written, nor opened.
    void aPdfOverADatabaseFileIsRefused_data() { tavtest::archivosDeLaBase_data(); }

    void aPdfOverADatabaseFileIsRefused() {
        QFETCH(QString, nombrado);
        tavtest::TestDb db;
        tavtest::ScriptedDialogs dialogs;
        const int candados = tavtest::candadosPropios();
        const tavtest::ArchivoNombrado destino =
            tavtest::nombrarArchivoDeLaBase(nombrado, QStringLiteral("hoja.pdf"));
        QVERIFY(!destino.nombre.isEmpty());
        const qint64 antes = QFileInfo(destino.archivo).size();
        dialogs.expectPrinter(true, destino.nombre);
        QCOMPARE(tav::print::printImage(hoja(), tav::print::Printer::Choose, tav::print::Pages::One),
                 Outcome::Failed);
        QCOMPARE(QFileInfo(destino.archivo).size(), antes);
        QCOMPARE(tavtest::otrasMesasSiguen(candados), QString());
    }
};

TAV_TEST(TstPrintDatabaseFiles);
#include "tst_archivosbase.moc"
