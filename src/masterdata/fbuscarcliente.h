#pragma once

#include "platform/forms/form.h"

#include <QString>
#include <QVariantList>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSqlQuery;

namespace tav::widgets {
class FlexGrid;
}

/// The patient search "Pacientes": lists every patient, narrows the list to the first names or
/// surnames that begin with the typed text, and writes the clicked patient into the caller window
/// that `llamadorbusqueda` names (llamadoresbusqueda.h). Shown modally; it unloads itself after a
/// pick and on "Salir", so every opening starts afresh.
class FBuscarCliente : public tav::forms::Form {
    Q_OBJECT
public:
    FBuscarCliente();

    void Form_Load() override;
    void Text1_Change();
    void Grid1_Click();
    void Command4_Click();

    /// The code text of the row being picked; empty between picks.
    QString bandi;

    QLabel* Label2;
    QGroupBox* Frame1;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QLabel* Label1;
    QLineEdit* Text1;
    tav::widgets::FlexGrid* Grid1;
    QPushButton* Command4;

private:
    void prepararlista(const QString& encabezadocodigo);
    int llenarlista(const QString& sql, const QVariantList& valores);
    void entregar(const QSqlQuery& q);
};
