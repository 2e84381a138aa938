#pragma once

#include "masterdata/ventanaedicion.h"

#include <QtGlobal>

#include <optional>

namespace pacientes {
struct Datos;
struct Listado;
enum class Falta;
} // namespace pacientes

class QCheckBox;
class QComboBox;
namespace tav::widgets {
class DateBox;
}
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

/// The patients window "Pantalla de Edicion de Pacientes": lists and searches the patients, shows
/// one with its age and insurer, adds, changes and deletes patients and opens a patient's history.
/// A panel window of the main window (panel code 5).
class Form5 : public VentanaEdicion {
    Q_OBJECT
public:
    Form5();

    // Public procedures.
    /// Back to browsing.
    void CANCELA();
    void configurar_grilla();
    void calculoedad();

    void Form_Load() override;
    void Text1_Change();
    void Grid1_Click();
    void DT_Change();
    void agregar_Click();
    void modificar_Click();
    void guardar_Click();
    void cancelar_Click();
    void eliminar_Click();
    void Command1_Click();
    void Option1_Click();
    void Option2_Click();
    void Combo1_KeyPress(int& keyAscii);
    void Combo2_KeyPress(int& keyAscii);

    /// The birth date the date picker holds; an invalid date when it shows no date.
    QDate fechanacimiento() const;
    void setFechanacimiento(const QDate& date);

    // Window state.
    qint64 pacienteactual = 0;            ///< the patient the fields show; 0 before a row is loaded
    Modo modoedicion = Consulta;          ///< set only by ponermodo()
    QString seguroanterior;               ///< the insurer box's text when "Modificar" was pressed
    std::optional<qint64> codigoanterior; ///< the code of the insurer it showed then

    QLabel* Label12;
    QLineEdit* Text2;
    QLineEdit* Text3;
    QComboBox* Combo2;
    tav::widgets::DateBox* DT;
    QLineEdit* Text4;
    QLineEdit* Text5;
    QLineEdit* Text6;
    QLineEdit* Text7;
    QLineEdit* Text9;
    QGroupBox* Frame2;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QComboBox* Combo1;
    QGroupBox* Frame3;
    QCheckBox* Check1;
    QPushButton* Command1;
    QGroupBox* Frame4;
    QRadioButton* Option3;
    QRadioButton* Option4;
    QLineEdit* Text1;

private:
    /// Enters `modo`, enabling the controls as that mode's row of the window's table says.
    void ponermodo(Modo modo);
    /// The insurer box is enabled while editing with "Con Seguro" chosen.
    void ponerseguro();
    /// The fields as shown; nothing when the birth date box refuses its date.
    std::optional<pacientes::Datos> leercampos();
    std::optional<Rechazo> rechazo(pacientes::Falta falta, const pacientes::Datos& datos);
    int llenarlista();
    void escribirfila(int fila, const pacientes::Listado& p);
    void cargarfila(int fila);
    void copiarcampos(int fila);
    void edadcorta();
    /// The insurer box shows `texto` for insurer `codigo` as its one entry, the code as its data.
    void mostrarentrada(const QString& texto, qint64 codigo);
    /// The code of the insurer entry the box shows; none when it shows no entry.
    std::optional<qint64> seguromostrado() const;
    /// Shows again the insurer the box showed when "Modificar" was pressed.
    void volverseguroanterior();
    void mostrarseguro();
    void llenarseguros();
    void relistar();
    void recargar();
};
