#pragma once

#include "masterdata/interfaces.h"
#include "platform/data/db.h"
#include "platform/forms/form.h"
#include "platform/forms/registry.h"
#include "platform/widgets/flexgrid.h"
#include "shared/reglas/sesion.h"
#include "support/gestos.h"
#include "support/mundo.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

/// The search tests' world: the bare one.
using Entorno = tavtest::Mundo;

using tavtest::addExamCode;
using tavtest::addInsurer;
using tavtest::addInsurerPrice;
using tavtest::clickCell;
using tavtest::clickOption;
using tavtest::column;
using tavtest::rowOf;

// Doubles of the four caller windows. Each is a window that sets its caller code when it loads and
// fills its own controls and public variables with a pick as the real caller does; its public
// variables live in its State. estado() lists what a pick may change, so a test sees at once what
// changed and what did not.

inline QString gridState(const tav::widgets::FlexGrid& g) {
    QStringList cells;
    for (int r = 1; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c)
            if (!g.textMatrix(r, c).isEmpty())
                cells << QStringLiteral("%1,%2=%3").arg(r).arg(c).arg(g.textMatrix(r, c));
    return QStringLiteral("current %1,%2 [%3]").arg(g.row()).arg(g.col()).arg(cells.join(QLatin1Char(' ')));
}

// A grid of invoice or order lines as the callers lay it out: five columns, the header and two lines,
// quantity 2 typed on line 2, which is current.
inline tav::widgets::FlexGrid* linesGrid(tav::forms::Form* owner) {
    auto* g = new tav::widgets::FlexGrid(owner);
    g->setObjectName(QStringLiteral("Factura"));
    g->setFixedCols(0);
    g->setCols(5);
    g->setRows(3);
    g->setFormatString(QStringLiteral("CANTIDAD|CÓDIGO|DESCRIPCIÓN|PRECIO U|PRECIO T"));
    g->setTextMatrix(1, 0, QStringLiteral("1"));
    g->setTextMatrix(1, 1, QStringLiteral("7"));
    g->setTextMatrix(2, 0, QStringLiteral("2"));
    g->setRow(2);
    g->setCol(0);
    return g;
}

/// A caller double of caller code `Codigo`: sets the code when it loads, as the real callers do.
template <int Codigo> class DobleLlamador : public tav::forms::Form {
public:
    void Form_Load() override { llamadorbusqueda = Codigo; }
};

/// The patient variables of the invoice and order doubles, which each caller names its own way.
struct VariablesLineas {
    qint64 paciente = -1;
    qint64 seguro = -1;
    QString edad = QStringLiteral("?");
};

/// The invoice and order doubles (`Self`): name and address boxes over a grid of lines. Both take a
/// patient and an exam alike.
template <int Codigo, class Self>
class DobleLineas : public DobleLlamador<Codigo>, public LlamadorPaciente, public LlamadorExamen {
public:
    using State = VariablesLineas;

    DobleLineas() {
        auto* l = new QVBoxLayout(this);
        l->addWidget(clinom = new QLineEdit(QStringLiteral("sin nombre"), this));
        l->addWidget(clidir = new QLineEdit(QStringLiteral("sin direccion"), this));
        l->addWidget(Factura = linesGrid(this));
    }
    void recibirpaciente(const PacienteElegido& p) override {
        clinom->setText(p.nombreconcoma());
        clidir->setText(p.direccion);
        Factura->setRow(1);
        Factura->setCol(0);
        variables().edad = p.fechatexto();
        variables().seguro = p.seguro;
        variables().paciente = p.codigo;
    }
    qint64 seguropaciente() override { return variables().seguro; }
    void recibirexamen(const ExamenElegido& e) override {
        Factura->setCol(1);
        Factura->setText(QString::number(e.codigo));
    }
    QLineEdit* clinom;
    QLineEdit* clidir;
    tav::widgets::FlexGrid* Factura;

protected:
    static State& variables() { return tav::forms::state<Self>(); }

    /// The boxes, the variables under the caller's names for them, then the grid.
    QString estadoLineas(const char* paciente, const char* seguro, const char* edad) const {
        const State& v = variables();
        return QStringLiteral("clinom=%1 clidir=%2 %3=%4 %5=%6 %7=%8 grid %9")
            .arg(clinom->text(), clidir->text(), QLatin1String(paciente), QString::number(v.paciente),
                 QLatin1String(seguro), QString::number(v.seguro), QLatin1String(edad), v.edad,
                 gridState(*Factura));
    }
};

class DobleFactura3 : public DobleLineas<llamadoresbusqueda::Factura, DobleFactura3> {
    Q_OBJECT
public:
    qint64& varseg() { return variables().seguro; }
    QString estado() { return estadoLineas("cocli", "seg", "edad"); }
};

