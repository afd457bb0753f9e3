#include "chiffrement.h"

#include "panetext.h"

namespace chiffrement {

namespace {
std::string_view vue(const QByteArray& octets) {
    return std::string_view(octets.constData(), std::size_t(octets.size()));
}
} // namespace

QByteArray motDePasseDefaut() {
    const std::string_view defaut = cipher::motdepassedefaut();
    return QByteArray(defaut.data(), qsizetype(defaut.size()));
}

QString crypter(const QByteArray& codes, const QByteArray& motdepasse,
                cipher::Observateur* observateur) {
    const std::string chiffre = cipher::cryptage(vue(codes), vue(motdepasse), observateur);
    return QString::fromLatin1(chiffre.data(), qsizetype(chiffre.size()));
}

Resultat extraire(const QByteArray& codes) {
    std::string_view span;
    const cipher::Statut statut = cipher::extraction(vue(codes), span);
    if (statut != cipher::Statut::accepte)
        return {statut, QString()};
    const QByteArrayView octets(span.data(), qsizetype(span.size()));
    return {statut, panetext::majuscules(panetext::depuisCodes(octets))};
}

std::optional<QByteArray> codesExtraits(const QByteArray& codes) {
    std::string_view span;
    if (cipher::extraction(vue(codes), span) != cipher::Statut::accepte)
        return std::nullopt;
    const QByteArrayView octets(span.data(), qsizetype(span.size()));
    if (auto ascii = panetext::codesAscii(octets, true, false))
        return ascii;
    return panetext::versCodes(panetext::majuscules(panetext::depuisCodes(octets)));
}

cipher::Statut verifierDefaut(const QByteArray& codes) {
    return cipher::verification(vue(codes), cipher::motdepassedefaut());
}

Resultat decrypter(const QByteArray& codes, const QByteArray& motdepasse,
                   cipher::Observateur* observateur) {
    // An empty or too long password opens nothing.
    if (motdepasse.isEmpty() || motdepasse.size() > qsizetype(cipher::longueurmax))
        return {cipher::Statut::codeincorrect, QString()};
    std::string texte;
    const cipher::Statut statut =
        cipher::decryptage(vue(codes), vue(motdepasse), texte, observateur);
    if (statut != cipher::Statut::accepte)
        return {statut, QString()};
    return {statut, panetext::depuisCodes(QByteArray::fromStdString(texte))};
}

} // namespace chiffrement
