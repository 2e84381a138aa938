#pragma once

#include "platform/forms/form.h"

#include <QtGlobal>

#include <functional>

class QListWidget;
class QSqlQuery;

/// What the plain list pickers share: a fixed-size tool window without minimize or maximize
/// buttons, holding only its list of entries that begin with a code. A pick hands the code of the
/// current entry over, and the window closes once it was taken.
class SelectorLista : public tav::forms::Form {
    Q_OBJECT
protected:
    /// Builds the window and its list, named `nombrelista`.
    SelectorLista(const QString& titulo, const QString& nombrelista);

    /// Fills the list with one entry per row of `sql`, as `entrada` writes it, each carrying the
    /// code in the row's first column.
    void llenar(const QString& sql, const std::function<QString(const QSqlQuery&)>& entrada);
    /// Picks the current entry; an empty entry or none picks nothing.
    void elegir();
    /// Hands `codigo` over; false when there is nothing to hand over, and the list stays open.
    virtual bool entregar(qint64 codigo) = 0;

    QListWidget* lista;
};
