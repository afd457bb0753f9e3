#include "conversion.h"

#include <cstdint>
#include <limits>

std::optional<int> StrToInt(const QString& texte) {
    int i = 0;
    while (i < texte.size() && texte.at(i) == QLatin1Char(' '))
        ++i;
    bool negatif = false;
    if (i < texte.size() && (texte.at(i) == QLatin1Char('-') || texte.at(i) == QLatin1Char('+')))
        negatif = texte.at(i++) == QLatin1Char('-');
    if (i == texte.size())
        return std::nullopt;
    std::int64_t n = 0;
    for (; i < texte.size(); ++i) {
        const QChar c = texte.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        n = n * 10 + (c.unicode() - '0');
        if (n > std::int64_t(std::numeric_limits<int>::max()) + 1)
            return std::nullopt;
    }
    if (negatif)
        n = -n;
    if (n > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(n);
}

QString pasUnEntier(const QString& texte) {
    return QStringLiteral("'%1' n'est pas une valeur entière correcte").arg(texte);
}
