#include "masterdata/selectorlista.h"

#include "platform/data/db.h"

#include <QListWidget>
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

void SelectorLista::elegir() {
    const QListWidgetItem* actual = lista->currentItem();
    if (!actual || actual->text().isEmpty())
        return;
    if (entregar(actual->data(Qt::UserRole).toLongLong()))
        unload();
}
