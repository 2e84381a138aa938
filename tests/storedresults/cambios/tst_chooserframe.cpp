#include "entorno.h"
#include "support/testmain.h"

#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>

// "Cambios a Formatos de Resultado" is a small tool window of fixed size in the main window's area:
// its frame offers no minimise nor maximise button, and a double click on its title does not
// maximise it over the panel.
class ChooserFrameTest : public QObject {
    Q_OBJECT

private slots:
    void theChooserIsAFixedToolWindow() {
        Entorno env;
        tavtest::addEmployee();
        Form37& c = autorizar(tavtest::entrar(), QStringLiteral("admin"), QStringLiteral("clave"));
        QVERIFY(c.isVisible());
        auto* marco = qobject_cast<QMdiSubWindow*>(c.parentWidget());
        QVERIFY(marco);
        const Qt::WindowFlags flags = marco->windowFlags();
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QCOMPARE(c.minimumSize(), c.maximumSize());
        QCOMPARE(marco->minimumSize(), marco->maximumSize());

        const QRect antes = marco->geometry();
        QStyleOptionTitleBar titulo;
        titulo.initFrom(marco);
        const int alto = marco->style()->pixelMetric(QStyle::PM_TitleBarHeight, &titulo, marco);
        const QPoint barra(marco->width() / 2, alto / 2);
        QTest::mouseMove(marco, barra);
        QTest::mouseDClick(marco, Qt::LeftButton, {}, barra);
        QVERIFY(!marco->isMaximized());
        QCOMPARE(marco->geometry(), antes);
    }
};

TAV_TEST(ChooserFrameTest);
#include "tst_chooserframe.moc"
