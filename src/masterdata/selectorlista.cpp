#include "masterdata/selectorlista.h"

#include "platform/data/db.h"
#include "platform/data/pagedrows.h"

#include <QListWidget>
#include <QScrollBar>
#include <QSqlQuery>
#include <QVBoxLayout>

SelectorLista::SelectorLista(const QString& titulo, const QString& nombrelista) {
    setWindowTitle(titulo);
    lista = make<QListWidget>(nombrelista);
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(lista);
    setFixedSize(tav::forms::toPixels(4800), tav::forms::toPixels(5400));
}

void SelectorLista::llenar(const QString& sql, const std::function<QString(const QSqlQuery&)>& entrada) {
    QSqlQuery q = tav::data::exec(sql);
    while (q.next()) {
        auto* item = new QListWidgetItem(entrada(q), lista);
        item->setData(Qt::UserRole, q.value(0).toLongLong());
    }
}

void SelectorLista::llenarporpaginas(std::unique_ptr<tav::data::PagedRows> filas,
                                     std::function<QString(const QVariantList&)> entrada) {
    paginas_ = std::move(filas);
    entradapagina_ = std::move(entrada);
    leidas_ = 0;
    lista->clear();
    siguientepagina();
    QObject::connect(lista->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int valor) {
        if (valor >= lista->verticalScrollBar()->maximum())
            siguientepagina();
    });
}

void SelectorLista::siguientepagina() {
    constexpr int kPagina = 200;
    if (!paginas_ || leidas_ >= paginas_->count())
        return;
    const QList<QVariantList> filas = paginas_->rows(leidas_, kPagina);
    leidas_ += int(filas.size());
    for (const QVariantList& fila : filas) {
        auto* item = new QListWidgetItem(entradapagina_(fila), lista);
        item->setData(Qt::UserRole, fila.value(0).toLongLong());
    }
}

void SelectorLista::elegir() {
    const QListWidgetItem* actual = lista->currentItem();
    if (!actual || actual->text().isEmpty())
        return;
    if (entregar(actual->data(Qt::UserRole).toLongLong()))
        unload();
}

void SelectorLista::llenarconpacientes() {
    llenarporpaginas(std::make_unique<tav::data::PagedRows>(tav::data::PagedRows::Query{
                         QStringLiteral("Pacientes"),
                         QStringLiteral("cod_paciente"),
                         {QStringLiteral("cod_paciente"), QStringLiteral("nombre_paciente"),
                          QStringLiteral("apellido_paciente")},
                         QString(),
                         {},
                         QStringLiteral("nombre_paciente, cod_paciente")}),
                     [](const QVariantList& fila) {
                         return fila.value(0).toString() + QLatin1Char('\t') + fila.value(1).toString() +
                                QStringLiteral(", ") + fila.value(2).toString();
                     });
}