class DobleFOrden : public DobleLineas<llamadoresbusqueda::Orden, DobleFOrden> {
    Q_OBJECT
public:
    qint64& varsego() { return variables().seguro; }
    QString estado() { return estadoLineas("codpac", "sego", "edado"); }
};

class DobleFImpresionResult : public DobleLlamador<llamadoresbusqueda::ImpresionResultados>,
                              public LlamadorPaciente {
    Q_OBJECT
public:
    struct State {
        qint64 Cpaciente = -1;
    };
    DobleFImpresionResult() {
        auto* l = new QVBoxLayout(this);
        l->addWidget(Text1 = new QLineEdit(QStringLiteral("sin nombre"), this));
        l->addWidget(Label3 = new QLabel(QStringLiteral("sin sexo"), this));
        l->addWidget(Label5 = new QLabel(QStringLiteral("sin direccion"), this));
        l->addWidget(Label7 = new QLabel(QStringLiteral("sin fecha"), this));
    }
    void recibirpaciente(const PacienteElegido& p) override {
        Text1->setText(p.nombreconcoma());
        Label5->setText(p.direccion);
        Label3->setText(p.sexo);
        Label7->setText(p.fechatexto());
        tav::forms::state<DobleFImpresionResult>().Cpaciente = p.codigo;
    }
    QString estado() {
        return QStringLiteral("Text1=%1 Label3=%2 Label5=%3 Label7=%4 Cpaciente=%5")
            .arg(Text1->text(), Label3->text(), Label5->text(), Label7->text())
            .arg(tav::forms::state<DobleFImpresionResult>().Cpaciente);
    }
    QLineEdit* Text1;
    QLabel* Label3;
    QLabel* Label5;
    QLabel* Label7;
};

class DobleForm33 : public DobleLlamador<llamadoresbusqueda::CuentasPorCobrar>, public LlamadorPaciente {
    Q_OBJECT
public:
    struct State {
        double baba = -1;
    };
    DobleForm33() {
        auto* l = new QVBoxLayout(this);
        l->addWidget(Text1 = new QLineEdit(QStringLiteral("sin nombre"), this));
    }
    void recibirpaciente(const PacienteElegido& p) override {
        Text1->setText(p.nombre + QLatin1Char(' ') + p.apellido);
        tav::forms::state<DobleForm33>().baba = double(p.codigo);
    }
    QString estado() {
        return QStringLiteral("Text1=%1 baba=%2")
            .arg(Text1->text())
            .arg(tav::forms::state<DobleForm33>().baba, 0, 'f', 1);
    }
    QLineEdit* Text1;
};

/// Registers the four caller doubles under their caller codes, as the program registers the real
/// callers.
inline void registerCallers() {
    using tav::forms::Registry;
    Registry<LlamadorPaciente>::add<DobleFactura3>(llamadoresbusqueda::Factura);
    Registry<LlamadorExamen>::add<DobleFactura3>(llamadoresbusqueda::Factura);
    Registry<LlamadorPaciente>::add<DobleFOrden>(llamadoresbusqueda::Orden);
    Registry<LlamadorExamen>::add<DobleFOrden>(llamadoresbusqueda::Orden);
    Registry<LlamadorPaciente>::add<DobleFImpresionResult>(llamadoresbusqueda::ImpresionResultados);
    Registry<LlamadorPaciente>::add<DobleForm33>(llamadoresbusqueda::CuentasPorCobrar);
}

/// Registers and loads the four caller doubles (the last loaded sets its caller code).
inline void loadCallers() {
    registerCallers();
    tav::forms::get<DobleFactura3>();
    tav::forms::get<DobleFOrden>();
    tav::forms::get<DobleFImpresionResult>();
    tav::forms::get<DobleForm33>();
}

/// What the four caller doubles hold, in caller code order.
inline QStringList callerStates() {
    return {tav::forms::get<DobleFactura3>().estado(), tav::forms::get<DobleFOrden>().estado(),
            tav::forms::get<DobleFImpresionResult>().estado(), tav::forms::get<DobleForm33>().estado()};
}

/// Loads search window W for caller code `caller` (0: none) and shows it without waiting.
template <class W> W& openModeless(int caller = 0) {
    W& f = W::para(caller);
    f.showModeless();
    return f;
}

/// Shows search window W modally for caller code `caller`, as the callers do, and runs `act` inside
/// it.
template <class W> void openModal(Entorno& env, int caller, std::function<void(W&)> act) {
    env.forms.onModal<W>(std::move(act));
    W::para(caller).showModal();
    QVERIFY(env.forms.done());
}
