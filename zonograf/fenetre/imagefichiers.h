// Image files of the capture program: a JPEG made by libjpeg, a Windows BMP,
// both written through QSaveFile so that a failed write leaves any former
// file whole.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// The image as a baseline JPEG of quality 75 (libjpeg's defaults otherwise:
// JFIF, 2 × 2 chroma subsampling, standard tables), 24-bit RGB. On failure,
// empty with erreur set to "Erreur JPEG #n" (libjpeg's message number).
QByteArray encoderJpeg(const QImage& image, QString& erreur);
// The image as a Windows BMP: 24 bits, bottom-up rows padded to 4 bytes,
// no compression.
QByteArray encoderBmp(const QImage& image);
// Writes the bytes to the file through a temporary renamed at the end; false
// with erreur set ("Impossible de créer le fichier …") when it fails.
bool ecrireFichier(const QString& nom, const QByteArray& octets, QString& erreur);
