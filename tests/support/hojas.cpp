#include "support/hojas.h"

namespace tavtest {

QStringList hojadedoslineas(int plantilla, const QStringList& valores, const QString& comentario,
                            bool vacias) {
    const QChar segunda = plantilla == 3 ? QLatin1Char('D') : QLatin1Char('E');
    QStringList celdas;
    for (int i = 0; i < valores.size(); ++i) {
        const QChar letra = i < 2 ? QLatin1Char('B') : segunda;
        if (vacias || !valores[i].isEmpty())
            celdas << QString(letra) + QString::number(i % 2 + 1) + QLatin1Char('=') + valores[i];
        if (plantilla == 3 && i % 2 == 1)
            celdas << QString(letra) + QStringLiteral("8=     VALORES");
    }
    return celdas << QStringLiteral("W=") + comentario;
}

} // namespace tavtest
