/*
 * Provides a base tool window holding one QListWidget whose items carry a code in Qt::UserRole.
 * llenar fills the list in one go. llenarporpaginas keeps a PagedRows source and appends 200 rows
 * at a time through siguientepagina, which the scroll bar calls when it reaches its maximum.
 * elegir passes the current item's code to entregar and closes only when entregar returns true.
 * pacienteelegido and quitaractual drop an entry whose patient no longer exists.
 */
#include "masterdata/selectorlista.h"

#include "masterdata/reglas/busquedas.h"
#include "platform/data/pagedrows.h"
#include "platform/dialogs/dialogs.h"

#include <QListWidget>
#include <QScrollBar>
#include <QVBoxLayout>

SelectorLista::SelectorLista(const QString& titulo, const QString& nombrelista) {
    setWindowTitle(titulo);
    lista = make<QListWidget>(nombrelista);
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(lista);
    setFixedSize(tav::forms::toPixels(4800), tav::forms::toPixels(5400));
    // Reaching the end of the list reads the next page; a read that fails is reported by the guard.
    on(lista->verticalScrollBar(), &QScrollBar::valueChanged, [this](int valor) {
        // Reaching the maximum means the bottom is visible. Each new page raises the maximum, so
        // the next page loads only on the next scroll to the end.
        if (valor >= lista->verticalScrollBar()->maximum())
            siguientepagina();
    });
}

void SelectorLista::llenar(const QList<Entrada>& entradas) {
    for (const Entrada& e : entradas) {
        auto* item = new QListWidgetItem(e.texto, lista);
        item->setData(Qt::UserRole, e.codigo);
    }
}

void SelectorLista::llenarporpaginas(std::unique_ptr<tav::data::PagedRows> filas,
                                     std::function<Entrada(const QVariantList&)> entrada) {
    // A new source replaces the old one, resets the count and clears the list before the first
    // page is read.
    paginas_ = std::move(filas);
    entradapagina_ = std::move(entrada);
    leidas_ = 0;
    lista->clear();
    siguientepagina();
}

void SelectorLista::siguientepagina() {
    constexpr int kPagina = 200;
    // With no source, or every row read, nothing happens; repeated scroll signals at the bottom
    // read nothing more.
    if (!paginas_ || leidas_ >= paginas_->count())
        return;
    const QList<QVariantList> filas = paginas_->rows(leidas_, kPagina);
    // The count advances by the rows actually returned. For 450 rows that means pages of 200, 200
    // and 50, after which leidas_ equals count and paging stops.
    leidas_ += int(filas.size());
    for (const QVariantList& fila : filas) {
        const Entrada e = entradapagina_(fila);
        auto* item = new QListWidgetItem(e.texto, lista);
        item->setData(Qt::UserRole, e.codigo);
    }
}

void SelectorLista::elegir() {
    const QListWidgetItem* actual = lista->currentItem();
    // An item with empty text is ignored in the same way as no current item.
    if (!actual || actual->text().isEmpty())
        return;
    if (entregar(actual->data(Qt::UserRole).toLongLong()))
        unload();
}

void SelectorLista::quitaractual(const QString& mensaje) {
    tav::dialogs::avisar(mensaje, tav::dialogs::Icon::Warning);
    // takeItem releases the item from the list, so deleting it here frees it.
    delete lista->takeItem(lista->currentRow());
}

std::optional<PacienteElegido> SelectorLista::pacienteelegido(qint64 codigo) {
    std::optional<PacienteElegido> paciente = PacienteElegido::leer(codigo);
    // When leer finds no patient, the entry is dropped with PacienteElegido::borrado() as the
    // message.
    if (!paciente)
        quitaractual(PacienteElegido::borrado());
    return paciente;
}

void SelectorLista::llenarconpacientes() {
    llenarporpaginas(std::make_unique<tav::data::PagedRows>(busquedas::pacientesporprimernombre()),
                     [](const QVariantList& fila) {
                         const QVariant codigo = fila.value(busquedas::kCodigo);
                         // A tab separates the code from the names, and each column is found by
                         // busquedas' index constants.
                         return Entrada{codigo.toLongLong(), codigo.toString() + QLatin1Char('\t') +
                                                                 fila.value(busquedas::kNombre).toString() +
                                                                 QStringLiteral(", ") +
                                                                 fila.value(busquedas::kApellido).toString()};
                     });
}
