#include "platform/forms/combowidth.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace tav::forms {

namespace {

// Room beside a text in a combo box's field: a line edit's margins and its cursor, or the margins of
// the label a closed box draws.
constexpr int kMargenTexto = 6;

class AnchoDeTextos : public QObject {
public:
    explicit AnchoDeTextos(QComboBox* combo) : QObject(combo), combo_(combo) {
        combo->installEventFilter(this);
        const auto ajustar = [this] { ajustarAncho(); };
        QAbstractItemModel* modelo = combo->model();
        connect(modelo, &QAbstractItemModel::rowsInserted, this, ajustar);
        connect(modelo, &QAbstractItemModel::dataChanged, this, ajustar);
        connect(modelo, &QAbstractItemModel::modelReset, this, ajustar);
        connect(combo, &QComboBox::editTextChanged, this, ajustar);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Polish:
        case QEvent::FontChange:
        case QEvent::StyleChange:
            ajustarAncho();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void ajustarAncho() {
        int ancho = comboWidthFor(*combo_, combo_->placeholderText());
        for (int i = 0; i < combo_->count(); ++i)
            ancho = std::max(ancho, comboWidthFor(*combo_, combo_->itemText(i)));
        if (combo_->isEditable())
            ancho = std::max(ancho, comboWidthFor(*combo_, combo_->currentText()));
        if (ancho <= combo_->minimumWidth())
            return;
        if (combo_->maximumWidth() < ancho)
            combo_->setMaximumWidth(ancho);
        combo_->setMinimumWidth(ancho);
    }

    QComboBox* combo_;
};

} // namespace

int comboWidthFor(const QComboBox& combo, const QString& text) {
    if (text.isEmpty())
        return 0;
    QStyleOptionComboBox opcion;
    opcion.initFrom(&combo);
    opcion.editable = combo.isEditable();
    opcion.frame = combo.hasFrame();
    const QFontMetrics fm(combo.font());
    const int texto = fm.horizontalAdvance(text) + kMargenTexto;
    // What the style keeps around the field (frame, arrow) in a box of any width.
    opcion.rect = QRect(0, 0, 1000, fm.height() + 8);
    const QRect campo =
        combo.style()->subControlRect(QStyle::CC_ComboBox, &opcion, QStyle::SC_ComboBoxEditField, &combo);
    const int alrededor = opcion.rect.width() - campo.width();
    const QSize estilo =
        combo.style()->sizeFromContents(QStyle::CT_ComboBox, &opcion, QSize(texto, fm.height()), &combo);
    return std::max(texto + alrededor, estilo.width());
}

void widenToTexts(QComboBox* combo) {
    new AnchoDeTextos(combo);
}

} // namespace tav::forms
