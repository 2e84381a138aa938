/*
 * Reports whether windows show their titles, message texts and menu titles whole, returning a
 * readable fault text, or an empty string when nothing is cut. anchoTitulo measures a title in the
 * bold system title font. tituloCortado compares that width plus kBarraSinTitulo with the frame
 * and the screen. cajaCortada checks a message box's label first and then passes its title and
 * frame (from marco) to tituloCortado. menusCortados scans every visible menu bar in the
 * application.
 */
#include "support/titulos.h"

#include "support/gestos.h"

#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>

namespace tavtest {

int anchoTitulo(const QString& title) {
    QFont fuente = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    fuente.setBold(true);
    return QFontMetrics(fuente).horizontalAdvance(title);
}

QString tituloCortado(const QString& title, const QRect& marco, const QRect& pantalla) {
    const int letras = anchoTitulo(title);
    // kBarraSinTitulo is 128, so a frame 400 wide leaves 272 for the title; a title measuring 300
    // fails with "needs 300, has 272".
    const int cabe = marco.width() - kBarraSinTitulo;
    // A frame that reaches past the screen is reported before the title is measured.
    if (!pantalla.contains(marco))
        return QStringLiteral("'%1' %2,%3 %4x%5 past the screen's %6x%7")
            .arg(title.left(40))
            .arg(marco.x())
            .arg(marco.y())
            .arg(marco.width())
            .arg(marco.height())
            .arg(pantalla.width())
            .arg(pantalla.height());
    // A title wider than the screen can never fit, so the frame only has to span the screen: on a
    // screen 1920 wide it passes only at width 1920.
    if (letras + kBarraSinTitulo > pantalla.width())
        return marco.width() == pantalla.width() ? QString()
                                                 : QStringLiteral("'%1' %2 wide, not the screen's %3")
                                                       .arg(title.left(40))
                                                       .arg(marco.width())
                                                       .arg(pantalla.width());
    return letras <= cabe ? QString()
                          : QStringLiteral("'%1' needs %2, has %3 beside the frame's buttons")
                                .arg(title)
                                .arg(letras)
                                .arg(cabe);
}

QString cajaCortada(const QMessageBox* box) {
    const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label)
        return QStringLiteral("no text label");
    const QRect dentro = label->contentsRect();
    // The label's alignment and its word-wrap flag shape the text within the label's contents
    // rectangle, and both the width and the height must fit.
    const QRect necesita =
        QFontMetrics(label->font())
            .boundingRect(dentro, int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0),
                          label->text());
    if (necesita.width() > dentro.width() || necesita.height() > dentro.height())
        return QStringLiteral("the text needs %1x%2, its label gives %3x%4 in a box of %5x%6")
            .arg(necesita.width())
            .arg(necesita.height())
            .arg(dentro.width())
            .arg(dentro.height())
            .arg(box->width())
            .arg(box->height());
    // The text may fit its label while the label itself lies past the box's edges.
    if (!box->rect().contains(label->geometry()))
        return QStringLiteral("the text's label lies outside the box");
    // The available geometry leaves out the desktop's panels, so a box under a panel counts as
    // past the screen.
    return tituloCortado(box->windowTitle(), marco(*box), box->screen()->availableGeometry());
}

QStringList menusCortados() {
    QStringList out;
    // Every widget is scanned, not only top-level windows, because menu bars are child widgets.
    for (QWidget* w : QApplication::allWidgets()) {
        auto* barra = qobject_cast<QMenuBar*>(w);
        if (!barra || !barra->isVisible())
            continue;
        const QString ventana = QString::fromLatin1(barra->parentWidget()->metaObject()->className());
        for (QAction* menu : barra->actions()) {
            if (!menu->isVisible())
                continue;
            const QRect titulo = barra->actionGeometry(menu);
            // A title rectangle that is empty or not inside the bar is cut: a menu at 380..460 in
            // a bar 420 wide is reported.
            if (titulo.isEmpty() || !barra->rect().contains(titulo))
                out << QStringLiteral("%1 '%2' %3..%4 > %5")
                           .arg(ventana, menu->text())
                           .arg(titulo.left())
                           .arg(titulo.right())
                           .arg(barra->width());
        }
        // Qt shows this extension button when the menus do not all fit in the bar.
        for (QWidget* hijo : barra->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (hijo->objectName() == QLatin1String("qt_menubar_ext_button") && hijo->isVisible())
                out << ventana + QStringLiteral(" overflow");
    }
    return out;
}

} // namespace tavtest
