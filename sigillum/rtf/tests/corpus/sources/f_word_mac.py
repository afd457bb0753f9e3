"""Word for Macintosh: Word X and 2004 (\\vern16411: \\mac\\ansicpg10000, font
tables twice in \\upr{...}{\\*\\ud{...}}, \\fcharset256 for Mac fonts, CR line
ends, lines broken before a control word), Word 2011 (\\vern33033), and an
old Macintosh writer without code page nor charsets."""
from outils import fichier, cp, u, symbole, couper, octets, octets_inventes, texte

COULEURS = ('{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red0\\green255\\blue255;'
            '\\red0\\green255\\blue0;\\red255\\green0\\blue255;\\red255\\green0\\blue0;'
            '\\red255\\green255\\blue0;\\red255\\green255\\blue255;\\red0\\green0\\blue128;'
            '\\red0\\green128\\blue128;\\red0\\green128\\blue0;\\red128\\green0\\blue128;'
            '\\red128\\green0\\blue0;\\red128\\green128\\blue0;\\red128\\green128\\blue128;'
            '\\red192\\green192\\blue192;}')

PARA = '\\widctlpar\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0\\itap0 '
NORMAL = '{\\stylesheet{' + PARA + '\\f4\\lang1036\\cgrid \\snext0 Normal;}' \
         '{\\*\\cs10 \\additive Default Paragraph Font;}'
PARD = '\\pard\\plain ' + PARA + '\\f4\\lang1036\\cgrid '


def fonte(numero, nom, charset=256, panose='00020005000000000000', famille='fnil'):
    return (f'{{\\f{numero}\\{famille}\\fcharset{charset}\\fprq2{{\\*\\panose {panose}}}{nom};}}')


TIMES = fonte(4, 'Times')
SYMBOL = fonte(3, 'Symbol', 2)
WINGDINGS = fonte(14, 'Wingdings', 2, '00050000000000000000')
COURIER = fonte(2, 'Courier New', panose='00020703090202050204')


def niveaux_de_section():
    formes = [('pnucrm', '', '.'), ('pnucltr', '', '.'), ('pndec', '', '.'), ('pnlcltr', '', ')'),
              ('pndec', '(', ')'), ('pnlcltr', '(', ')'), ('pnlcrm', '(', ')'),
              ('pnlcltr', '(', ')'), ('pnlcrm', '(', ')')]
    sortie = []
    for i, (forme, avant, apres) in enumerate(formes, 1):
        b = '{\\pntxtb ' + avant + '}' if avant else ''
        sortie.append(f'{{\\*\\pnseclvl{i}\\{forme}\\pnstart1\\pnindent720\\pnhang{b}'
                      f'{{\\pntxta {apres}}}}}')
    return ''.join(sortie)


def entete(fontes, titre, styles='', listes='', document='', pages=1):
    """Word X's header, up to the first paragraph."""
    return ('{\\rtf1\\mac\\ansicpg10000\\uc1 \\deff0\\deflang1036\\deflangfe1036'
            '{\\upr{\\fonttbl' + fontes + '}{\\*\\ud{\\fonttbl' + fontes + '}}}' + COULEURS +
            NORMAL + styles + '}' + listes +
            '{\\info{\\title ' + titre + '}{\\author Ostralune}{\\operator Ostralune}'
            '{\\creatim\\yr2026\\mo3\\dy2\\hr9\\min12}{\\revtim\\yr2026\\mo3\\dy2\\hr9\\min40}'
            f'{{\\version3}}{{\\edmins14}}{{\\nofpages{pages}}}{{\\nofwords40}}{{\\nofchars230}}'
            '{\\nofcharsws270}{\\vern16411}}' + document +
            '\\ftnbj\\aenddoc\\noxlattoyen\\expshrtn\\noultrlspc\\dntblnsbdb\\nospaceforul\\formshade'
            '\\horzdoc\\dghspace180\\dgvspace180\\dghorigin1701\\dgvorigin1984\\dghshow0\\dgvshow0\n'
            '\\jexpand\\viewkind4\\viewscale125\\pgbrdrhead\\pgbrdrfoot\\splytwnine\\ftnlytwnine'
            '\\htmautsp\\nolnhtadjtbl\\useltbaln\\alntblind\\lytcalctblwd\\lyttblrtgr\\lnbrkrule '
            '\\fet0\\sectd \\linex0\\endnhere\\sectdefaultcl ' + niveaux_de_section())


def mac(t):
    """Non-ASCII text as Word X writes it: \\uN with the Mac Roman byte."""
    return u(t, codec='mac_roman')


def fichier_mac(rtf):
    return octets(couper(rtf, fin='\r'), '\r')


