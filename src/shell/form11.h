#pragma once

#include "shell/autorizacion.h"

/// "Acceso restringido": an administrator authorises a discount or surcharge on an invoice or an
/// order. Shown modally by the discount buttons when the laboratory asks for the password; on
/// success it closes and opens the discount dialog `Form10`.
class Form11 : public VentanaAutorizacion {
    Q_OBJECT
public:
    Form11();

protected:
    QString textorechazo() const override;
    void autorizar(const QString& administrador) override;
};
