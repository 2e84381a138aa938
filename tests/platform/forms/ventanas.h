#pragma once

// The windows the window runtime's tests drive, and what they did.

#include "platform/data/db.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/form.h"
#include "platform/widgets/clickablelabel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTemporaryDir>

namespace formstest {

using namespace tav;

inline QStringList g_log; // what the windows of these tests did, in order

// A card-data dialog: its public variables outlive it.
class Tarjeta : public forms::Form {
public:
    struct State {
        QString numtarjeta;
        int honduras = 0;
    };
    static State& vars() { return forms::state<Tarjeta>(); }

    QLineEdit* Text1 = make<QLineEdit>(QStringLiteral("Text1"));
    QPushButton* Command1 = make<QPushButton>(QStringLiteral("Command1"));
    QPushButton* Command2 = make<QPushButton>(QStringLiteral("Command2"));

    Tarjeta() {
        Text1->setText(QStringLiteral("design"));
        on(Command1, &QPushButton::clicked, &Tarjeta::Command1_Click);
        on(Command2, &QPushButton::clicked, &Tarjeta::Command2_Click);
    }
    void Form_Load() override {
        g_log << QStringLiteral("Tarjeta load");
        vars().honduras = 0;
    }
    void Form_Unload(int& cancel) override {
        Q_UNUSED(cancel)
        g_log << QStringLiteral("Tarjeta unload");
    }
    void Command1_Click() {
        vars().numtarjeta = Text1->text();
        vars().honduras = 1;
        unload();
        // The rest of the handler still runs on a live window.
        Text1->setText(QStringLiteral("after unload"));
        g_log << QStringLiteral("Command1 done");
    }
    void Command2_Click() { hide(); }
};

// A window that opens the card dialog modally and reads its variables once it has closed.
class Factura : public forms::Form {
public:
    QLabel* Label1 = make<QLabel>(QStringLiteral("Label1"));
    QPushButton* Command1 = make<QPushButton>(QStringLiteral("Command1"));
    QLineEdit* Text2 = make<QLineEdit>(QStringLiteral("Text2"));
    forms::Timer* Timer1 = new forms::Timer(this, QStringLiteral("Timer1"), 1000);
    widgets::ClickableLabel* Label6 = make<widgets::ClickableLabel>(QStringLiteral("Label6"));
    widgets::ClickableFrame* Frame1 = make<widgets::ClickableFrame>(QStringLiteral("Frame1"));
    QLabel* Label2 = make<QLabel>(QStringLiteral("Label2"), Frame1);
    QComboBox* Combo1 = make<QComboBox>(QStringLiteral("Combo1"));
    QLineEdit* Text3 = make<QLineEdit>(QStringLiteral("Text3"));
    QLineEdit* Text4 = make<QLineEdit>(QStringLiteral("Text4"));
    int ticks = 0;
    int clicks = 0;
    int frameClicks = 0;
    int cancelUnload = 0;

    Factura() {
        resize(300, 200);
        Label6->setGeometry(0, 0, 50, 20);
        Frame1->setGeometry(0, 50, 200, 100);
        Label2->setGeometry(10, 10, 50, 20);
        on(Command1, &QPushButton::clicked, &Factura::Command1_Click);
        on(Timer1, &forms::Timer::timeout, &Factura::Timer1_Timer);
        on(Label6, &widgets::ClickableLabel::clicked, &Factura::Label6_Click);
        on(Frame1, &widgets::ClickableFrame::clicked, [this] { ++frameClicks; });
        onKeyPress(Text2, &Factura::Text2_KeyPress);
        Combo1->setEditable(true);
        onKeyPress(Combo1, [](int& KeyAscii) { KeyAscii = 0; });
        onEvent(Text3, QEvent::FocusOut, &Factura::Text3_LostFocus);
        on(Text3, &QLineEdit::editingFinished,
           [this] { g_log << QStringLiteral("Text3 edited ") + Text3->text(); });
        onKeyPress(Text4, &Factura::Text4_KeyPress);
    }
    void Form_Unload(int& cancel) override {
        g_log << QStringLiteral("Factura unload");
        cancel = cancelUnload;
    }
    void Command1_Click() {
        g_log << QStringLiteral("before modal");
        forms::get<Tarjeta>().showModal();
        g_log << QStringLiteral("after modal");
        Label1->setText(Tarjeta::vars().numtarjeta);
    }
    void Timer1_Timer() { ++ticks; }
    void Text3_LostFocus() {
        g_log << QStringLiteral("Text3 lost focus");
        Text3->setText(Text3->text() + QStringLiteral(".00"));
    }
    void Label6_Click() { ++clicks; }
    // A price box: Enter, Backspace, '.', '/' and the digits pass; every key it sees is logged.
    void Text4_KeyPress(int& KeyAscii) {
        g_log << QStringLiteral("key %1").arg(KeyAscii);
        if (KeyAscii != 13 && KeyAscii != 8 && (KeyAscii < '.' || KeyAscii > '9'))
            KeyAscii = 0;
    }
    // Digits pass, letters are typed in upper case, Enter presses Command1, anything else is discarded.
    void Text2_KeyPress(int& KeyAscii) {
        const QChar c(KeyAscii);
        if (KeyAscii == 13)
            g_log << QStringLiteral("enter");
        else if (c.isLetter())
            KeyAscii = c.toUpper().unicode();
        else if (!c.isDigit() && KeyAscii != 8)
            KeyAscii = 0;
    }
};

// A window whose handler fails on the database halfway through its save.
class Guardar : public forms::Form {
public:
    QPushButton* guardar = make<QPushButton>(QStringLiteral("guardar"));
    QPushButton* Command2 = make<QPushButton>(QStringLiteral("Command2"));
    QPushButton* Command3 = make<QPushButton>(QStringLiteral("Command3"));
    QPushButton* Command4 = make<QPushButton>(QStringLiteral("Command4"));
    QPushButton* Command5 = make<QPushButton>(QStringLiteral("Command5"));
    bool canEnd = true;