@fichier('word-mac-footnote')
def word_mac_footnote():
    # The footnote's reference mark is \chftn in a superscript character
    # style group, the note itself in {\footnote ...}; NOTEREF fields show
    # the note's number as saved.
    styles = ('{\\s15' + PARA + '\\f4\\fs20\\lang1036\\cgrid \\sbasedon0 \\snext15 footnote text;}'
              '{\\*\\cs16 \\additive \\super \\sbasedon10 footnote reference;}')
    donnees = octets_inventes(16, 40).hex()

    def noteref(options, resultat, avec_donnees=True):
        d = '{{\\*\\datafield ' + donnees + '}}' if avec_donnees else ''
        return ('{\\field{\\*\\fldinst { NOTEREF ' + options + 'note_1  \\\\* MERGEFORMAT }' + d +
                '}{\\fldrslt ' + resultat + '}}')

    rtf = (entete(TIMES, 'Les crues de 1910', styles) + PARD +
           '{{\\*\\bkmkstart note_1}Les crues de 1910 }{\\cs16\\super \\chftn {\\footnote \\pard\\plain \n'
           '\\s15' + PARA + '\\f4\\fs20\\lang1036\\cgrid {\\cs16\\super \\chftn }{ Source : ' +
           mac('relevés de la mairie, janvier 1910.') + '}}}{{\\*\\bkmkend note_1}\n'
           '\\par Pour la source, voir la note }' + noteref('', '{1}', False) + '{.\n'
           '\\par Ce chiffre vient de la note }' +
           noteref('\\\\f \\\\h \\\\p ', '{\\cs16\\super 1}\n{ ci-dessus}') + '{.\n'
           '\\par ' + mac('La même note') + ', }' + noteref('\\\\h ', '{1}') + '{' + mac(', sert encore ici.') + '\n'
           '\\par }}')
    return fichier_mac(rtf), texte('Les crues de 1910 1', 'Pour la source, voir la note 1.',
                                   'Ce chiffre vient de la note 1 ci-dessus.',
                                   'La même note, 1, sert encore ici.')


@fichier('word-mac-headers-footers')
def word_mac_headers_footers():
    # Headers and footers for left, right and first pages; the body has
    # page breaks (\page), which do not end a paragraph.
    styles = ('{\\s15' + PARA.replace('\\aspalpha', '\\tqc\\tx4320\\tqr\\tx8640\\aspalpha') +
              '\\f4\\lang1036\\cgrid \\sbasedon0 \\snext15 header;}'
              '{\\s16' + PARA.replace('\\aspalpha', '\\tqc\\tx4320\\tqr\\tx8640\\aspalpha') +
              '\\f4\\lang1036\\cgrid \\sbasedon0 \\snext16 footer;}')
    tabs = PARA.replace('\\aspalpha', '\n\\tqc\\tx4320\\tqr\\tx8640\\aspalpha')

    def bloc(mot, style, t):
        return ('{\\' + mot + ' \\pard\\plain \\' + style + tabs + '\\f4\\lang1036\\cgrid {' +
                mac(t) + '\n\\par }}')

    rtf = (entete(TIMES, 'Rapport', styles, pages=3).replace(
        '\\ftnbj', '\\facingp\\ftnbj', 1).replace('\\endnhere', '\\endnhere\\titlepg', 1)
        .replace('\\sectdefaultcl ', '\\sectdefaultcl ' +
                 bloc('headerl', 's15', 'Ostralune — rapport d’activité') +
                 bloc('headerr', 's15', 'Rapport d’activité 2026') +
                 bloc('footerl', 's16', 'Diffusion restreinte') +
                 bloc('footerr', 's16', 'Ostralune, 2026') +
                 bloc('headerf', 's15', 'Document interne') +
                 bloc('footerf', 's16', 'Confidentiel'), 1) +
        PARD + '{' + mac('Rapport d’activité 2026') + '\n'
        '\\par \\page ' + mac('Chapitre 2 : les ventes') + '\n'
        '\\par \\page ' + mac('Chapitre 3 : les projets') + '\n'
        '\\par }}')
    return fichier_mac(rtf), texte('Rapport d’activité 2026', 'Chapitre 2 : les ventes',
                                   'Chapitre 3 : les projets')


def niveau_puce(fonte_puce, caractere, gabarit, retrait):
    return ('{\\listlevel\\levelnfc23\\levelnfcn23\\leveljc0\\leveljcn0\\levelfollow0\\levelstartat1'
            f'\\levelspace360\\levelindent0{{\\leveltext\\leveltemplateid{gabarit}\\\'01{caractere};}}'
            f'{{\\levelnumbers;}}\\f{fonte_puce}\\chbrdr\\brdrnone\\brdrcf1 \\chshdng0\\chcfpat1'
            f'\\chcbpat1\\fbias0 \\fi-360\\li{retrait}\\jclisttab\\tx{retrait} }}')


