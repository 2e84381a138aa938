#pragma once

#include "platform/dialogs/dialogs.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QMessageBox;
class QWidget;

namespace tavtest {

/// Whether keys can be typed at the keyboard of the screen the program runs on: an X screen whose
/// server takes keys from a program (XTEST), as the screen of scripts/screen does. Headless, no.
bool hayteclado();

/// The top-level window of the program that has the keys: on an X screen, the one the server sends
/// them to (nullptr when another window has them, such as the window manager's own); headless, the
/// active window.
QWidget* ventanaconteclas();

/// How many times a test types each timing: enough to catch a failure that shows once in six tries.
constexpr int kVecesTecleo = 8;

/// A test's _data() rows of the pause, in ms, between an answer and the first key typed after it
/// (column "pausa"): at once, 40 ms and 80 ms later.
void filasdepausa();

/// Keys typed at the keyboard of the screen (hayteclado()), as a clerk's fingers type them: each one
/// pressed and released through the X server, on a thread of their own, at the times given whatever
/// the program does meanwhile, to whichever window the window system gives them to then.
class Dedos {
public:
    /// Types `teclas` (letters, digits, " " Space, "\t" Tab, "\r" Enter), key i `pausas[i]` ms after
    /// the release of the key before it (the first one after now); a missing pause is 30 ms.
    Dedos(const QString& teclas, const QList<int>& pausas);
    /// Waits until every key is typed.
    ~Dedos();
    Dedos(const Dedos&) = delete;
    Dedos& operator=(const Dedos&) = delete;

    /// Whether every key is typed.
    bool terminado() const;

private:
    struct Hilo;
    std::unique_ptr<Hilo> hilo_;
};

/// While it lives, shows the message `texto` on a real message box of Qt's own, over the window that
/// asks, and returns the answer given there; every message, that one too, goes to the script
/// `guion` first (which expects them in turn). Once the box has the keys (on an X screen: the server
/// sends them there), `alvercaja` runs with it, inside the box's own loop: it answers the box.
class CajaReal : public tav::dialogs::Provider {
public:
    CajaReal(tav::dialogs::Provider& guion, QString texto, std::function<void(QMessageBox&)> alvercaja);
    ~CajaReal() override;
    CajaReal(const CajaReal&) = delete;
    CajaReal& operator=(const CajaReal&) = delete;

    tav::dialogs::Answer message(const tav::dialogs::Message& m) override;
    std::optional<QString> input(const tav::dialogs::InputRequest& r) override;
    QString openFile(const tav::dialogs::FileRequest& r) override;
    QString saveFile(const tav::dialogs::FileRequest& r) override;
    QString chooseFolder(const tav::dialogs::FileRequest& r) override;
    std::optional<tav::dialogs::PrintTarget> choosePrinter(const tav::dialogs::PrintJob& j) override;
    std::optional<tav::dialogs::PrintTarget> defaultPrinter(const tav::dialogs::PrintJob& j) override;

private:
    tav::dialogs::Provider& guion_;
    QString texto_;
    std::function<void(QMessageBox&)> alvercaja_;
    tav::dialogs::Provider* qt_ = nullptr;
};

} // namespace tavtest
