"""Short files written by hand in the way of a writer or of a part of the
format: old code pages (\\mac, \\pc), Ted's \\rtf0, TX Text Control, Nisus
Writer, an unknown Windows writer in Ukrainian, footnote marks, old-style
lists, nested tables, a PNG picture as raw bytes."""
import struct
import zlib

from outils import fichier, cp, octets, texte


@fichier('libreoffice-mac-roman')
def libreoffice_mac_roman():
    # \mac and no \ansicpg: bytes above 127 are Mac Roman (\'d0 is an en
    # dash there, Eth in Windows-1252).
    t = 'Café crème – naïve • déjà vu'
    rtf = ('{\\rtf1\\mac \\deff0{\\fonttbl{\\f0\\fmodern Monaco;}}\n'
           '\\pard\\f0\\fs20 ' + cp(t, 'mac_roman') + '\\par\n'
           '}\n')
    return octets(rtf), texte(t)


@fichier('libreoffice-pc-cp437')
def libreoffice_pc_cp437():
    # \pc: the bytes are code page 437 (\'f1 \'f2 are plus-minus and
    # greater-or-equal).
    t = 'Température : 20° ± 2, seuil ≥ 15'
    rtf = ('{\\rtf1\\pc \\deff0{\\fonttbl{\\f0\\fmodern Courier;}}\n'
           '\\pard\\f0\\fs20 ' + cp(t, 'cp437') + '\\par\n'
           '}\n')
    return octets(rtf), texte(t)


@fichier('nisus-mac-cp437')
def nisus_mac_cp437():
    # Nisus Writer: the header "\mac \ansicpg437 \cocoartf102", spaces after
    # every control word, a style sheet whose styles carry sample texts
    # {\*\nsmpltxt ...}, header and footer groups before the body.
    rtf = ('{\\rtf1 \\mac \\ansicpg437 \\cocoartf102 {\\fonttbl {\\f0 \\fnil \\fcharset77 Palatino'
           '{\\*\\falt Times}\n;}\n'
           '{\\f1 \\fnil \\fcharset77 Futura-Bold{\\*\\falt Helvetica}\n;}\n'
           '{\\f2 \\fnil \\fcharset77 Futura;}\n'
           '{\\f3 \\fnil \\fcharset77 LucidaGrande{\\*\\falt Lucida Grande}\n;}\n'
           '}\n'
           '{\\colortbl ;\\red0 \\green0 \\blue0 ;}\n'
           '{\\stylesheet {\\*\\cs335 {\\*\\nsmpltxt Un petit exemple pour voir le style.}\n'
           '\\super footnote reference;}\n'
           '{\\*\\cs336 {\\*\\nsmpltxt Un petit exemple pour voir le style.}\n'
           '\\super endnote reference;}\n'
           '{\\s337 \\nisusnoteplacement0 \\nisusreferencestyle335 {\\*\\nsmpltxt Le texte des notes '
           'ressemblera a ceci.}\n'
           '\\f3 footnote text;}\n'
           '{\\s338 \\nisusnoteplacement1 \\nisusreferencestyle336 {\\*\\nsmpltxt Texte d\'exemple des '
           'notes de fin}\n'
           '\\f3 endnote text;}\n'
           '}\n'
           '\\deftab720 \\defformat \\viewkind1 \\viewzk1 {\\*\\nisuswindow \\x64 \\y180 \\w760 \\h640 }\n'
           '\\nshwinv0 \\nshwpg1 \\hyphauto0 \\ftnnar \\endnotes \\aendnotes \\aftnnar \\fet2 \\ftnbj '
           '\\paperw11906 \\paperh16838 \\margl1134 \\margr1134 \\margt1134 \\margb1134 \\gutter0 '
           '\\pgnstart1 \\nocolbal \\sectd \\sbknone \\cols1 \\ltrsect \\colbalsxn0 \\marglsxn1134 '
           '\\margrsxn1134 \\margtsxn1134 \\margbsxn1134 \\guttersxn0 \\headery720 \\footery720 '
           '\\pgnstarts1 \\pgnrestart \\pgndec \\sxnstarts1 \\sxnrestart \\sxndec {\\header \\pard \\ql '
           '\\sb0 \\sa0 \\sl240 \\slmult1 \\ilvl0 \\li0 \\lin0 \\fi0 \\ri0 \\rin0 En-tete de page\\par }\n'
           '{\\footer \\pard \\ql \\sb0 \\sa0 \\sl240 \\slmult1 \\ilvl0 \\li0 \\lin0 \\fi0 \\ri0 \\rin0 '
           'Pied de page\\par }\n'
           '{\\pard \\ql \\sb0 \\sa0 \\sl240 \\slmult1 \\ilvl0 \\li0 \\lin0 \\fi0 \\ri0 \\rin0 {\\f1 \\fs24 '
           '\\b \\cf1 Compte rendu\\par\n'
           '\\f2 \\b0 \\par\n'
           '\\b Objet : \\tab (version provisoire)\\par\n'
           '\\b0 \\par\n'
           '\\b Point suivant :\\b0   \\par\n'
           'Relire le texte.  \\par}\n'
           '}\n'
           '}')
    return octets(rtf), texte('Compte rendu', '', 'Objet : \t(version provisoire)', '',
                              'Point suivant :', 'Relire le texte.')