@fichier('word-mac-wingdings-bullets')
def word_mac_wingdings_bullets():
    # The bullets are Wingdings \'a7 (a small square), written in {\listtext}
    # as \u-3929\'a7: U+F0A7 of the symbol font's private-use codes.
    puces = [(14, symbole(0xa7, False).replace(' ?', ' _'), 410123), (2, 'o', 250987),
             (3, symbole(0xb7, False).replace(' ?', ' _'), 90311)]
    niveaux = ''.join(niveau_puce(*puces[i % 3], 720 * (i + 1)) for i in range(9))
    listes = ('{\\*\\listtable\n{\\list\\listtemplateid1263547112\\listhybrid' + niveaux +
              '{\\listname ;}\\listid715309461}}{\\*\\listoverridetable{\\listoverride'
              '\\listid715309461\\listoverridecount0\\ls1}}')
    listtext = '{\\listtext\\pard\\plain\\loch\\af14\\dbch\\af4\\hich\\f14 ' + symbole(0xa7) + '\\tab}'
    elements = ['Acheter du papier', 'Changer la cartouche', 'Imprimer le rapport']
    rtf = (entete(COURIER + SYMBOL + TIMES + WINGDINGS, 'Courses', listes=listes) + PARD +
           '{Courses de la semaine :\n'
           '\\par ' + listtext + '}\\pard \\fi-360\\li720\\widctlpar\\jclisttab\\tx720\\aspalpha'
           '\\aspnum\\faauto\\ls1\\adjustright\\rin0\\lin720\\itap0 {' + elements[0] + '\n'
           '\\par ' + listtext + elements[1] + '\n'
           '\\par ' + listtext + elements[2] + '\n'
           '\\par }\\pard ' + PARA + '{Merci !\n'
           '\\par }}\n')
    return fichier_mac(rtf), texte('Courses de la semaine :', *('▪\t' + e for e in elements),
                                   'Merci !')


def niveau_numero(n):
    # Level n (0 to 8) of a legal-style list: "1.", "1.1.", "1.1.1." ...
    texte_niveau = "\\'" + f'{2 * (n + 1):02x}' + ''.join(f"\\'{i:02x}." for i in range(n + 1))
    nombres = ''.join(f"\\'{2 * i + 1:02x}" for i in range(n + 1))
    return ('{\\listlevel\\levelnfc0\\levelnfcn0\\leveljc0\\leveljcn0\\levelfollow0\\levelstartat1'
            f'\\levelspace0\\levelindent0{{\\leveltext{texte_niveau};}}{{\\levelnumbers{nombres};}}'
            f'\\chbrdr\\brdrnone\\brdrcf1 \\chshdng0\\chcfpat1\\chcbpat1 \\fi-{360 + 72 * n}'
            f'\\li{360 + 432 * n}\\jclisttab\\tx{360 + 432 * n} }}')


@fichier('word-mac-complex-list')
def word_mac_complex_list():
    # A numbered list of four levels ("2.2.1.") interrupted by a list of
    # Symbol bullets, \u-3913\'b7 in {\listtext} (U+F0B7: the bullet).
    puce = ('{\\listlevel\\levelnfc23\\levelnfcn23\\leveljc0\\leveljcn0\\levelfollow0\\levelstartat1'
            '\\levelspace0\\levelindent0{\\leveltext\\\'01' + symbole(0xb7, False).replace(' ?', ' _') +
            ';}{\\levelnumbers;}\\f3\\fs28\\cf0\\chbrdr\\brdrnone\\brdrcf1 \\chshdng0\\chcfpat1'
            '\\chcbpat1\\fbias0 \\loch\\af3\\dbch\\af0\\hich\\f3 \\fi-360\\li360\\jclisttab\\tx360 }')
    numeros = ''.join(niveau_numero(n) for n in range(9))
    listes = ('{\\*\\listtable{\\list\\listtemplateid1864203' + puce +
              ''.join(niveau_numero(n) for n in range(1, 9)) +
              '{\\listname ;}\\listid482011937}{\\list\\listtemplateid1864203\n' + numeros +
              '{\\listname ;}\\listid1190465823}}{\\*\\listoverridetable\n'
              '{\\listoverride\\listid1190465823\\listoverridecount0\\ls1}'
              '{\\listoverride\\listid482011937\\listoverridecount0\\ls2}}')

    def numero(etiquette):
        return '{\\listtext\\pard\\plain\\hich\\af4\\dbch\\af4\\loch\\f4 ' + etiquette + '\\tab}'

    puce_texte = ('{\\listtext\\pard\\plain\\fs28 \\loch\\af3\\dbch\\af4\\hich\\f3 ' + symbole(0xb7) +
                  '\\tab}')

    def pard(niveau, liste):
        retrait = 360 + 432 * niveau
        ilvl = f'\\ilvl{niveau}' if niveau else ''
        return (f'\\pard \\fi-{360 + 72 * niveau}\\li{retrait}\\widctlpar\\jclisttab\\tx{retrait}'
                f'\\aspalpha\\aspnum\\faauto\\ls{liste}{ilvl}\\adjustright\\rin0\\lin{retrait}\\itap0 ')

    rtf = (entete(SYMBOL + TIMES, 'Marche', listes=listes) + PARD + '{' + mac('Marche à suivre :') + '\n'
           '\\par ' + numero('1.') + '}' + pard(0, 1) + '{Ouvrir le dossier\n'
           '\\par ' + numero('2.') + 'Choisir les fichiers}{\n'
           '\\par ' + puce_texte + '}' + pard(0, 2) + '{les textes\n'
           '\\par ' + puce_texte + 'les images}{\n'
           '\\par ' + numero('2.1.') + '}' + pard(1, 1) + '{trier par date\n'
           '\\par ' + numero('2.2.') + 'trier par nom\n'
           '\\par ' + numero('2.2.1.') + '}' + pard(2, 1) + '{croissant\n'
           '\\par ' + numero('2.2.2.') + mac('décroissant') + '\n'
           '\\par ' + numero('2.2.2.1.') + '}' + pard(3, 1) + '{sans tenir compte des accents\n'
           '\\par ' + numero('2.3.') + '}' + pard(1, 1) + '{garder la session\n'
           '\\par }\\pard ' + PARA + '{\n'
           '\\par }}')
    attendu = ['Marche à suivre :', '1.\tOuvrir le dossier', '2.\tChoisir les fichiers',
               '•\tles textes', '•\tles images', '2.1.\ttrier par date', '2.2.\ttrier par nom',
               '2.2.1.\tcroissant', '2.2.2.\tdécroissant',
               '2.2.2.1.\tsans tenir compte des accents', '2.3.\tgarder la session']
    return fichier_mac(rtf), texte(*attendu)


