#pragma once

#include "shell/autorizacion.h"

/// "Autenticaciòn de Usuario": an administrator authorises the amendment of stored result sheets. A
/// child of the main window; on success it records the administrator in `usuariocambio`, closes and
/// opens the sheet chooser `Form37`, which keeps that administrator for the amendments it opens.
class Form342 : public VentanaAutorizacion {
    Q_OBJECT
public:
    Form342();

protected:
    QString textorechazo() const override;
    void autorizar(const QString& administrador) override;
};
