#pragma once

#include "platform/forms/form.h"
#include "shared/interfaces.h"

class QAction;
namespace tav::report {
class Layout;
}
class QMdiArea;
class QMenu;
class QMenuBar;

/// The main window: a frame of child windows under six menus, with the panel `Form4` as its first
/// child. The login opens it; "Salir" and "Cerrar Sesion" close it with every window of the session.
class MDIForm1 : public tav::forms::Form, public CierreSesion {
    Q_OBJECT
public:
    MDIForm1();

    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    /// Closes the login window, shows the panel, reads the card percentage and shows the menu
    /// "Inventario" by its rule.
    void MDIForm_Load();

    void llenaresul_Click();
    void sesion_Click();
    void salir_Click();
    void fac_Click();
    void refactura_Click();
    void anular_Click();
    void busqueda_Click();
    void paci_Click();
    void exa_Click();
    void emple_Click();
    void Contseg_Click();
    void doc_Click();
    void comi_Click();
    void rcomi_Click();
    void PRESEG_Click();
    void contra_Click();
    void modifval_Click();
    void dat_Click();
    void respaldo_Click();
    void rer_Click();
    void cumple_Click();
    void repexamas_Click();
    void cortedia_Click();
    void listadoc_Click();
    void lista_Click();
    void membre_Click();
    void blanc_Click();
    void repexpa_Click();
    void LMT_Click();
    void factpar_Click();
    void pagad_Click();
    void imprere_Click();
    void impresul_Click();
    void histcam_Click();
    /// "Hemograma en Blanco" of the menu "Inventario": the blank blood-count sheet.
    void FMhemograma_Click();
    void FMpendientes_Click();
    /// "Insumos por Examen" of the menu "Inventario": the inventory window, modal.
    void FMinsumosexamen_Click();
    void FMagotados_Click();
    void FMganancias_Click();
    void agreforresul_Click();
    void parametros_Click();
    void modresul_Click();
    void FMIIP_Click();
    void FMDIIinsumos_Click();
    void Ord_Click();
    void RIMorden_Click();
    void canord_Click();
    void busord_Click();
    void corteintervalo_Click();
    void FMRVT_Click();
    void FMDIRAN_Click();
    void imprifactanu_Click();
    void faccob_Click();
    void facxcob_Click();
    void segpag_Click();
    void MNMIST_Click();
    void MNDTE_Click();

    /// The card-percentage editor: after a warning, asks for the percentage until the answer is a
    /// number from 0 to 100 (Cancel gives up without writing) and stores it as a whole number.
    void definirporcentajetarjeta();
    /// The profit report's date range `Form29`, shown modally.
    void mostrarganancias();

    /// "Cerrar Sesion": closes every window of the session, ends the session and opens the login
    /// window again; a window that refuses to close keeps them all, as "Salir" does.
    void cerrarsesion() override;

    /// The rule of the menu "Inventario": shown to administrators once any of its items opens a built
    /// window. An item whose window is not built yet stays hidden.
    static bool inventariovisible(bool administrador, bool algunoConstruido);

protected:
    /// The window's close box asks the question of Ctrl+X; Yes leaves the program as "Salir" does.
    void closeEvent(QCloseEvent* event) override;

public:
    QMenuBar* MenuBar;
    QMdiArea* Area;

    QMenu* archivo;
    QMenu* control;
    QMenu* credd;
    QMenu* reportes;
    QMenu* cam;
    QMenu* FMinv;
    QMenu* backup;
    QAction* llenaresul;
    QAction* sepa8;
    QAction* imprere;
    QAction* impresul;
    QAction* sepa9;
    QAction* sesion;
    QAction* salir;
    QAction* Ord;
    QAction* canord;
    QAction* busord;
    QAction* RIMorden;
    QAction* sepa7;
    QAction* fac;
    QAction* refactura;
    QAction* anular;
    QAction* imprifactanu;
    QAction* busqueda;
    QAction* sepa6;
    QAction* doc;
    QAction* comi;
    QAction* SEPA2;
    QAction* paci;
    QAction* exa;
    QAction* emple;
    QAction* Contseg;
    QAction* PRESEG;
    QAction* sepa3;
    QAction* factpar;
    QAction* faccob;
    QAction* pagad;
    QAction* cortedia;
    QAction* corteintervalo;
    QAction* FMRVT;
    QAction* FMDIRAN;
    QAction* facxcob;
    QAction* rcomi;
    QAction* segpag;
    QAction* repexpa;
    QAction* repexamas;
    QAction* SEPA1;
    QAction* rer;
    QAction* cumple;
    QAction* listadoc;
    QAction* lista;
    QAction* membre;
    QAction* blanc;
    QAction* modifval;
    QAction* histcam;
    QAction* FMIIP;
    QAction* FMDIIinsumos;
    QAction* FMhemograma;
    QAction* FMpendientes;
    QAction* FMinsumosexamen;
    QAction* FMagotados;
    QAction* FMganancias;
    QAction* contra;
    QAction* dat;
    QAction* sepa4;
    QAction* agreforresul;
    QAction* parametros;
    QAction* modresul;
    QAction* LMT;
    QAction* sepa5;
    QAction* MNMIST;
    QAction* MNDTE;
    QAction* respaldo;

private:
    /// Fills the header of report `numero` and previews `layout` from its command as designed.
    static void mostrarreporte(int numero, tav::report::Layout& layout, bool modal);
};