# What each byte of the Symbol font shows, from 0x20: the Unicode characters
# of the font's glyphs; the pieces of large brackets and the bar and arrow
# extenders, which older tables put in the private-use area, are given as
# Unicode's bracket pieces (U+239B to U+23AD, U+23AF, U+23D0), and 0xA0 is
# the euro sign of Windows' Symbol font. 0x7F to 0x9F and 0xF0 have none.
# (The angle brackets are written as escapes: editors may normalise them.)
GLYPHES_SYMBOL = {
    0x20: ' !∀#∃%&∋()∗+,−./0123456789:;<=>?',
    0x40: '≅ΑΒΧΔΕΦΓΗΙϑΚΛΜΝΟΠΘΡΣΤΥςΩΞΨΖ[∴]⊥_',
    0x60: '‾αβχδεφγηιϕκλμνοπθρστυϖωξψζ{|}∼',
    0xA0: '€ϒ′≤⁄∞ƒ♣♦♥♠↔←↑→↓°±″≥×∝∂•÷≠≡≈…⏐⎯↵',
    0xC0: 'ℵℑℜ℘⊗⊕∅∩∪⊃⊇⊄⊂⊆∈∉∠∇®©™∏√⋅¬∧∨⇔⇐⇑⇒⇓',
    0xE0: '◊\u2329®©™∑⎛⎜⎝⎡⎢⎣⎧⎨⎩⎪',
    0xF1: '\u232a∫⌠⎮⌡⎞⎟⎠⎤⎥⎦⎫⎬⎭',
}

NOMS_SYMBOL = {
    0x41: 'alpha capitale', 0x61: 'alpha', 0x62: 'bêta', 0x6C: 'lambda', 0x70: 'pi',
    0x77: 'oméga', 0xA0: 'euro', 0xA5: 'infini', 0xAC: 'flèche à gauche', 0xAE: 'flèche à droite',
    0xB0: 'degré', 0xB1: 'plus ou moins', 0xB7: 'puce', 0xBD: 'barre verticale, rallonge',
    0xD2: 'marque déposée', 0xD4: 'marque de commerce', 0xE5: 'somme',
    0xE6: 'parenthèse gauche, haut', 0xF2: 'intégrale', 0xFB: 'crochet droit, bas',
}


def caracteres_symbol():
    for debut, suite in GLYPHES_SYMBOL.items():
        for i, c in enumerate(suite):
            if debut + i != 0x20:
                yield debut + i, c


@fichier('word-mac-symbol')
def word_mac_symbol():
    # Every character of the Symbol font as Word writes it: \uN of U+F020 to
    # U+F0FE (negative) followed by the byte itself, one a paragraph, with
    # its byte and sometimes its name in Times (\uN and a Mac Roman byte).
    lignes = ['Chaque ligne : un caractère de la police Symbol, puis son octet',
              'en hexadécimal et parfois son nom.']
    corps = (mac(lignes[0]) + '\n\\par ' + mac(lignes[1]) + '\n\\par }')
    for octet, c in caracteres_symbol():
        nom = NOMS_SYMBOL.get(octet)
        suite = f' : {octet:02X}' + (', ' + nom if nom else '')
        lignes.append(c + suite)
        corps += '{\\f3 ' + symbole(octet) + '}{' + (mac(suite) if nom else suite) + '\n\\par }'
    # Two characters of the font in one run, then Times again.
    corps += '{\\f3 ' + symbole(0x70) + symbole(0x3d) + '}{ 3,14\n\\par }'
    lignes.append('π= 3,14')
    rtf = (entete(fonte(0, 'Times New Roman', panose='00020206030504050203') + SYMBOL + TIMES,
                   'Symbol', pages=4).replace('\\deff0', '\\deff4', 1) + PARD + '{' + corps + '}\n')
    return fichier_mac(rtf), texte(*lignes)



