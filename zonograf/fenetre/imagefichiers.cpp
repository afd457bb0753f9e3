/*
 * Turns an image into JPEG or BMP bytes and writes bytes to a file. Both encoders first convert
 * the image to Format_RGB32, so that each pixel takes four bytes. encoderJpeg hands those rows to
 * compresser, which drives libjpeg with a memory destination and turns its error jumps into a
 * message number. encoderBmp builds the 54-byte header and the bottom-up rows itself.
 * ecrireFichier is separate from the encoders: the caller encodes first, then writes the bytes.
 */
#include "imagefichiers.h"

#include <QSaveFile>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

namespace {

// libjpeg reports errors by calling error_exit, which must not return: it
// jumps back into compresser(), which owns no C++ object.
struct ErreurJpeg {
    // Kept as the first member, so that the jpeg_error_mgr pointer libjpeg holds in cinfo.err can
    // be cast back to the whole ErreurJpeg in sortieErreur.
    jpeg_error_mgr base;
    std::jmp_buf retour;
};

// Installed in place of libjpeg's default error_exit; it jumps to the setjmp in compresser with
// the value 1, so compresser's recovery branch runs instead of returning into libjpeg.
[[noreturn]] void sortieErreur(j_common_ptr info) {
    auto* e = reinterpret_cast<ErreurJpeg*>(info->err);
    std::longjmp(e->retour, 1);
}

// Plain C from here: the compressor's state, the output buffer and the rows
// are all released on every path. Returns libjpeg's message number on
// failure, 0 on success.
int compresser(const unsigned char* pixels, int largeur, int hauteur, int pas,
               unsigned char** sortie, unsigned long* taille) {
    jpeg_compress_struct cinfo;
    ErreurJpeg erreur;
    cinfo.err = jpeg_std_error(&erreur.base);
    erreur.base.error_exit = sortieErreur;
    *sortie = nullptr;
    *taille = 0;
    // Returns 0 when first reached. After sortieErreur jumps, it returns again with a non-zero
    // value; the compressor is then destroyed and any partial output freed. A message code of 0
    // becomes -1, so the caller still sees a failure.
    if (setjmp(erreur.retour)) {
        const int code = erreur.base.msg_code;
        jpeg_destroy_compress(&cinfo);
        std::free(*sortie);
        *sortie = nullptr;
        return code ? code : -1;
    }
    jpeg_create_compress(&cinfo);
    // libjpeg allocates *sortie itself and grows it as it writes; *taille holds the final byte
    // count once jpeg_finish_compress has run.
    jpeg_mem_dest(&cinfo, sortie, taille);
    cinfo.image_width = JDIMENSION(largeur);
    cinfo.image_height = JDIMENSION(hauteur);
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_EXT_BGRX; // Qt's RGB32 in memory order
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 75, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // Rows start pas bytes apart, the stride Qt reports, which may be larger than largeur × 4
        // bytes of pixels.
        JSAMPROW ligne = const_cast<JSAMPROW>(pixels + std::size_t(cinfo.next_scanline) * pas);
        jpeg_write_scanlines(&cinfo, &ligne, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return 0;
}

// Little-endian, as the BMP header needs: 0x0136 is written as 0x36, then 0x01.
void ecrire16(char*& p, quint16 v) {
    *p++ = char(v & 0xff);
    *p++ = char(v >> 8);
}
void ecrire32(char*& p, quint32 v) {
    for (int i = 0; i < 4; ++i)
        *p++ = char((v >> (8 * i)) & 0xff);
}

} // namespace

QByteArray encoderJpeg(const QImage& image, QString& erreur) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    unsigned char* sortie = nullptr;
    unsigned long taille = 0;
    const int code = compresser(rgb.constBits(), rgb.width(), rgb.height(), int(rgb.bytesPerLine()),
                                &sortie, &taille);
    // The libjpeg buffer has already been freed on this path.
    if (code) {
        erreur = QStringLiteral("Erreur JPEG #%1").arg(code);
        return {};
    }
    // The bytes are copied into Qt's storage, because the buffer came from libjpeg's allocation
    // and must be released with free.
    QByteArray octets(reinterpret_cast<const char*>(sortie), qsizetype(taille));
    std::free(sortie);
    return octets;
}

QByteArray encoderBmp(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const qint64 w = rgb.width(), h = rgb.height();
    // Each row holds 3 bytes per pixel, rounded up to a multiple of 4: a width of 5 gives 15
    // bytes, stored as 16.
    const qint64 ligne = (w * 3 + 3) / 4 * 4;
    const qint64 donnees = ligne * h;
    // Filled with zeros, so the padding bytes at the end of each row need no writing.
    QByteArray octets(qsizetype(54 + donnees), '\0');
    char* p = octets.data();
    *p++ = 'B';
    *p++ = 'M';
    ecrire32(p, quint32(54 + donnees)); // file size
    ecrire32(p, 0);                     // reserved
    ecrire32(p, 54);                    // offset of the pixels
    ecrire32(p, 40);                    // BITMAPINFOHEADER
    ecrire32(p, quint32(w));
    ecrire32(p, quint32(h)); // positive: bottom-up
    ecrire16(p, 1);          // planes
    ecrire16(p, 24);         // bits a pixel
    ecrire32(p, 0);          // BI_RGB
    ecrire32(p, quint32(donnees));
    ecrire32(p, 3780); // 96 dots per inch, in dots per metre
    ecrire32(p, 3780);
    ecrire32(p, 0);
    ecrire32(p, 0);
    for (qint64 y = 0; y < h; ++y) {
        // File row y takes image row h-1-y: with a positive height, the first stored row is the
        // bottom one.
        auto* src = reinterpret_cast<const QRgb*>(rgb.constScanLine(int(h - 1 - y)));
        char* dst = octets.data() + 54 + y * ligne;
        for (qint64 x = 0; x < w; ++x) {
            *dst++ = char(qBlue(src[x]));
            *dst++ = char(qGreen(src[x]));
            *dst++ = char(qRed(src[x]));
        }
    }
    return octets;
}

bool ecrireFichier(const QString& nom, const QByteArray& octets, QString& erreur) {
    // QSaveFile writes to a temporary file and puts it in place of nom only in commit();
    // cancelWriting drops the temporary, so a short write or a failed commit leaves any former
    // file untouched.
    QSaveFile fichier(nom);
    if (!fichier.open(QIODevice::WriteOnly) || fichier.write(octets) != octets.size() ||
        !fichier.commit()) {
        fichier.cancelWriting();
        erreur = QStringLiteral("Impossible de créer le fichier %1").arg(nom);
        return false;
    }
    return true;
}