@fichier('footnote-chftn-bare')
def footnote_chftn_bare():
    # Footnote marks \chftn written straight in the text (not in a
    # superscript group), each followed by its {\footnote ...}: the marks
    # show the notes' numbers, the notes do not show.
    rtf = ('{\\rtf1\\ansi\n'
           '\\ftnbj\\ftnrestart \\sectd \\linemod0\\linex0\\endnhere \\pard\\plain\n'
           '\\ri1170 \\fs20 {\\pu6 ' + cp('Le pont de pierre fut achevé en 1854.', 'cp1252') +
           '\\chftn\n'
           '{\\footnote \\pard\\plain \\s246 \\fs20 {\\up6\\chftn }\n'
           + cp('Registre des travaux de la ville, tome II.', 'cp1252') + '} Les crues de l\'hiver \n'
           'suivant l\'ont pourtant mis ' + cp('à l’épreuve, et la mairie fit renforcer ses piles', 'cp1252') +
           '\\chftn\n'
           '{\\footnote \\pard\\plain \\s246 \\fs20 {\\up6\\chftn}\n'
           + cp('Les plans de ce renfort sont aux archives.', 'cp1252') + '} \n'
           'avant le printemps.}\n'
           '\\par}\n')
    return octets(rtf), texte('Le pont de pierre fut achevé en 1854.1 Les crues de l\'hiver suivant '
                              'l\'ont pourtant mis à l’épreuve, et la mairie fit renforcer ses piles2 '
                              'avant le printemps.')


@fichier('list-pn-symbol-nocharset')
def list_pn_symbol_nocharset():
    # Lists of the old paragraph numbering (Word 95): labels in {\pntext},
    # the numbering in {\*\pn}; the font "Symbol" has no \fcharset, its \'b7
    # is still the bullet.
    rtf = ('{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}{\\f2 Symbol;}{\\f3 Symbol;}}\n'
           '\\plain\\plain\\f0\\fs20\\pard\\ssparaaux0\\s0{\\pntext\\pard\\plain\\f2\\fs22 1.\\tab}'
           "{\\*\\pn\\pnlvlbody\\pnstart1\\pndec\\ls3\\ilvl0\\pnhang{\\pntxta \\'2e}}\\ls3\\ilvl0\\fi-360"
           '\\li360\\ql\\plain\\f0\\fs20 Lundi\\par Mardi\\par Mercredi\\par\n'
           "\\pard\\ssparaaux0\\s0{\\pntext\\pard\\plain\\f3\\fs22 \\'b7\\tab}{\\*\\pn\\pnlvlblt\\ls5"
           "\\ilvl0\\pnhang\\pnf3{\\pntxtb \\'b7}}\\ls5\\ilvl0\\fi-360\\li360\\ql\\plain\\f0\\fs20 Pain\\par "
           'Beurre\\par Confiture\\par\n'
           '}\n')
    return octets(rtf), texte('1.\tLundi', 'Mardi', 'Mercredi', '•\tPain', 'Beurre', 'Confiture')