@fichier('word-mac-fields')
def word_mac_fields():
    # Document-information fields with format switches (\* Upper, \* Lower,
    # \* FirstCap, \* Caps): what shows is the result Word saved in
    # {\fldrslt}, errors included, not a result computed again.
    champs = [
        ('AUTHOR ', 'Claire Martin', 'auteur, sans option', False),
        ('AUTHOR \\\\* Upper ', 'CLAIRE MARTIN', 'auteur, majuscules', False),
        ('AUTHOR \\\\* Lower ', 'claire martin', 'auteur, minuscules', False),
        ('AUTHOR \\\\* FirstCap ', 'Claire Martin', 'auteur, première majuscule', False),
        ('AUTHOR \\\\* Caps ', 'Claire Martin', 'auteur, initiales', False),
        ('TITLE \\\\* Upper ', 'RELEVÉ DES CHAMPS', 'titre, majuscules', False),
        ('TITLE \\\\* Lower ', 'relevé des champs', 'titre, minuscules', False),
        ('TITLE \\\\* Caps ', 'Relevé Des Champs', 'titre, initiales', False),
        ('SUBJECT \\\\* Upper ', 'ESSAIS', 'sujet, majuscules', False),
        ('KEYWORDS \\\\* Lower ', 'champs, options', 'mots clés, minuscules', False),
        ('COMMENTS \\\\* Caps ', 'Texte De Commentaire', 'commentaires, initiales', False),
        ('FILENAME \\\\* Upper ', 'RELEVE-CHAMPS.RTF', 'nom du fichier, majuscules', False),
        ('FILENAME \\\\* Lower ', 'releve-champs.rtf', 'nom du fichier, minuscules', False),
        ('INCLUDETEXT \\\\* Upper ', 'Erreur ! Nom de fichier non spécifié.',
         'inclusion, majuscules', True),
        ('INFO \\\\* Lower ', 'Erreur ! Mot clé d’information inconnu.', 'info, minuscules', True),
        ('REF \\\\* Upper ', 'Erreur ! Aucun nom de signet n’a été donné.', 'renvoi, majuscules', True),
        ('REF signet_1 \\\\* FirstCap ', 'Claire Martin', 'renvoi, première majuscule', False),
        ('TEMPLATE \\\\* Upper ', 'NORMAL', 'modèle, majuscules', False),
        ('USERADDRESS \\\\* Upper ', '', 'adresse, majuscules', False),
        ('USERINITIALS \\\\* Lower ', 'cm', 'initiales, minuscules', False),
        ('NUMPAGES \\\\* Arabic ', '2', 'pages', False),
        ('DATE \\\\@ "d MMMM yyyy" ', '2 mars 2026', 'date', False),
    ]

    def rtf_texte(t):
        return mac(t).replace('’', '\\rquote ')

    corps = ''
    attendu = []
    for i, (code, resultat, description, erreur) in enumerate(champs):
        forme = '{\\b ' if erreur else '{\\lang1024 '
        libelle = description[0].upper() + description[1:] + ' : '
        corps += ('{' + mac(libelle) + '}{\\field{\\*\\fldinst { ' + code + '\\\\* MERGEFORMAT }}'
                  '{\\fldrslt ' + forme + rtf_texte(resultat) + '}}}{ (fin)\n')
        attendu.append(libelle + resultat + ' (fin)')
        if i % 4 == 3:
            corps += '\\par \n'
            attendu.append('')
        corps += '\\par }'
    rtf = (entete(TIMES, mac('Relevé des champs'), pages=2) + PARD + corps + '}')
    return fichier_mac(rtf), texte(*attendu)


def datafield_lien(adresse):
    # The hyperlink's own data: bytes of ours, then the address in UTF-16.
    return (octets_inventes(len(adresse), 24) + adresse.encode('utf-16-le') + b'\0\0').hex()


