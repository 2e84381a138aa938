#pragma once

#include "masterdata/ventanaedicion.h"

#include <QtGlobal>

#include <optional>

namespace examenes {
enum class Falta;
struct Listado;
} // namespace examenes

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

/// The exams window "Pantalla Edicion de Examenes": lists and searches the exam catalogue and adds,
/// changes and deletes one exam at a time; "+" opens the exam types window. A panel window of the
/// main window (panel code 6).
class Form6 : public VentanaEdicion {
    Q_OBJECT
public:
    Form6();

    // Public procedures.
    /// Back to browsing; empties the search box.
    void CANCELA();
    void configurar_grilla();

    void Form_Load() override;
    void Text1_Change();
    void Grid1_Click();
    void agregar_Click();
    void modificar_Click();
    void guardar_Click();
    void eliminar_Click();
    void cancelar_Click();
    void Command1_Click();
    void Combo1_KeyPress(int& keyAscii);
    void Text3_KeyPress(int& keyAscii);
    void Text5_KeyPress(int& keyAscii);

    // Window state.
    qint64 tipo = 0;      ///< the type code of the row last picked up
    qint64 examen = 0;    ///< the exam code of the row last picked up
    Modo modo = Consulta; ///< set only by ponermodo()

    QComboBox* Combo1;
    QPushButton* Command1;
    QComboBox* Combo2;
    QLineEdit* Text2;
    QLineEdit* Text3;
    QLineEdit* Text5;
    QLineEdit* Text4;
    QGroupBox* Frame2;
    QLabel* Label6;
    QLineEdit* Text1;

private:
    /// Enters `modo`, enabling the controls as that mode's row of the window's table says.
    void ponermodo(Modo modo);
    std::optional<Rechazo> rechazo(examenes::Falta falta);
    void escribirfila(int fila, const examenes::Listado& e);
    int llenarlista();
    void recogerfila(int fila);
    void buscartipo();
    /// The code of the type chosen in the type box; none when none is.
    std::optional<qint64> tipoelegido() const;
    void mostrarllenado();
    void llenartipos();
    void mostrarprimera();
    void recargar();
};