@fichier('table-nested-fallback')
def table_nested_fallback():
    # A table in a table in a table (\itap, \nestcell, \nestrow, the rows'
    # properties in {\*\nesttableprops}), each nested row followed by its
    # {\nonesttables ...} text for readers without nested tables, which a
    # reader of nested tables leaves out.
    rtf = ('{\\rtf1\\ansi\n'
           '\\trowd\\cellx6000\n'
           '\\pard\\intbl\\itap2 Horaires du guichet\\par\n'
           '\\pard\\intbl\\itap3 Lundi\\nestcell 9 h\\nestcell\n'
           '{\\*\\nesttableprops\\trowd\\cellx2500\\cellx5000\\nestrow}\n'
           '{\\nonesttables Lundi : 9 h\\par}\n'
           '\\pard\\intbl\\itap3 Jeudi\\nestcell 14 h\\nestcell\n'
           '{\\*\\nesttableprops\\trowd\\cellx2500\\cellx5000\\nestrow}\n'
           '{\\nonesttables Jeudi : 14 h\\par}\n'
           '\\pard\\intbl\\itap2 ' + cp('Fermé les jours fériés', 'cp1252') + '\\nestcell\n'
           '{\\*\\nesttableprops\\trowd\\cellx5500\\nestrow}\n'
           '{\\nonesttables ' + cp('(horaires à jour au 1er mars)', 'cp1252') + '\\par}\n'
           '\\pard\\intbl\\itap1 Mairie annexe\\cell\n'
           '\\row\n'
           '\\pard\\itap0 Renseignements au 01 23 45 67 89\\par\n'
           '}\n')
    return octets(rtf), texte('Horaires du guichet', 'Lundi\t9 h', 'Jeudi\t14 h', 'Fermé les jours fériés',
                              'Mairie annexe', 'Renseignements au 01 23 45 67 89')


@fichier('ted-rtf0-symbol-ftech')
def ted_rtf0_symbol_ftech():
    # Ted: \rtf0, the Symbol font declared \ftech\fcharset2; Latin letters
    # written in it are Greek letters.
    rtf = ('{\\rtf0\\ansi\n'
           '\\ansicpg1252\n'
           '{\\fonttbl\n'
           '{\\f0\\fswiss\\fcharset0 Helvetica;}\n'
           '{\\f1\\ftech\\fcharset2 Symbol;}}\n'
           '{\\info\n'
           '{\\creatim \\yr2026\\mo2\\dy11\\hr9\\min14\\sec2}\n'
           '{\\revtim \\yr2026\\mo2\\dy11\\hr9\\min20\\sec45}\n'
           '}\n'
           '\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1134\\margb1134\n'
           '\\ftnbj\\aenddoc\\ftnrstcont\\aftnrstcont\\ftnnar\\aftnnrlc\n'
           '\\sectd\n'
           '\\f0\\fs20 Salutations\\par\n'
           '\\par\n'
           'Un mot \\b fort\\b0 , puis \\b\\i deux autres\\b0\\i0 , et rien de plus.\\par\n'
           '\\par\n'
           "En grec et \\ul soulign\\'e9 : \\f1 Kalhmera\\f0\\ul0 , le bonjour du matin.\\par\n"
           '}\n')
    return octets(rtf), texte('Salutations', '', 'Un mot fort, puis deux autres, et rien de plus.', '',
                              'En grec et souligné : Καλημερα, le bonjour du matin.')


