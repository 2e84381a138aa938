#pragma once

#include "platform/widgets/gesture.h"
#include "platform/widgets/retyping.h"

#include <QDate>
#include <QLineEdit>
#include <QPointer>

#include <initializer_list>
#include <optional>

class QCalendarWidget;

namespace tav::widgets {

/// The messages that refuse a date typed incomplete, and one that does not exist (31/02/2000) or
/// lies outside the box's range.
inline QString dateIncompleteText() {
    return QStringLiteral("La fecha debe escribirse completa en la forma dd/mm/yyyy");
}
inline QString dateInvalidText() {
    return QStringLiteral("La fecha no es valida");
}

/// Marks each of `controles` as one that only discards or closes ("Cancelar", "Salir", "limpiar"):
/// a click on it leaves a date box whose date is not whole without a word, and it acts. Such a
/// control reads no date; any other control clicked while the date is not whole does not act.
void marcarDescarte(std::initializer_list<QWidget*> controles);

/// The program's date box: a text box with the mask dd/mm/yyyy and a button that opens a calendar.
/// Its text is its only state, read as day, month and year: no time of day, no time zone. Any focus
/// that is not a click selects the whole date, which digits then fill from its first section. The
/// mouse acts by gestures, each decided by its first press: into a box the clerk is not typing in
/// (the focus elsewhere, or the box given back to the clerk by a message or with its window) it
/// keeps what that gave (the whole date selected, or the caret of a refused date), into the box being
/// typed in it selects the section clicked; the second and third press of a double or triple click,
/// and a drag, change nothing. It takes digits only:
/// "/", "-" or "." after one digit of the day or the month completes it ("5/" is "05"), and a date
/// pasted is read as people write it ("3/5/1987", "20051985") or refused whole. Escape, while the
/// text differs from the date the box showed when the editing began, brings that date back; else it
/// goes on to the window. Tab, Enter or a click away from a date not whole refuse it as a courtesy
/// (the clicked control does not act, unless it only discards: marcarDescarte()): actions read the
/// box only through fecha(), the guard. After a refusal the clerk finishes the date: an incomplete one
/// keeps what was typed with the caret where the typing goes on, a whole one is selected whole to be
/// typed over (replaceOnTyping()). The wheel changes nothing.
class DateBox : public QLineEdit, public ReplacesOnTyping {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr);

    /// Writes `date` as the text; a null date blanks it.
    void setDate(const QDate& date);
    /// The date shown when the text is a whole, possible date within the range (a null date for a
    /// blank box that may be blank). Otherwise it is refused with a message, the focus goes back to
    /// the box with its text kept (see replaceOnTyping()), and nothing is given: the caller stops.
    std::optional<QDate> fecha();
    /// As fecha() without a word: a null date while the text is not a date. For what follows the
    /// typing (an age, a listing).
    QDate fechaMostrada() const;

    void setMinimumDate(const QDate& date) { minimo_ = date; }
    void setMaximumDate(const QDate& date) { maximo_ = date; }
    /// The box may show no date: a blank text, given as a null date.
    void setBlankAllowed(bool allowed) { blanco_ = allowed; }
    /// The calendar the button opens, made at its first opening.
    QCalendarWidget* calendarWidget() const { return calendario_; }
    /// The keys given back to the box by a message (a refusal of its date, or any other message that
    /// leaves the keys there): an incomplete date keeps what was typed, nothing selected, the caret
    /// after its last digit (at its first blank), so the digits typed next complete it; a whole date,
    /// refused as impossible or by the window, is selected whole, so the date typed next replaces it.
    /// The box keeps that when the focus comes back to it, and the first click into it keeps it too.
    void replaceOnTyping() override;

    /// Room for the whole date besides Qt's minimum (a character, the margins, the button).
    QSize minimumSizeHint() const override {
        return QLineEdit::minimumSizeHint() +
               QSize(fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")), 0);
    }
    QSize sizeHint() const override { return {minimumSizeHint().width(), QLineEdit::sizeHint().height()}; }

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    enum class Lectura { Fecha, Incompleta, Invalida };
    Lectura leer(QDate* date = nullptr) const;
    // Shows the message refusing `lectura` and puts the focus back in the box to finish the date.
    void avisarYVolver(Lectura lectura);
    // As avisarYVolver() when the text is not a date (a courtesy on leaving); says whether it did.
    bool avisarYVolverSiNoEsFecha();
    void seleccionarSeccion();
    void seguirEscribiendo();
    bool completarSeccion();
    void pegar(const QString& texto);
    void atraparClic(QWidget* destino);
    void soltarClic();
    void abrirCalendario();

    QDate minimo_{1752, 9, 14};
    QDate maximo_{9999, 12, 31};
    bool blanco_ = false;
    QString antes_;           // the text when the editing began, which Escape brings back
    bool fuera_ = false;      // the focus went to another window or a popup, for a while
    bool primerClic_ = false; // the focus came for a press that has not reached the box yet
    // The box was given back to the clerk (by a message, or with its window) and nobody typed or
    // pressed in it since: its first press keeps what the box shows selected.
    bool devuelta_ = false;
    // A message gave the keys back with the date incomplete: until the clerk types or clicks, the caret
    // stays where the typing goes on, also when the focus comes back.
    bool seguir_ = false;
    Gesture gesto_;
    QCalendarWidget* calendario_ = nullptr;
    // The control a click took the focus to, and its children: they get no press nor release of
    // that click, and the release refuses the date. The catch lasts that one gesture.
    QList<QPointer<QWidget>> atrapados_;
    bool atrapando_ = false; // the application's events are watched for the end of that gesture
    bool pulsado_ = false;   // the press of that click came
    bool pendiente_ = false; // the focus left a date not whole, and no refusal nor press came since
};

} // namespace tav::widgets
