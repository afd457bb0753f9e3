"""Pieces shared by the writers' files: escapes, code pages, line ends."""
import zipfile
import io

FICHIERS = {}


def fichier(nom):
    """Registers a function that returns (RTF bytes, expected text)."""
    def enregistrer(fonction):
        FICHIERS[nom] = fonction
        return fonction
    return enregistrer


def ascii_rtf(c):
    """One ASCII character as RTF text."""
    return '\\' + c if c in '\\{}' else c


def octets_hex(donnees, majuscules=False):
    forme = "\\'{:02X}" if majuscules else "\\'{:02x}"
    return ''.join(forme.format(o) for o in donnees)


def cp(texte, codec, majuscules=False):
    """Text in a code page: ASCII as it is, every other character as the
    \\'hh of its bytes in that code page (as most writers do)."""
    sortie = []
    for c in texte:
        if ord(c) < 0x80:
            sortie.append(ascii_rtf(c))
        else:
            sortie.append(octets_hex(c.encode(codec), majuscules))
    return ''.join(sortie)


def valeurs_u(c, signe=True):
    """The 16-bit values of \\uN for one character (two for a character
    outside the BMP, as a UTF-16 surrogate pair), signed (above 32767 as
    negative numbers, as most writers do) or not, as Outlook does."""
    unites = c.encode('utf-16-le')
    valeurs = []
    for i in range(0, len(unites), 2):
        v = unites[i] | unites[i + 1] << 8
        valeurs.append(v - 0x10000 if v >= 0x8000 and signe else v)
    return valeurs


def u(texte, repli='?', codec=None, espace=False, tout=False, majuscules=False, signe=True):
    """Text as \\uN: ASCII as it is (unless tout), every other character as
    \\uN followed by its replacement: the bytes of the character in codec
    when given (as \\'hh, '?' when it has none), else repli. espace puts a
    space between the number and the replacement, as Outlook does; signe
    False writes numbers above 32767 as they are."""
    sortie = []
    for c in texte:
        if ord(c) < 0x80 and not tout:
            sortie.append(ascii_rtf(c))
            continue
        valeurs = valeurs_u(c, signe)
        for i, v in enumerate(valeurs):
            if codec is not None and i == 0:
                try:
                    r = octets_hex(c.encode(codec), majuscules)
                except UnicodeEncodeError:
                    r = '?'
            elif codec is not None:
                r = ''
            else:
                r = repli
            sortie.append(f'\\u{v}' + (' ' if espace or r == '' else '') + r)
    return ''.join(sortie)


def symbole(octet, repli=True):
    """A character of a symbol font as Word writes it: \\uN of its code in
    the private-use area (U+F000 + byte) followed by the byte."""
    v = 0xF000 + octet - 0x10000
    return f'\\u{v}' + ("\\'{:02x}".format(octet) if repli else ' ?')


def lignes_hex(donnees, largeur=128, fin='\n'):
    """Binary data as lines of hex digits, as pictures and theme data are."""
    h = donnees.hex()
    return fin.join(h[i:i + largeur] for i in range(0, len(h), largeur))


def octets_inventes(graine, taille):
    """Bytes of no meaning, the same on every run (a small linear
    congruential generator), for pictures and embedded objects."""
    x = graine & 0xFFFFFFFF
    sortie = bytearray()
    for _ in range(taille):
        x = (x * 1103515245 + 12345) & 0xFFFFFFFF
        sortie.append((x >> 16) & 0xFF)
    return bytes(sortie)


def archive(fichiers):
    """A small ZIP package of our own XML parts (the shape of Word's theme
    data), with a fixed date so that the bytes do not change."""
    tampon = io.BytesIO()
    with zipfile.ZipFile(tampon, 'w', zipfile.ZIP_DEFLATED) as z:
        for nom, contenu in fichiers:
            info = zipfile.ZipInfo(nom, date_time=(2026, 3, 2, 10, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, contenu)
    return tampon.getvalue()


def jetons(ligne):
    """The pieces of a line of RTF that a line end may not split: a control
    word with its number and space, a control symbol, a \\'hh, a brace or
    one character of text."""
    i = 0
    while i < len(ligne):
        debut = i
        if ligne[i] == '\\' and i + 1 < len(ligne):
            if ligne[i + 1].isalpha():
                i += 1
                while i < len(ligne) and ligne[i].isalpha():
                    i += 1
                if i < len(ligne) and ligne[i] == '-':
                    i += 1
                while i < len(ligne) and ligne[i].isdigit():
                    i += 1
                if i < len(ligne) and ligne[i] == ' ':
                    i += 1
            elif ligne[i + 1] == "'":
                i += 4
            else:
                i += 2
        else:
            i += 1
        yield ligne[debut:i]


def couper(rtf, largeur=255, fin='\r\n', dans_le_texte=False):
    """Breaks long lines the way Word does: once a line is longer than
    largeur characters, a line end is put before the next control word or
    \\'hh (so that a line may end between \\uN and its replacement bytes),
    or with dans_le_texte before any piece, in the middle of a word too.
    Line ends already in the text stay."""
    sortie = []
    for ligne in rtf.split('\n'):
        courante = ''
        for j in jetons(ligne):
            if len(courante) >= largeur and (dans_le_texte or j.startswith('\\') and
                                             (j[1:2].isalpha() or j[1:2] == "'")):
                sortie.append(courante)
                courante = ''
            courante += j
        sortie.append(courante)
    return fin.join(sortie)


def octets(rtf, fin='\n'):
    """The file's bytes: its line ends made fin, ASCII only."""
    if fin != '\n':
        rtf = rtf.replace('\r\n', '\n').replace('\n', fin)
    return rtf.encode('ascii')


def texte(*lignes):
    """The expected text: one paragraph a line, trailing spaces of each line
    removed, ending with a line end."""
    return '\n'.join(l.rstrip(' ') for l in lignes) + '\n'
