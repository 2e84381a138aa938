#pragma once

#include "app/form4.h"
#include "app/mdiform1.h"
#include "billing/factura3.h"
#include "billing/fcobrar.h"
#include "billing/fdatostarjeta.h"
#include "masterdata/form5.h"
#include "platform/data/datasource.h"
#include "platform/data/db.h"
#include "platform/widgets/clickablelabel.h"
#include "platform/widgets/datebox.h"
#include "shared/reglas/sesion.h"
#include "support/caja.h"
#include "support/gestos.h"
#include "support/mundo.h"
#include "workqueue/form3view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <utility>

namespace forms = tav::forms;
using tav::dialogs::Answer;
using tav::widgets::FlexGrid;
using tavtest::click;
using tavtest::clickCell;
using tavtest::elegir;
using tavtest::pulsar;
using tavtest::typeCell;
using tavtest::typeText;

inline const QString kClave = QStringLiteral("Señal-9");
inline const QString kGuardado = QStringLiteral("El resultado ha sido guardado exitosamente");
inline const QString kSeguroDeLosDatos = QStringLiteral("esta seguro de los datos ");
inline const QString kDeseaGuardar = QStringLiteral("Desea Guardar la factura. ");
inline const QString kFacturaGuardada = QStringLiteral("La factura se guardo Satisfactoriamente.");
inline const QString kCargarAlSeguro =
    QStringLiteral("el paciente es ASEGURADO\rDesea cargar la factura a la cuenta del seguro?");
inline const QString kComposicion =
    QStringLiteral("                      Modificacion Critica del Sistema\r\r"
                   "Usted esta a punto de modificar su formato de resultados\r"
                   "                   ¿Esta seguro que desea continuar?");

// The world of the day: folders of its own for the configuration, the data and what printers and
// the backup write, the window runtime, scripted dialogs, recorded previews and the clock.
struct Dia {
    QTemporaryDir datos;
    QTemporaryDir config;
    QTemporaryDir salida;
    tavtest::FormsHarness forms;
    tavtest::ScriptedDialogs dialogs;
    tavtest::ReportPreviews previews;
    tavtest::FixedClock clock{QDateTime(QDate(2014, 8, 11), QTime(7, 30))};
    tavtest::ClockScope clockScope{clock};

    Dia() {
        reiniciarEstadoGlobal();
        tav::data::setConfigFolder(config.path());
        tav::data::setDefaultDataFolder(datos.path());
    }
    ~Dia() {
        tav::data::closeConnection();
        tav::data::setConfigFolder(QString());
        tav::data::setDefaultDataFolder(QString());
        reiniciarEstadoGlobal();
    }
    QString basedatos() const { return QDir(datos.path()).filePath(QStringLiteral("lab.db")); }
    QString archivo(const QString& nombre) const { return QDir(salida.path()).filePath(nombre); }
};

inline MDIForm1& principal() {
    return forms::get<MDIForm1>();
}

inline Form4& panel() {
    return forms::get<Form4>();
}

inline qint64 numero(const QString& sql, const QVariantList& args = {}) {
    return tavtest::count(sql, args);
}

inline QString texto(const QString& sql, const QVariantList& args = {}) {
    return tav::data::scalar(sql, args).toString();
}

// A sum of money in cents, as the database holds it (two decimals).
inline qint64 centavos(const QString& sql, const QVariantList& args = {}) {
    return qRound64(tav::data::scalar(sql, args).toDouble() * 100);
}

// Picks the entry of a combo box whose item data is `codigo`, from its list.
inline void elegircodigo(QComboBox* combo, qint64 codigo) {
    const int i = combo->findData(codigo);
    QVERIFY2(i >= 0, qPrintable(QStringLiteral("no entry of code %1").arg(codigo)));
    elegir(combo, combo->itemText(i));
}

// Every text of every page of the last preview, joined.
inline QString textosdelreporte(const tavtest::ReportPreviews& previews) {
    return previews.last().document.texts().join(QLatin1Char('|'));
}

