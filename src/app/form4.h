#pragma once

#include "platform/forms/form.h"
#include "shared/interfaces.h"

class QLabel;

namespace tav::widgets {
class ClickableLabel;
}

/// The main panel: a strip at the top of the main window with today's date, a running clock, the
/// signed-in user, the version and the shortcuts to patients, exams, employees, billing and results.
class Form4 : public tav::forms::Form, public PanelPrincipal {
    Q_OBJECT
public:
    Form4();

    void Form_Load() override;
    void Timer1_Timer();
    void Image1_Click();
    void Label6_Click();
    void Image2_Click();
    void Label7_Click();
    void Image3_Click();
    void Label8_Click();
    void Image4_Click();
    void Label9_Click();
    void Image5_Click();
    void Label10_Click();

    /// Shows the invoice search `Form9` modally.
    void mostrarbusquedafactura();
    /// Asks "Esta Seguro que Desea Salir del Sistema", No the default; Yes leaves the program as
    /// "Salir" does.
    void confirmarsalida();
    /// Previews the sales cut of the panel's day from `rsrcorte_Grouping` as it stands, without the
    /// report header.
    void imprimircortediario();
    /// Previews the exam list `DataReport3` without the report header.
    void imprimirlistaexamenes();
    /// Shows the date-range sales cut `Form8` modeless.
    void mostrarcorteintervalo();
    /// Asks for an invoice number and previews it on `DataReport4` without the report header; the
    /// number 0 is refused.
    void reimprimirfactura();

    void ocultar() override;
    void mostrar(int left, int top) override;

    tav::widgets::ClickableLabel* Image1;
    tav::widgets::ClickableLabel* Label6;
    tav::widgets::ClickableLabel* Image2;
    tav::widgets::ClickableLabel* Label7;
    tav::widgets::ClickableLabel* Image3;
    tav::widgets::ClickableLabel* Label8;
    tav::widgets::ClickableLabel* Image4;
    tav::widgets::ClickableLabel* Label9;
    tav::widgets::ClickableLabel* Image5;
    tav::widgets::ClickableLabel* Label10;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label15;
    QLabel* Label16;
    tav::forms::Timer* Timer1;
};

/// The time of day as the clock label shows it: the machine's long time format without its zone.
QString textohora(const QTime& hora);