@fichier('txtextcontrol-14')
def txtextcontrol_14():
    # TX Text Control: one letter written four ways (as it is, \'hh, \uN
    # with a replacement, \uN under \uc0), Symbol letters "pqr" (πθρ),
    # \upr{...}{\*\ud{...}} where a reader of Unicode takes the \ud part,
    # an unknown destination {\*\...} skipped.
    rtf = ('{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff1{\\fonttbl\n'
           '{\\f0\\fswiss\\fcharset0\\fprq2 Arial;}\n'
           '{\\f1\\fswiss\\fcharset0\\fprq2 Tahoma;}\n'
           '{\\f2\\froman\\fcharset2\\fprq2 Symbol;}}\n'
           '{\\colortbl;\\red255\\green0\\blue0;\\red0\\green255\\blue0;\\red0\\green0\\blue255;}\n'
           '{\\stylesheet{\\s0\\itap0\\nowidctlpar\\f0\\fs24 [Normal];}}\n'
           '{\\*\\generator TX_RTF32 14.0.520.501;}\n'
           '\\sectd\n'
           '\\pard\\itap0\\nowidctlpar\\plain\\f1\\fs36\n'
           '{Fiche produit : carnet de croquis\\par\n'
           '\\f0\\fs24\\par\n'
           "formule grav\\'e9e : \"{\\f2\\cf1\\cb0\\chcbpat3\\i pqr}\"\\par\n"
           '\\par\n'
           "couverture \\b rigide\\b0, papier \\i ivoire\\i0, reliure \\ul cousue\\ul0  et prix \\strike barr\\'e9\\strike0 \\par\n"
           '\\par\n'
           'couleurs : {\\b\\cf1 rouge}, {\\i\\cf2 vert}, {\\ul\\cf3 bleu}, noir\\par\n'
           '\\par\n'
           "mentions : {\\b neuf, \\i garanti, \\ul livr\\'e9} ou rien\\par\n"
           '\\par\n'
           "options : {\\b \\'e9tui, {\\i \\'e9tui et ruban}, \\ul \\'e9tui et gravure{\\plain , sans option}}\\par\n"
           '\\par\n'
           "r\\'e9f\\'e9rence : [Z] = [\\'5a] = [\\u90Z] = {\\uc0[\\u90]}\\par\n"
           "\\'e9dition : [\\'e9] = [\\u233e] = {\\uc0[\\u233]}\\par\n"
           "\\'e9cart : [\\u916D], ou [D] sans Unicode\\par\n"
           "tol\\'e9rance : \"{\\upr{[D]}{\\*\\ud{[\\uc0\\u916]}}}\"\\par\n"
           '\\par\n'
           "stock : {\\*\\motinconnu {\\b 12 en r\\'e9serve}{\\i commande en cours}}{\\b disponible}.\n"
           '\\par }\n'
           '}')
    return octets(rtf), texte('Fiche produit : carnet de croquis', '', 'formule gravée : "πθρ"', '',
                              'couverture rigide, papier ivoire, reliure cousue et prix barré', '',
                              'couleurs : rouge, vert, bleu, noir', '',
                              'mentions : neuf, garanti, livré ou rien', '',
                              'options : étui, étui et ruban, étui et gravure, sans option', '',
                              'référence : [Z] = [Z] = [Z] = [Z]',
                              'édition : [é] = [é] = [é]',
                              'écart : [Δ], ou [D] sans Unicode',
                              'tolérance : "[Δ]"', '', 'stock : disponible.')