@fichier('word-mac-japanese')
def word_mac_japanese():
    # Japanese in a Mac Roman document: runs in \fcharset78 fonts written as
    # \uN with \uc2 and the two Shift-JIS bytes as replacement; Latin runs in
    # a \fcharset77 font; hyperlinks with \*\datafield; one \uc1 group after
    # the \uc2 ones.
    JA = '\\fs32\\loch\\af20\\hich\\af19\\dbch\\f20 \\loch\\af20\\hich\\af19\\dbch\\f20 \\uc2'
    LA = '\\fs32\\loch\\af19\\hich\\af19\\dbch\\f20 \\hich\\af19\\dbch\\af20\\loch\\f19 '
    RES_JA = '\\fs36\\cf17\\loch\\af20\\hich\\af19\\dbch\\f20 \\loch\\af20\\hich\\af19\\dbch\\f20 \\uc2'
    RES_LA = '\\fs36\\cf17\\loch\\af19\\hich\\af19\\dbch\\f20 \\hich\\af19\\dbch\\af20\\loch\\f19 '

    def ja(t):
        return u(t, codec='shift_jis')

    def lien(adresse, morceaux):
        # morceaux: the result's runs, Japanese (ja) or Latin (la).
        instruction = ('{\\field{\\*\\fldinst {' + LA + 'HYPERLINK\\hich\\af19\\dbch\\af20\\loch\\f19  "'
                       + adresse + '"}{' + LA.split('\\hich\\af19\\dbch\\af20')[0] +
                       '{\\*\\datafield \n' + datafield_lien(adresse) + '}}}')
        resultat = ''.join('{' + RES_JA + ja(t) + '}' if sorte == 'ja' else '{' + RES_LA + t + '}'
                           for sorte, t in morceaux)
        return instruction + '{\\fldrslt ' + resultat + '}}{' + LA + '\n\\par }'

    liens = [('nouvelles', [('ja', 'お知らせ')]), ('produits', [('ja', '商品一覧')]),
             ('boutique', [('ja', '店舗案内')]), ('horaires', [('ja', '営業時間'), ('la', ' (7:00-19:00)')]),
             ('plan', [('la', 'Plan '), ('ja', 'アクセス')]), ('commandes', [('ja', 'ご予約')]),
             ('emplois', [('ja', '採用情報')]), ('contact', [('ja', 'お問い合わせ')])]
    corps = ('{\nlogo.png ' + mac('·') + '}{\\fs32 Tsukiakari}{' + JA + ja('は') + '}{' + LA + 'Ostralune}'
             '{' + JA + ja('の隣にある小さなパン屋です。') + '}{' + JA + '\n\\par }')
    for chemin, morceaux in liens:
        corps += lien('https://tsukiakari.example/ja/' + chemin + '.html', morceaux)
    corps += lien('https://photos.example/tsukiakari/', [('la', 'Instagram')])
    corps += ('{\\fs36\\loch\\af19\\hich\\af19\\dbch\\f20 \\hich\\af19\\dbch\\af20\\loch\\f19  }'
              '{\\fs36\\loch\\af20\\hich\\af19\\dbch\\f20 \\loch\\af20\\hich\\af19\\dbch\\f20 \\uc2' +
              ja('言語') + '}{\\fs36\\loch\\af19\\hich\\af19\\dbch\\f20 \\hich\\af19\\dbch\\af20'
              '\\loch\\f19 :  English, ' + mac('Français') + '\n\\par }')
    fontes = (fonte(0, 'Times New Roman', panose='00020206030504050203') + TIMES +
              '{\\f19\\fnil\\fcharset77\\fprq0{\\*\\panose 00000000000000000000}LucidaGrande'
              '{\\*\\falt Times};}'
              '{\\f20\\fnil\\fcharset78\\fprq0{\\*\\panose 00000000000000000000}HiraMinPro-W3'
              '{\\*\\falt Osaka};}'
              '{\\f21\\fnil\\fcharset78\\fprq0{\\*\\panose 00000000000000000000}HiraMinPro-W6'
              '{\\*\\falt Osaka};}')
    rtf = (entete(fontes, 'logo', pages=2).replace(
        '\\red192\\green192\\blue192;}', '\\red192\\green192\\blue192;\\red0\\green0\\blue102;}', 1)
        + PARD.replace(PARA, '\\nowidctlpar' + ''.join(f'\\tx{560 * i}' for i in range(1, 13)) +
                       '\\faauto\\rin0\\lin0\\itap0 ') + corps + '}')
    attendu = ['logo.png ·TsukiakariはOstraluneの隣にある小さなパン屋です。']
    attendu += [''.join(t for _, t in morceaux) for _, morceaux in liens]
    attendu += ['Instagram', ' 言語:  English, Français']
    return fichier_mac(rtf), texte(*attendu)