// The texts of the last page of the last preview, where a report prints its totals.
inline QString ultimapagina(const tavtest::ReportPreviews& previews) {
    const std::vector<tav::report::Page>& paginas = previews.last().document.pages;
    return paginas.empty() ? QString() : paginas.back().texts().join(QLatin1Char('|'));
}

// The day's world and the gestures its stages repeat: an invoice typed and paid, a patient added, a
// sheet filled from the work bench.
class Jornada {
protected:
    std::unique_ptr<Dia> d_;

    // The invoice window with a patient chosen in the search, its lines typed ({quantity, code}),
    // the doctor `doctor` chosen when given, and its totals generated.
    factura3& facturagenerada(qint64 paciente, const QList<std::pair<int, qint64>>& lineas,
                              qint64 doctor = 0) {
        QTest::mouseClick(panel().Image4, Qt::LeftButton);
        factura3& f = forms::get<factura3>();
        tavtest::elegirpaciente(d_->forms, f, paciente);
        for (const auto& [cantidad, examen] : lineas)
            tavtest::escribirlinea(f, QString::number(cantidad), QString::number(examen));
        if (doctor != 0)
            elegircodigo(f.Combo1, doctor);
        click(f.generar);
        return f;
    }

    // "Guardar" of the invoice window paid through the payment dialog: amounts typed in cash,
    // card and cheque, instalments allowed when `cuotas`. Returns the stored number.
    qint64 cobrar(factura3& f, const QString& efectivo, const QString& tarjeta, bool cuotas) {
        d_->dialogs.expectMessage(kSeguroDeLosDatos, Answer::Yes)
            .expectMessage(kDeseaGuardar, Answer::Yes)
            .expectMessage(kFacturaGuardada);
        if (!tarjeta.isEmpty())
            d_->forms.onModal<FdatosTarjeta>([](FdatosTarjeta& t) {
                typeText(t.Text1, QStringLiteral("4521"));
                typeText(t.Text2, QStringLiteral("Sofia Mejia"));
                t.MasK1->setCursorPosition(0);
                typeText(t.MasK1, QStringLiteral("0801198512345"));
                click(t.Command1);
            });
        tavtest::cerrarsemaforo(d_->forms);
        d_->forms.onModal<Fcobrar>([&](Fcobrar& c) {
            c.Check1->setChecked(cuotas);
            for (const auto& [caja, monto] : {std::pair{c.Text2, efectivo}, std::pair{c.Text3, tarjeta}}) {
                typeText(caja, monto);
                tavtest::dejar(caja);
            }
            click(c.guardar);
        });
        click(f.guardarfact);
        [&] { QVERIFY(d_->forms.done()); }();
        return f.Txt_numfact->text().toLongLong();
    }

    // A new patient through the patients window: names, sex, birth date and insurer.
    void paciente(Form5& w, const QString& nombre, const QString& apellido, const QString& sexo,
                  const QDate& nacimiento, qint64 seguro) {
        click(w.agregar);
        typeText(w.Text2, nombre);
        typeText(w.Text3, apellido);
        tavtest::choose(w.Combo2, sexo);
        w.DT->setDate(nacimiento);
        if (seguro != 0) {
            click(w.Option2);
            tavtest::choose(w.Combo1, QStringLiteral("%1 Seguros Atlas").arg(seguro));
        }
        d_->dialogs.expectMessage(QStringLiteral("El paciente se ingreso exitosamente"));
        click(w.guardar);
    }

    // On the work bench (open modally): the queue rows of `nodos` added to the selection, the
    // template `plantilla` chosen and "Llenar Resultado" pressed, with `act` done in its sheet.
    template <class W>
    void llenar(Form3view& mesa, const QStringList& nodos, const QString& plantilla,
                std::function<void(W&)> act) {
        for (const QString& n : nodos) {
            tavtest::clickNodo(mesa.TreeView1, n);
            click(mesa.Command4);
        }
        elegir(mesa.Combo1, plantilla);
        d_->forms.onModal<W>(std::move(act));
        click(mesa.Command6);
    }

    qint64 codigopaciente(const QString& nombre) {
        return numero(QStringLiteral("SELECT cod_paciente FROM Pacientes WHERE nombre_paciente = ?"),
                      {nombre});
    }
};