@fichier('cp1251-fcharset204')
def cp1251_fcharset204():
    # An unknown Windows writer: \ansicpg1251, Ukrainian in \fcharset204
    # fonts (one with its real name in {\*\fname}), every paragraph begun
    # by \par at the start of a line, runs of spaces, a backslash in the
    # text, «» quotes and the letters ґ є і ї.
    def ua(t):
        return cp(t, 'cp1251')

    abonement = ('Абонемент працюватиме як звичайно: з понеділка по п’ятницю' + ' ' * 15 +
                 'з 9 до 18 години, у суботу' + ' ' * 14 + 'з 10 до 15 години.')
    lignes = [
        ('\\pard\\qj\\b\\f1', 'ОГОЛОШЕННЯ', '\\b0\\f0 '),
        ('\\b\\f1 ', ' ', '\\b0\\f0 '),
        ('\\f1 ', '3 березня 2026 року', '\\f0 '),
        ('\\f1', 'м. Львів', '\\f0 '),
        ('\\f1 ', ' ', '\\f0 '),
        ('\\f1', 'реєстр № 41\\2026/03', '\\f0 '),
        ('\\f1 ', ' ', '\\f0 '),
        ('\\f1', 'Міська бібліотека на вулиці «Садовій» повідомляє читачів про тимчасове зачинення '
                 'читальної зали з 10 по 14 березня 2026 року у зв’язку з ремонтом.', '\\f0 '),
        ('\\f2\\fs28 ', ' ', '\\f0\\fs24 '),
        ('\\pard\\sb20\\sa20\\qj\\f2\\fs28', 'Книги, взяті до 1 березня, можна повернути до 20 '
                                            'березня без штрафу через скриньку біля входу.', '\\f0\\fs24 '),
        ('\\f2\\fs28 ', ' ', '\\f0\\fs24 '),
        ('\\f2\\fs28', abonement, '\\f0\\fs24 '),
        ('\\f2\\fs28 ', ' ', '\\f0\\fs24 '),
        ('\\pard\\qc\\f1', 'ДИРЕКЦІЯ:', '\\f0 '),
        ('\\pard\\qj\\f2\\fs28 ', ' ', '\\f0\\fs24 '),
        ('\\f2\\fs28', 'Ґанна Ткачук, Євген Іваненко, Олесь Їжак', '\\f0\\fs24 '),
    ]
    corps = ''.join('\\par ' + avant + ua(t) + apres + '\n' for avant, t, apres in lignes)
    rtf = ('{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049{\\fonttbl{\\f0\\fnil\\fprq2\\fcharset204'
           '{\\*\\fname Times New Roman;}Times New Roman CYR;}{\\f1\\fnil\\fcharset204 Calibri;}'
           '{\\f2\\fnil\\fcharset204 PT Serif;}{\\f3\\fnil Tahoma;}}\n'
           '{\\colortbl ;\\red0\\green0\\blue0;\\red255\\green255\\blue255;}\n'
           '\\viewkind4\\uc1\\pard\\qc\\cf1\\highlight2\\lang1058\\f0\\fs24 \n' + corps +
           '\\par }')
    return octets(rtf), texte('', *(t for _, t, _ in lignes))


def png(largeur, hauteur):
    """A small PNG of our own: a grey gradient with a text chunk holding
    the bytes { } and \\ that an RTF reader must not take as RTF."""
    def morceau(sorte, donnees):
        return (struct.pack('>I', len(donnees)) + sorte + donnees +
                struct.pack('>I', zlib.crc32(sorte + donnees) & 0xFFFFFFFF))

    lignes = b''.join(b'\0' + bytes((x * 255 // (largeur - 1) + y * 7) & 0xFF for x in range(largeur))
                      for y in range(hauteur))
    return (b'\x89PNG\r\n\x1a\n' + morceau(b'IHDR', struct.pack('>IIBBBBB', largeur, hauteur, 8, 0, 0, 0, 0)) +
            morceau(b'tEXt', b'Comment\0{Ostralune} \\par }}} \\bin9 {') +
            morceau(b'IDAT', zlib.compress(lignes, 9)) + morceau(b'IEND', b''))


@fichier('png-bin')
def png_bin():
    # A PNG picture given as raw bytes after \binN (no hex digits): the
    # bytes hold braces, backslashes, CR and LF, none of which is RTF.
    image = png(40, 16)
    assert b'\r' in image or b'\n' in image
    rtf = ('{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\r\n'
           "\\pard\\f0\\fs20 Avant l\\rquote image :\\par\r\n"
           '{\\pict\r\n'
           '\\pngblip\\picw40\\pich16 {\\bin' + str(len(image)) + '@}}\r\n'
           "\\par Apr\\'e8s l\\rquote image.\\par\r\n"
           '}\r\n')
    avant, apres = rtf.encode('ascii').split(b'@')
    return avant + image + apres, texte('Avant l’image :', '', 'Après l’image.')