@fichier('word-mac-upr')
def word_mac_upr():
    # Word 2011: no \mac but \ansicpg10000, theme fonts, the font table in
    # \upr{...}{\*\ud{...}} (a reader of Unicode takes the \ud one), a
    # long document header.
    def f(n, nom, panose=None, theme=''):
        p = '{\\*\\panose ' + panose + '}' if panose else ''
        return '{' + theme + f'\\f{n}\\fbidi \\fnil\\fcharset0\\fprq2' + p + nom + ';}'

    fontes = (f(0, 'Times New Roman', '02020603050405020304') + f(4, 'Times', '02000500000000000000') +
              f(23, 'Cambria', '02040503050406030204') + f(24, 'Gill Sans', '020b0502020104020203') +
              f(25, 'Lucida Grande') + '\n' +
              f(31500, 'Arial', '020b0604020202020204', '\\flomajor') +
              f(31501, 'Times New Roman', '02020603050405020304', '\\fdbmajor') + '\n' +
              f(31502, 'Calibri', '020f0502020204030204', '\\fhimajor') +
              f(31503, 'Times New Roman', '02020603050405020304', '\\fbimajor') + '\n' +
              f(31504, 'Times New Roman', '02020603050405020304', '\\flominor') +
              f(31505, 'Times New Roman', '02020603050405020304', '\\fdbminor') + '\n' +
              f(31506, 'Cambria', '02040503050406030204', '\\fhiminor') +
              f(31507, 'Times New Roman', '02020603050405020304', '\\fbiminor') + '\n')
    styles = ('{\\stylesheet{\\ql \\li0\\ri0\\widctlpar\\wrapdefault\\aspalpha\\aspnum\\faauto\\adjustright'
              '\\rin0\\lin0\\itap0 \\rtlch\\fcs1 \\af31507\\afs24\\alang1033 \\ltrch\\fcs0 '
              '\\f31506\\fs24\\lang1036\\langfe1033\\cgrid\\langnp1036\\langfenp1033 \\snext0 Normal;}'
              '{\\s1\\ql \\li0\\ri0\\widctlpar\\wrapdefault\\aspalpha\\aspnum\\faauto\\outlinelevel0'
              '\\adjustright\\rin0\\lin0\\itap0 \\rtlch\\fcs1 \\af31507\\afs24\\alang1033 \\ltrch\\fcs0 '
              '\\b\\f24\\fs32\\cf17\\lang1036\\langfe1033\\cgrid\\langnp1036\\langfenp1033 \\sbasedon0 '
              '\\snext0 \\sautoupd heading 1;}{\\*\\cs10 \\additive \\ssemihidden Default Paragraph Font;}'
              '{\\s20\\ql \\li0\\ri0\\widctlpar\\wrapdefault\\aspalpha\\aspnum\\faauto\\adjustright\\rin0'
              '\\lin0\\itap0\\lisb1\\lisa1 \\rtlch\\fcs1 \\af0\\afs20\\alang1033 \\ltrch\\fcs0 '
              '\\f4\\fs20\\lang1036\\langfe1033\\cgrid\\langnp1036\\langfenp1033 \\sbasedon0 \\snext20 '
              '\\styrsid7340214 Normal (Web);}}')
    run = '{\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 '
    paragraphe = ('\\pard\\plain \\ltrpar\\s20\\ql \\li280\\ri0\\widctlpar\\wrapdefault\\aspalpha\\aspnum'
                  '\\faauto\\adjustright\\rin0\\lin280\\itap0\\pararsid7340214 \\rtlch\\fcs1 \\af0\\afs20'
                  '\\alang1033 \\ltrch\\fcs0 \\f4\\fs20\\lang1036\\langfe1033\\cgrid\\langnp1036'
                  '\\langfenp1033 ')
    rtf = ('{\\rtf1\\adeflang1025\\ansi\\ansicpg10000\\uc1\\adeff31507\\deff0\\stshfdbch31505'
           '\\stshfloch31506\\stshfhich31506\\stshfbi31507\\deflang1036\\deflangfe1033\\themelang1036'
           '\\themelangfe0\\themelangcs0{\\upr{\\fonttbl' + fontes + '}{\\*\\ud{\\fonttbl' + fontes +
           '}}}' + COULEURS.replace('}', '\\red31\\green73\\blue125;}') + '\n'
           '{\\*\\defchp \\f31506\\fs24 }{\\*\\defpap \\ql \\li0\\ri0\\widctlpar\\wrapdefault\\aspalpha'
           '\\aspnum\\faauto\\adjustright\\rin0\\lin0\\itap0 }\\noqfpromote ' + styles +
           '{\\*\\rsidtbl \\rsid7340214}{\\mmathPr\\mmathFont34\\mbrkBin0\\mbrkBinSub0\\msmallFrac0'
           '\\mdispDef1\\mlMargin0\\mrMargin0\\mdefJc1\\mwrapIndent1440\\mintLim0\\mnaryLim0}'
           '{\\info{\\author Ostralune}{\\operator Ostralune}{\\creatim\\yr2026\\mo2\\dy27\\hr16\\min5}'
           '{\\revtim\\yr2026\\mo2\\dy27\\hr16\\min31}{\\version2}{\\edmins20}{\\nofpages1}{\\nofwords31}'
           '{\\nofchars180}{\\*\\company Ostralune}{\\nofcharsws210}{\\vern33033}}'
           '{\\*\\xmlnstbl {\\xmlns1 http://schemas.microsoft.com/office/word/2003/wordml}}\n'
           '\\paperw11900\\paperh16840\\margl1800\\margr1800\\margt1440\\margb1440\\gutter0\\ltrsect \n'
           '\\ftnbj\\aenddoc\\trackmoves0\\trackformatting1\\donotembedsysfont0\\relyonvml0'
           '\\donotembedlingdata0\\grfdocevents0\\validatexml1\\showplaceholdtext0\\ignoremixedcontent0'
           '\\saveinvalidxml0\\showxmlerrors1\\noxlattoyen\\expshrtn\\noultrlspc\\dntblnsbdb\\nospaceforul'
           '\\formshade\\horzdoc\\dgmargin\\dghspace360\\dgvspace360\\dghorigin1800\\dgvorigin1440'
           '\\dghshow0\\dgvshow0\n'
           '\\jexpand\\viewkind1\\viewscale100\\pgbrdrhead\\pgbrdrfoot\\splytwnine\\ftnlytwnine'
           '\\htmautsp\\nolnhtadjtbl\\useltbaln\\alntblind\\lytcalctblwd\\lyttblrtgr\\lnbrkrule'
           '\\nobrkwrptbl\\snaptogridincell\\allowfieldendsel\\wrppunct\\asianbrkrule\\rsidroot7340214'
           '\\newtblstyruls\\nogrowautofit\\usenormstyforlist\\noindnmbrts\\felnbrelev\\nocxsptable'
           '\\indrlsweleven\\afelev\\utinl\\hwelev\\notvatxbx \\nouicompat \\fet0{\\*\\wgrffmtfilter 013f}'
           '\\nofeaturethrottle1\\ilfomacatclnup0\\stylesortmethod0\\ltrpar \n'
           '\\sectd \\ltrsect\\linex0\\headery708\\footery708\\colsx708\\endnhere\\sectdefaultcl'
           '\\sectrsid7340214\\sftnbj ' + niveaux_de_section().replace('\\pnhang{', '\\pnhang {') +
           paragraphe + run + '\\b\\f25\\fs34\\insrsid7340214 OSTRALUNE}' + run +
           '\\f25\\fs34\\insrsid7340214 \n\\par }' + run + '\\b\\f25\\fs34\\insrsid7340214 '
           'Conditions d\\rquote emploi de Sigillum}' + run + '\\f25\\fs34\\insrsid7340214 \n'
           '\\par }' + run + '\\f25\\fs22\\insrsid7340214 \n\\par }' +
           paragraphe.replace('\\ql ', '\\qj ') + run + '\\f25\\fs22\\insrsid7340214 '
           'Lisez ces conditions avant d\\rquote installer Sigillum ou Zonograf : les installer, '
           'c\\rquote est les accepter.}' + run + '\n\\f25\\fs22\\insrsid7340214 \n\\par }' +
           paragraphe.replace('\\li280', '\\fi-280\\li560').replace('\\lin280', '\\lin560') + run +
           '\\f25\\fs22\\insrsid7340214 \n\\par \n\\par }}')
    attendu = texte('OSTRALUNE', 'Conditions d’emploi de Sigillum', '',
                    'Lisez ces conditions avant d’installer Sigillum ou Zonograf : les installer, '
                    'c’est les accepter.')
    return fichier_mac(rtf), attendu


