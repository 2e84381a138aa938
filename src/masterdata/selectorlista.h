#pragma once

#include "masterdata/interfaces.h"
#include "platform/forms/form.h"

#include <QtGlobal>

#include <QList>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

class QListWidget;

namespace tav::data {
class PagedRows;
}

/// What the plain list pickers share: a fixed-size tool window without minimize or maximize
/// buttons, holding only its list of entries that begin with a code. A pick hands the code of the
/// current entry over, and the window closes once it was taken.
class SelectorLista : public tav::forms::Form {
    Q_OBJECT
protected:
    /// Builds the window and its list, named `nombrelista`.
    SelectorLista(const QString& titulo, const QString& nombrelista);

    /// One entry of the list: the code a pick hands over and the text shown.
    struct Entrada {
        qint64 codigo = 0;
        QString texto;
    };

    /// Fills the list with `entradas`, in order.
    void llenar(const QList<Entrada>& entradas);
    /// Fills the list from `filas` a page at a time: the first page at once, the next each time the
    /// list is scrolled to its end, so a list of every patient opens at once. Each row's entry is
    /// made by `entrada`.
    void llenarporpaginas(std::unique_ptr<tav::data::PagedRows> filas,
                          std::function<Entrada(const QVariantList&)> entrada);
    /// Fills the list with every patient, by first names, a page at a time: "code<Tab>first, last".
    void llenarconpacientes();
    /// Picks the current entry; an empty entry or none picks nothing.
    void elegir();
    /// The current entry stands for a row deleted since the list was read: says `mensaje` and drops
    /// the entry, so that the list offers it no more.
    void quitaractual(const QString& mensaje);
    /// The patient `codigo` of the current entry, as stored; one deleted since the list was read is
    /// said so and dropped (quitaractual()): nothing then.
    std::optional<PacienteElegido> pacienteelegido(qint64 codigo);
    /// Hands `codigo` over; false when there is nothing to hand over, and the list stays open.
    virtual bool entregar(qint64 codigo) = 0;

    QListWidget* lista;

private:
    void siguientepagina();

    std::shared_ptr<tav::data::PagedRows> paginas_;
    std::function<Entrada(const QVariantList&)> entradapagina_;
    int leidas_ = 0;
};
