#pragma once

#include <QPointer>
#include <QString>
#include <QtGlobal>

class QLabel;
class QLineEdit;
class QObject;

namespace tav::widgets {
class FlexGrid;
}

/// A window that the patient and exam searches write their pick into, named by the caller code
/// `llamadorbusqueda`. Each caller window implements the interface of its code and registers itself
/// in its Form_Load (llamadoresbusqueda::registrar). Controls are reached through `ctl...`, public
/// variables through `var...` (references into the window's State, so they outlive its unloads).
class DestinoBusqueda {
public:
    virtual ~DestinoBusqueda() = default;
};

/// Caller code 1: the invoice window `factura3`.
class DestinoFactura3 : public DestinoBusqueda {
public:
    static constexpr int codigo = 1;
    /// Text box of the patient's name.
    virtual QLineEdit& ctlclinom() = 0;
    /// Text box of the patient's address.
    virtual QLineEdit& ctlclidir() = 0;
    /// Grid of invoice lines: header row 0, lines from row 1, column 0 quantity, 1 exam code.
    virtual tav::widgets::FlexGrid& ctlFactura() = 0;
    /// The invoice's patient code.
    virtual qint64& varcocli() = 0;
    /// The patient's insurer code, 0 for none; it chooses insurer prices.
    virtual qint64& varseg() = 0;
    /// The patient's birth date as text (DD/MM/YYYY), empty when none is stored.
    virtual QString& varedad() = 0;
};

/// Caller code 2: the order window `FOrden`.
class DestinoFOrden : public DestinoBusqueda {
public:
    static constexpr int codigo = 2;
    virtual QLineEdit& ctlclinom() = 0;
    virtual QLineEdit& ctlclidir() = 0;
    /// Grid of order lines, laid out as the invoice window's.
    virtual tav::widgets::FlexGrid& ctlFactura() = 0;
    /// The order's patient code.
    virtual qint64& varcodpac() = 0;
    /// The patient's insurer code, 0 for none; it chooses insurer prices.
    virtual qint64& varsego() = 0;
    /// The patient's birth date as text (DD/MM/YYYY), empty when none is stored.
    virtual QString& varedado() = 0;
};

/// Caller code 3: the pending-prints window `FImpresionResult`.
class DestinoFImpresionResult : public DestinoBusqueda {
public:
    static constexpr int codigo = 3;
    /// Text box of the patient's name.
    virtual QLineEdit& ctlText1() = 0;
    /// Value label of the sex.
    virtual QLabel& ctlLabel3() = 0;
    /// Value label of the address.
    virtual QLabel& ctlLabel5() = 0;
    /// Value label of the birth date.
    virtual QLabel& ctlLabel7() = 0;
    /// The patient whose unprinted results the window looks for.
    virtual qint64& varCpaciente() = 0;
};

/// Caller code 4: the receivables report window `Form33`.
class DestinoForm33 : public DestinoBusqueda {
public:
    static constexpr int codigo = 4;
    /// Text box of the patient's name.
    virtual QLineEdit& ctlText1() = 0;
    /// The chosen patient's code.
    virtual double& varbaba() = 0;
};

/// The registry of caller windows by caller code. A window is found only while it is loaded: a
/// window destroyed or unloaded is no target, so a pick for its code writes nothing.
namespace llamadoresbusqueda {

/// Registers `destino` under `codigo`, replacing the window registered before; `ventana` is the
/// window object that `destino` belongs to (the registration ends with it).
void registrar(int codigo, DestinoBusqueda* destino, QObject* ventana);

/// Registers window `ventana` (a QObject, usually a Form, that implements D) under D's code.
template <class D, class W> void registrar(W* ventana) {
    registrar(D::codigo, static_cast<D*>(ventana), ventana);
}

/// Forgets the window registered under `codigo`.
void quitar(int codigo);

/// Forgets every registration (tests).
void quitartodos();

/// The loaded window registered under `codigo`, or nullptr.
DestinoBusqueda* registrado(int codigo);

/// The loaded window of D's caller code as a D, or nullptr.
template <class D> D* destino() {
    return dynamic_cast<D*>(registrado(D::codigo));
}

} // namespace llamadoresbusqueda
