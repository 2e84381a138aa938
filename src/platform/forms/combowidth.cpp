#include "platform/forms/combowidth.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <utility>

namespace tav::forms {

namespace {

// Room beside a text in a combo box's field: a line edit's margins and its cursor, or the margins of
// the label a closed box draws.
constexpr int kMargenTexto = 6;

// Measures only what changed: the entries a fill inserts or a change rewrites, against the widest text
// measured so far. Everything is measured again only when the measure itself may have changed (the
// font, the style, the box shown or polished) or the model was reset. The box never narrows, so an
// entry removed needs nothing.
class AnchoDeTextos : public QObject {
public:
    explicit AnchoDeTextos(QComboBox* combo) : QObject(combo), combo_(combo) {
        combo->installEventFilter(this);
        QAbstractItemModel* modelo = combo->model();
        connect(modelo, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex& padre, int primera, int ultima) {
                    if (padre == combo_->rootModelIndex())
                        medirFilas(primera, ultima);
                });
        connect(modelo, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& desde, const QModelIndex& hasta) {
                    if (desde.parent() == combo_->rootModelIndex())
                        medirFilas(desde.row(), hasta.row());
                });
        connect(modelo, &QAbstractItemModel::modelReset, this, [this] { medirTodo(); });
        connect(combo, &QComboBox::editTextChanged, this, [this](const QString& texto) {
            const QFontMetrics fm(combo_->font());
            medir(fm, texto);
            ensanchar();
        });
    }

    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Polish:
        case QEvent::FontChange:
        case QEvent::StyleChange:
            medirTodo();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void medirTodo() {
        avance_ = -1;
        masAncho_.clear();
        ancho_ = 0;
        const QFontMetrics fm(combo_->font());
        medir(fm, combo_->placeholderText());
        for (int i = 0; i < combo_->count(); ++i)
            medir(fm, combo_->itemText(i));
        if (combo_->isEditable())
            medir(fm, combo_->currentText());
        ensanchar();
    }

    void medirFilas(int primera, int ultima) {
        const QFontMetrics fm(combo_->font());
        for (int i = std::max(0, primera); i <= ultima && i < combo_->count(); ++i)
            medir(fm, combo_->itemText(i));
        ensanchar();
    }

    // A text wider than the widest so far sets the box's width; the style is asked only then.
    void medir(const QFontMetrics& fm, const QString& texto) {
        if (texto.isEmpty())
            return;
        const int avance = fm.horizontalAdvance(texto);
        if (avance <= avance_)
            return;
        avance_ = avance;
        masAncho_ = texto;
        ancho_ = 0;
    }

    void ensanchar() {
        // The frame and the arrow around the text differ for an editable box or one without a frame.
        const std::pair<bool, bool> forma{combo_->isEditable(), combo_->hasFrame()};
        if (ancho_ == 0 || forma != forma_) {
            forma_ = forma;
            ancho_ = comboWidthFor(*combo_, masAncho_);
        }
        if (ancho_ <= combo_->minimumWidth())
            return;
        if (combo_->maximumWidth() < ancho_)
            combo_->setMaximumWidth(ancho_);
        combo_->setMinimumWidth(ancho_);
    }

    QComboBox* combo_;
    int avance_ = -1;  // the widest text's advance in the box's font
    QString masAncho_; // that text
    int ancho_ = 0;    // the box's width for it; 0: not measured yet
    std::pair<bool, bool> forma_{false, true};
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
