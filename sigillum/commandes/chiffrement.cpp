#include "chiffrement.h"

#include "clair.h"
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
    // Most often the pane holds the ciphertext alone: its codes are shared.
    const QByteArray octets = qsizetype(span.size()) == codes.size()
                                  ? codes
                                  : QByteArray(span.data(), qsizetype(span.size()));
    if (auto directs = panetext::codesDirects(octets, true, false))
        return directs;
    return panetext::versCodes(panetext::majuscules(panetext::depuisCodes(octets)));
}

cipher::Statut verifierDefaut(const QByteArray& codes) {
    return cipher::verification(vue(codes), cipher::motdepassedefaut());
}

ResultatCodes decrypterCodes(const QByteArray& codes, const QByteArray& motdepasse,
                             cipher::Observateur* observateur) {
    // An empty or too long password opens nothing.
    if (motdepasse.isEmpty() || motdepasse.size() > qsizetype(cipher::longueurmax))
        return {cipher::Statut::codeincorrect, QByteArray()};
    QByteArray texte(qsizetype(cipher::longueurclair(std::size_t(codes.size()))),
                     Qt::Uninitialized);
    const cipher::Statut statut =
        cipher::decryptage(vue(codes), vue(motdepasse), texte.data(), observateur);
    if (statut != cipher::Statut::accepte)
        return {statut, QByteArray()};
    return {statut, texte};
}

Resultat decrypter(const QByteArray& codes, const QByteArray& motdepasse,
                   cipher::Observateur* observateur) {
    const ResultatCodes r = decrypterCodes(codes, motdepasse, observateur);
    if (r.statut != cipher::Statut::accepte)
        return {r.statut, QString()};
    clair::Texte t = clair::lire(r.codes);
    return {r.statut, std::move(t.texte), t.illisibles, t.ligne};
}

QString messageDommages(qint64 illisibles, qint64 ligne) {
    if (illisibles == 1)
        return QStringLiteral("Le texte crypté semble endommagé : un caractère illisible a été "
                              "remplacé par « \uFFFD » à la ligne %1. Le texte qui l'entoure "
                              "peut aussi être faux.")
            .arg(ligne);
    return QStringLiteral("Le texte crypté semble endommagé : %1 caractères illisibles ont été "
                          "remplacés par « \uFFFD », le premier à la ligne %2. Le texte qui les "
                          "entoure peut aussi être faux.")
        .arg(illisibles)
        .arg(ligne);
}

} // namespace chiffrement
