#pragma once

#include "platform/forms/form.h"
#include "results/reglas/hoja.h"
#include "workqueue/reglas/rutapendiente.h"

#include <optional>

class QListWidget;
class QPushButton;

/// "==================OPCIONES==================": the template chooser of the stored-format list.
/// Lists every template; "Abrir" builds a new sheet of the chosen one for the list's invoice, shows it
/// in its result window and closes once that window has closed; "Cancelar" closes. It writes nothing:
/// the sheet's own save stores it, with a sheet id of its own.
class Form24 : public tav::forms::Form {
    Q_OBJECT
public:
    /// What the chooser did: the template of the sheet it opened and what that sheet saved.
    struct Abierta {
        plantillas::Plantilla plantilla = plantillas::Plantilla::Ninguna;
        std::optional<resultados::Guardado> guardado;
    };
    struct State {
        rutapendiente::Llenado llenado;
        std::optional<Abierta> abierta;
    };

    Form24();

    /// Shows the chooser for `llenado` and returns, once it has closed, the sheet it opened, if any.
    static std::optional<Abierta> elegir(const rutapendiente::Llenado& llenado);

    void Form_Load() override;
    void Command1_Click();
    void Command2_Click();

    QListWidget* List1;
    QPushButton* Command1;
    QPushButton* Command2;
};