@fichier('mac-old-headings')
def mac_old_headings():
    # An old Macintosh writer: \mac, no \ansicpg, no \fcharset, Mac font
    # numbers, heading styles; bytes above 127 are Mac Roman.
    fontes = ('{\\f0\\fswiss Chicago;}{\\f2\\froman New York;}{\\f3\\fswiss Geneva;}{\\f4\\fmodern Monaco;}'
              '{\\f13\\fnil Zapf Dingbats;}{\\f16\\fnil Palatino;}\n'
              '{\\f20\\froman Times;}{\\f21\\fswiss Helvetica;}{\\f22\\fmodern Courier;}'
              '{\\f23\\ftech Symbol;}}')
    couleurs = ('{\\colortbl\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red0\\green255\\blue255;'
                '\\red0\\green255\\blue0;\\red255\\green0\\blue255;\\red255\\green0\\blue0;\n'
                '\\red255\\green255\\blue0;\\red255\\green255\\blue255;}')
    styles = ('{\\stylesheet{\\s253\\li360 \\b\\f21 \\sbasedon0\\snext0 heading 3;}'
              '{\\s254\\sb120 \\b\\f21 \\sbasedon0\\snext0 heading 2;}'
              '{\\s255\\sb240 \\b\\f21\\ul \\sbasedon0\\snext0 heading 1;}'
              '{\\f21 \\sbasedon222\\snext0 Normal;}{\\s2 \\b\\f21\\cf1 \\sbasedon0\\snext2 Lien;}}')
    lignes = [('\\s255\\sb240 \\b\\f21\\ul ', 'Le pain d’épices'),
              ('\\f21 ', 'Une recette de famille, notée au dos d’une enveloppe.'),
              ('\\s254\\sb120 \\b\\f21 ', 'Ingrédients'),
              ('\\s253\\li360 \\b\\f21 ', 'Pour un moule'),
              ('\\f21 ', 'Miel & farine : 250 g chacun ; œufs < 3 ; four > 150 °C… ou presque.')]
    corps = ''.join('\\pard\\plain ' + s + cp(t, 'mac_roman') + '\\par \n' for s, t in lignes)
    corps += ("M\\'8elanger {\\b doucement}, laisser {\\i reposer} une nuit, puis {\\ul cuire}.\\par \n"
              "Bon app\\'8etit de la part d\\'d5{\\cf1 Ostralune} et de sa {\\cf5 cuisine}.\\par \n")
    rtf = ('{\\rtf1\\mac\\deff2 {\\fonttbl' + fontes + couleurs + styles + '{\\info{\\author Ostralune}}\n'
           '\\margl720\\margr720\\ftnbj\\fracwidth \\sectd \\sbknone\\linemod0\\linex0\\cols1\\endnhere '
           + corps + '}')
    attendu = [t for _, t in lignes]
    attendu += ['Mélanger doucement, laisser reposer une nuit, puis cuire.',
                'Bon appétit de la part d’Ostralune et de sa cuisine.']
    return octets(rtf), texte(*attendu)