    Guardar() {
        on(guardar, &QPushButton::clicked, &Guardar::guardar_Click);
        on(Command2, &QPushButton::clicked, [this] { canEnd = forms::programCanEnd(); });
        on(Command3, &QPushButton::clicked, &Guardar::Command3_Click);
        on(Command4, &QPushButton::clicked, &Guardar::Command4_Click);
        on(Command5, &QPushButton::clicked, &Guardar::Command5_Click);
    }
    // Presses "guardar" from code inside its own transaction and goes on writing.
    void Command4_Click() {
        data::Transaction t;
        guardar->click();
        g_log << QStringLiteral("after the click");
        data::exec(QStringLiteral("INSERT INTO t VALUES (?)"), {4});
        g_log << QStringLiteral("after the insert");
        t.commit();
    }
    // Presses "guardar" from code inside its own transaction, then drops the transaction.
    void Command5_Click() {
        data::Transaction t;
        guardar->click();
        g_log << QStringLiteral("after the click");
    }
    // Saves a row, then presses "guardar" from code inside the same transaction.
    void Command3_Click() {
        data::Transaction t;
        data::exec(QStringLiteral("INSERT INTO t VALUES (?)"), {3});
        guardar->click();
        t.commit();
    }
    void guardar_Click() {
        data::Transaction t;
        data::exec(QStringLiteral("INSERT INTO t VALUES (?)"), {1});
        data::exec(QStringLiteral("INSERT INTO nosuch VALUES (?)"), {2});
        t.commit();
    }
};

// A database of one table t (v INTEGER) in a folder of its own, open while this lives, with the window
// Guardar shown over it and its dialogs scripted; the window goes before the database closes.
struct BaseT {
    QTemporaryDir dir;
    BaseT() {
        data::openConnection(dir.filePath(QStringLiteral("t.db")), data::OpenMode::Create);
        data::exec(QStringLiteral("CREATE TABLE t (v INTEGER)"));
    }
    ~BaseT() { data::closeConnection(); }
};

struct GuardarSobreT : BaseT {
    tavtest::FormsHarness forms;
    tavtest::ScriptedDialogs dialogs;
    Guardar& g = forms::get<Guardar>();
    GuardarSobreT() { g.showModeless(); }
};

// A login window that gives up in its load.
class Ingreso : public forms::Form {
public:
    void Form_Load() override { unload(); }
};

// The main window: hosts child windows.
class Principal : public forms::Form {
public:
    QMdiArea* area = make<QMdiArea>(QStringLiteral("area"));
    Principal() { resize(toPixelsSize(14175, 9150)); }
    static QSize toPixelsSize(int w, int h) { return {forms::toPixels(w), forms::toPixels(h)}; }
    void Form_Load() override {
        area->resize(size());
        forms::setChildHost(area);
    }
    void Form_Unload(int& cancel) override {
        Q_UNUSED(cancel)
        g_log << QStringLiteral("Principal unload");
    }
};

class Panel : public forms::Form {
public:
    QLineEdit* Text1 = make<QLineEdit>(QStringLiteral("Text1"));
    Panel() {
        setWindowFlags(Qt::FramelessWindowHint);
        resizeTwips(13995, 1095);
    }
    void Form_Unload(int& cancel) override {
        Q_UNUSED(cancel)
        g_log << QStringLiteral("Panel unload");
    }
};

// A dialog with a default and a cancel button, and a button of its own.
// A window that asks as it loads, before it shows.
class Cargando : public forms::Form {
public:
    void Form_Load() override { dialogs::msgbox(QStringLiteral("Fecha incompleta")); }
};

// A child window of the main window's area by design that asks as it loads, before it shows.
class CargandoHija : public forms::Form {
public:
    CargandoHija() {
        setWindowFlags(Qt::FramelessWindowHint);
        setChildPlace(1500, 750);
        resize(240, 120);
    }
    void Form_Load() override { dialogs::msgbox(QStringLiteral("Fecha incompleta")); }
};

class Dialogo : public forms::Form {
public:
    QLineEdit* Text1 = make<QLineEdit>(QStringLiteral("Text1"));
    QComboBox* Combo1 = make<QComboBox>(QStringLiteral("Combo1"));
    QPushButton* Command1 = make<QPushButton>(QStringLiteral("Command1"));
    QPushButton* Command2 = make<QPushButton>(QStringLiteral("Command2"));
    QPushButton* Command3 = make<QPushButton>(QStringLiteral("Command3"));
    Dialogo() {
        Combo1->setEditable(true);
        for (QPushButton* b : {Command1, Command2, Command3}) {
            b->setAutoDefault(false);
            on(b, &QPushButton::clicked, [b] { g_log << b->objectName(); });
        }
        setDefaultButton(Command1);
        setCancelButton(Command2);
    }
};

} // namespace formstest
