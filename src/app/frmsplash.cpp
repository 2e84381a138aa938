/*
 * Builds and runs the splash window, a frameless fixed-size window with a raised panel. The panel
 * holds the logo, title, version, platform name, company line and warning, placed in pixels inside
 * it. A two-second timer, any key, or a click on the panel each unload the window, but only the
 * timer path then shows the login window. Form_Load replaces the placeholder title and version
 * texts with the program's own.
 */
#include "app/frmsplash.h"

#include "app/form7.h"
#include "platform/dialogs/dialogs.h"
#include "platform/widgets/clickablelabel.h"
#include "shared/centrar.h"
#include "shell/imagenes.h"
#include "shell/reglas/version.h"

#include <QFrame>
#include <QLabel>
#include <QSysInfo>

using tav::forms::toPixels;

namespace {

// Places a label and sets its point size and weight in one call. It returns the same label, so
// creating, placing and styling a label fit in a single assignment.
QLabel* rotulo(QLabel* l, int x, int y, int w, int h, int puntos, bool negrita = false) {
    l->setGeometry(x, y, w, h);
    QFont f = l->font();
    f.setPointSize(puntos);
    f.setBold(negrita);
    l->setFont(f);
    return l;
}

} // namespace

frmSplash::frmSplash() {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFocusPolicy(Qt::StrongFocus);
    // The window is sized in twips, like the panel's outer geometry converted by toPixels below.
    // The widgets inside the panel use plain pixel numbers instead.
    resizeTwips(7380, 4245);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("frmSplash { background: #d8e4f0; }"));

    Frame1 = make<tav::widgets::ClickableFrame>(QStringLiteral("Frame1"));
    Frame1->setGeometry(toPixels(120), toPixels(120), toPixels(7080), toPixels(4050));
    Frame1->setFrameShape(QFrame::StyledPanel);
    Frame1->setFrameShadow(QFrame::Raised);
    Frame1->setAutoFillBackground(true);
    QPalette fondo = Frame1->palette();
    fondo.setColor(QPalette::Window, QColor(0xfb, 0xfc, 0xfe));
    Frame1->setPalette(fondo);

    imgLogo = make<QLabel>(QStringLiteral("imgLogo"), Frame1);
    imgLogo->setGeometry(18, 34, 130, 130);
    imgLogo->setPixmap(imagenes::logo(130, 130));

    lblProductName =
        rotulo(make<QLabel>(QStringLiteral("lblProductName"), Frame1), 166, 30, 290, 46, 26, true);
    lblProductName->setText(QStringLiteral("Tavirel"));
    lblProductName->setStyleSheet(QStringLiteral("color: #1d4f86;"));
    Label2 = rotulo(make<QLabel>(QStringLiteral("Label2"), Frame1), 168, 78, 290, 40, 10);
    Label2->setText(QStringLiteral("Sistema de Gestion de\nLaboratorios Clinicos"));
    lblVersion = rotulo(make<QLabel>(QStringLiteral("lblVersion"), Frame1), 168, 126, 290, 20, 10, true);
    lblVersion->setText(QStringLiteral("Version"));
    lblPlatform = rotulo(make<QLabel>(QStringLiteral("lblPlatform"), Frame1), 168, 148, 290, 20, 9);
    lblPlatform->setText(QSysInfo::prettyProductName());

    Line1 = make<QFrame>(QStringLiteral("Line1"), Frame1);
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    // The panel's width less 32 leaves a 16-pixel margin on each side of the rule.
    Line1->setGeometry(16, 184, toPixels(7080) - 32, 4);

    lblCompany = rotulo(make<QLabel>(QStringLiteral("lblCompany"), Frame1), 18, 194, 340, 18, 9, true);
    lblCompany->setText(QStringLiteral("Tavirelmon Sistemas Clinicos"));
    // With x equal to the panel width minus 76 and a width of 58, the initials end 18 pixels short
    // of the right edge. That matches the 18-pixel left margin of the company line.
    lblInitials = rotulo(make<QLabel>(QStringLiteral("lblInitials"), Frame1), toPixels(7080) - 76, 194, 58,
                         18, 9, true);
    lblInitials->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblInitials->setText(QStringLiteral("TSC"));
    lblWarning =
        rotulo(make<QLabel>(QStringLiteral("lblWarning"), Frame1), 18, 214, toPixels(7080) - 36, 44, 7);
    lblWarning->setWordWrap(true);
    lblWarning->setStyleSheet(QStringLiteral("color: #555;"));
    lblWarning->setText(
        QStringLiteral("Advertencia: este programa esta protegido por las leyes de derechos de autor. "
                       "Su reproduccion o distribucion sin autorizacion esta prohibida."));

    // The 2000 interval is the two seconds the splash stays up before Timer1_Timer runs.
    Timer1 = new tav::forms::Timer(this, QStringLiteral("Timer1"), 2000);

    on(Timer1, &tav::forms::Timer::timeout, &frmSplash::Timer1_Timer);
    on(Frame1, &tav::widgets::ClickableFrame::clicked, &frmSplash::Frame1_Click);
    onKeyPress(this, &frmSplash::Form_KeyPress);
    centrarenpantalla(*this);
}

void frmSplash::Form_Load() {
    // The texts are set at load rather than in the constructor, so the "Version" and "Tavirel"
    // placeholders are replaced each time the form loads.
    lblVersion->setText(versionprograma());
    lblProductName->setText(tav::dialogs::programTitle());
}

void frmSplash::Timer1_Timer() {
    // The splash unloads itself first. The login window is then fetched and shown only if it is
    // still loaded afterwards.
    unload();
    Form7& login = tav::forms::get<Form7>();
    if (login.isLoaded())
        login.showModeless();
}

void frmSplash::Form_KeyPress(int& keyAscii) {
    // The key's value is ignored, so any key closes the splash. Like the frame click, this path
    // does not open the login window.
    Q_UNUSED(keyAscii)
    unload();
}

void frmSplash::Frame1_Click() {
    unload();
}
