"""Word for Windows: Word 97 and 2003 (\\vern, \\*\\pn and {\\pntext} or
{\\listtext} list labels, \\insrsid runs), Word 2007 and later (theme fonts
\\flomajor..., \\*\\defchp, \\*\\themedata, \\*\\colorschememapping,
\\*\\latentstyles, \\*\\datastore, line-breaking rules \\upr{\\*\\fchars} for
East Asian pages). CR LF line ends, long lines broken before a control word
or in the middle of text."""
from outils import (fichier, cp, u, couper, octets, octets_inventes, lignes_hex, archive,
                    texte)

COULEURS = ('{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red0\\green255\\blue255;'
            '\\red0\\green255\\blue0;\\red255\\green0\\blue255;\\red255\\green0\\blue0;'
            '\\red255\\green255\\blue0;\\red255\\green255\\blue255;\\red0\\green0\\blue128;'
            '\\red0\\green128\\blue128;\\red0\\green128\\blue0;\\red128\\green0\\blue128;'
            '\\red128\\green0\\blue0;\\red128\\green128\\blue0;\\red128\\green128\\blue128;'
            '\\red192\\green192\\blue192;')

THEME = '''<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<a:theme xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" name="Ostralune">
<a:themeElements><a:clrScheme name="Ostralune"><a:dk1><a:srgbClr val="1B1B1B"/></a:dk1>
<a:lt1><a:srgbClr val="FFFFFF"/></a:lt1><a:accent1><a:srgbClr val="2E5E8C"/></a:accent1>
</a:clrScheme><a:fontScheme name="Ostralune"><a:majorFont><a:latin typeface="Calibri Light"/>
</a:majorFont><a:minorFont><a:latin typeface="Calibri"/></a:minorFont></a:fontScheme>
</a:themeElements></a:theme>'''

CORRESPONDANCE = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\r\n<a:clrMap '
                  'xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" bg1="lt1" tx1="dk1" '
                  'bg2="lt2" tx2="dk2" accent1="accent1" hlink="hlink" folHlink="folHlink"/>')

STYLES_LATENTS = ['Normal', 'heading 1', 'heading 2', 'heading 3', 'heading 4', 'heading 5',
                  'heading 6', 'heading 7', 'heading 8', 'heading 9', 'caption', 'Title', 'Subtitle',
                  'Strong', 'Emphasis', 'Table Grid', 'No Spacing', 'List Paragraph', 'Quote',
                  'Intense Quote', 'Book Title', 'TOC Heading']


def fonte(n, nom, charset=0, famille='froman', panose=None, theme='', prq=2, alt=None):
    p = '{\\*\\panose ' + panose + '}' if panose else ''
    a = '{\\*\\falt ' + alt + '}' if alt else ''
    return (f'{{{theme}\\f{n}\\fbidi \\{famille}\\fcharset{charset}\\fprq{prq}{p}{nom}{a};}}')


def fontes_theme(nom_est_asiatique, charset_est_asiatique, alt=None):
    """Word's eight theme fonts, the East Asian ones named in the page."""
    tnr = '02020603050405020304'
    return (fonte(31500, 'Times New Roman', panose=tnr, theme='\\flomajor') +
            fonte(31501, nom_est_asiatique, charset_est_asiatique, 'fnil', theme='\\fdbmajor', alt=alt) +
            '\n' + fonte(31502, 'Calibri Light', famille='fswiss', panose='020f0302020204030204',
                         theme='\\fhimajor') +
            fonte(31503, 'Times New Roman', panose=tnr, theme='\\fbimajor') + '\n' +
            fonte(31504, 'Times New Roman', panose=tnr, theme='\\flominor') +
            fonte(31505, nom_est_asiatique, charset_est_asiatique, 'fnil', theme='\\fdbminor', alt=alt) +
            '\n' + fonte(31506, 'Calibri', famille='fswiss', panose='020f0502020204030204',
                         theme='\\fhiminor') +
            fonte(31507, 'Times New Roman', panose=tnr, theme='\\fbiminor') + '\n')


def variantes(premier, nom, famille='froman'):
    """The localized variants of a font Word lists after the others."""
    noms = [(238, 'CE'), (204, 'Cyr'), (161, 'Greek'), (162, 'Tur'), (186, 'Baltic')]
    return ''.join(fonte(premier + i, f'{nom} {suffixe}', charset, famille)
                   for i, (charset, suffixe) in enumerate(noms)) + '\n'


def niveaux_de_section(dbch=False):
    d = '\\dbch ' if dbch else ''
    formes = [('pnucrm', '', '.'), ('pnucltr', '', '.'), ('pndec', '', '.'), ('pnlcltr', '', ')'),
              ('pndec', '(', ')'), ('pnlcltr', '(', ')'), ('pnlcrm', '(', ')'),
              ('pnlcltr', '(', ')'), ('pnlcrm', '(', ')')]
    sortie = []
    for i, (forme, avant, apres) in enumerate(formes, 1):
        b = '{\\pntxtb ' + d + avant + '}' if avant else ''
        sortie.append(f'{{\\*\\pnseclvl{i}\\{forme}\\pnstart1\\pnindent720\\pnhang {b}'
                      f'{{\\pntxta {d}{apres}}}}}')
    return ''.join(sortie)


def fin_2007(rsid, fin_document='}'):
    """What Word 2007 and later write after the last paragraph: theme data,
    colour map and data store as hex, latent styles; fin_document closes
    the document's group."""
    theme = archive([('theme/theme/theme1.xml', THEME),
                     ('theme/theme/_rels/themeManager.xml.rels', '<Relationships/>')])
    latents = ''.join(f'\\lsdqformat1 \\lsdpriority{i} \\lsdlocked0 {nom};'
                      for i, nom in enumerate(STYLES_LATENTS))
    magasin = bytes.fromhex('0105000002000000') + octets_inventes(rsid, 120)
    return ('{\\*\\themedata ' + lignes_hex(theme) + '}\n'
            '{\\*\\colorschememapping ' + lignes_hex(CORRESPONDANCE.encode('ascii')) + '}\n'
            '{\\*\\latentstyles\\lsdstimax376\\lsdlockeddef0\\lsdsemihiddendef0\\lsdunhideuseddef0'
            '\\lsdqformatdef0\\lsdprioritydef99{\\lsdlockedexcept ' + latents + '}}'
            '{\\*\\datastore ' + lignes_hex(magasin) + '}' + fin_document)


def entete_2007(cpg, uc, langue, langue_ea, fontes, vern, rsid, styles='', listes='',
                regles='', auteur='Ostralune', dbch=False):
    """Word 2007 and later, up to the first paragraph."""
    normal = ('\\rtlch\\fcs1 \\af31507\\afs22\\alang1025 \\ltrch\\fcs0 \\fs22\\lang' + str(langue) +
              '\\langfe' + str(langue_ea) + '\\loch\\f31506\\hich\\af31506\\dbch\\af31505\\cgrid'
              '\\langnp' + str(langue) + '\\langfenp' + str(langue_ea) + ' ')
    para = '\\ql \\li0\\ri0\\sa160\\sl259\\slmult1\\widctlpar\\wrapdefault\\aspalpha\\aspnum\\faauto' \
           '\\adjustright\\rin0\\lin0\\itap0 '
    return ('{\\rtf1\\adeflang1025\\ansi\\ansicpg' + str(cpg) + '\\uc' + str(uc) + '\\adeff31507\\deff0'
            '\\stshfdbch31505\\stshfloch31506\\stshfhich31506\\stshfbi31507\\deflang' + str(langue) +
            '\\deflangfe' + str(langue_ea) + '\\themelang' + str(langue) + '\\themelangfe' +
            str(langue_ea if langue_ea != langue else 0) + '\\themelangcs0{\\fonttbl' + fontes + '}'
            + COULEURS + '}{\\*\\defchp \\f31506\\fs22\\lang' + str(langue) + '\\langfe' +
            str(langue_ea) + '\\langfenp' + str(langue_ea) + ' }{\\*\\defpap ' + para + '}'
            '\\noqfpromote {\\stylesheet{' + para + normal + '\\snext0 \\sqformat \\spriority0 Normal;}'
            '{\\*\\cs10 \\additive \\ssemihidden \\sunhideused \\spriority1 Default Paragraph Font;}{\\*\n'
            '\\ts11\\tsrowd\\trftsWidthB3\\trpaddl108\\trpaddr108\\trpaddfl3\\trpaddft3\\trpaddfb3'
            '\\trpaddfr3\\tblind0\\tblindtype3\\tsvertalt\\tsbrdrt\\tsbrdrl\\tsbrdrb\\tsbrdrr\\tsbrdrdgl'
            '\\tsbrdrdgr\\tsbrdrh\\tsbrdrv \n' + para + normal + '\\snext11 \\ssemihidden \\sunhideused '
            'Normal Table;}' + styles + '}' + listes +
            '{\\*\\rsidtbl \\rsid' + str(rsid) + '\\rsid' + str(rsid + 4099) + '}'
            '{\\mmathPr\\mmathFont34\\mbrkBin0\\mbrkBinSub0\\msmallFrac0\\mdispDef1\\mlMargin0'
            '\\mrMargin0\\mdefJc1\\mwrapIndent1440\\mintLim0\\mnaryLim1}{\\info{\\author ' + auteur +
            '}{\\operator ' + auteur + '}{\\creatim\\yr2026\\mo3\\dy4\\hr10\\min2}'
            '{\\revtim\\yr2026\\mo3\\dy4\\hr10\\min18}{\\version2}{\\edmins16}{\\nofpages1}{\\nofwords52}'
            '{\\nofchars300}{\\*\\company Ostralune}{\\nofcharsws351}{\\vern' + str(vern) + '}}'
            '{\\*\\xmlnstbl {\\xmlns1 http://schemas.microsoft.com/office/word/2003/wordml}}'
            '\\paperw11906\\paperh16838\\margl1417\\margr1417\\margt1417\\margb1417\\gutter0\\ltrsect \n'
            '\\deftab708\\widowctrl\\ftnbj\\aenddoc\\hyphhotz425\\trackmoves0\\trackformatting1'
            '\\donotembedsysfont1\\relyonvml0\\donotembedlingdata0\\grfdocevents0\\validatexml1'
            '\\showplaceholdtext0\\ignoremixedcontent0\\saveinvalidxml0\\showxmlerrors1\\noxlattoyen\n'
            '\\expshrtn\\noultrlspc\\dntblnsbdb\\nospaceforul\\formshade\\horzdoc\\dgmargin\\dghspace180'
            '\\dgvspace180\\dghorigin1417\\dgvorigin1417\\dghshow1\\dgvshow1\n'
            '\\jexpand\\viewkind1\\viewscale120\\pgbrdrhead\\pgbrdrfoot\\splytwnine\\ftnlytwnine'
            '\\htmautsp\\nolnhtadjtbl\\useltbaln\\alntblind\\lytcalctblwd\\lyttblrtgr\\lnbrkrule'
            '\\nobrkwrptbl\\snaptogridincell\\allowfieldendsel\\wrppunct\n'
            '\\asianbrkrule\\rsidroot' + str(rsid) + '\\newtblstyruls\\nogrowautofit\\usenormstyforlist'
            '\\noindnmbrts\\felnbrelev\\nocxsptable\\indrlsweleven\\noafcnsttbl\\afelev\\utinl\\hwelev'
            '\\spltpgpar\\notcvasp\\notbrkcnstfrctbl\\notvatxbx\\krnprsnet\\cachedcolbal \\nouicompat '
            + regles + '\\fet0{\\*\\wgrffmtfilter 2450}\\nofeaturethrottle1\\ilfomacatclnup0\\ltrpar '
            '\\sectd \\ltrsect\n\\linex0\\headery708\\footery708\\colsx708\\endnhere\\sectlinegrid360'
            '\\sectdefaultcl\\sftnbj ' + niveaux_de_section(dbch))


def regles_de_coupure(codec, debut_ligne, fin_ligne):
    """The characters that may not start or end a line (\\*\\fchars,
    \\*\\lchars), in the page's bytes, and again in the Unicode form where
    the first wide character is a \\uN with \\uc2."""
    def forme(chars):
        ascii_ = ''.join(c for c in chars if ord(c) < 0x80)
        larges = ''.join(c for c in chars if ord(c) >= 0x80)
        brut = cp(ascii_, codec).replace(';', "\\'3b").replace('\\}', "\\'7d").replace('\\{', "\\'7b")
        return brut, larges

    def groupe(mot, chars):
        brut, larges = forme(chars)
        octets_larges = cp(larges, codec)
        premier = cp(larges[0], codec)
        return ('{\\upr{\\*\\' + mot + ' \n' + brut + octets_larges + '}{\\*\\ud\\uc0{\\*\\' + mot +
                ' \n' + brut + '{\\uc2\\u' + str(ord(larges[0])) + ' ' + premier +
                octets_larges[len(premier):] + '}}}}')

    return groupe('fchars', debut_ligne) + groupe('lchars', fin_ligne)


def paragraphe_2007(rsid, langue, contenu, fonte_run=''):
    return ('\\pard\\plain \\ltrpar\\ql \\li0\\ri0\\sa160\\sl259\\slmult1\\widctlpar\\wrapdefault'
            '\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0\\itap0\\pararsid' + str(rsid) +
            ' \\rtlch\\fcs1 \\af31507\\afs22\\alang1025 \\ltrch\\fcs0 \\fs22\\lang' + str(langue) +
            '\\langfe' + str(langue) + '\\loch\\af31506\\hich\\af31506\\dbch\\af31505\\cgrid'
            '\\langnp' + str(langue) + '\\langfenp' + str(langue) + ' ' + contenu)


def fichier_word(rtf, dans_le_texte=True):
    return octets(couper(rtf, fin='\r\n', dans_le_texte=dans_le_texte))


def run(rsid, contenu, proprietes=''):
    return '{\\rtlch\\fcs1 \\af31507 \\ltrch\\fcs0 ' + proprietes + '\\insrsid' + str(rsid) + ' ' + \
        contenu + '}'


def windows(t, codec='cp1252'):
    """Text as Word writes it: typographic quotes as control words, other
    characters of the page as \\'hh."""
    mots = {'’': '\\rquote ', '‘': '\\lquote ', '“': '\\ldblquote ', '”': '\\rdblquote ',
            '–': '\\endash ', '—': '\\emdash '}
    return ''.join(mots[c] if c in mots else cp(c, codec) for c in t)


@fichier('word-cp932-uc2')
def word_cp932_uc2():
    # A Japanese page (932) with \uc2: Japanese in \'hh pairs in the theme's
    # East Asian font; curly quotes \'93 \'94 in the \fcharset0 Latin font
    # under \hich, which are Windows-1252 quotes, not Shift-JIS lead bytes.
    mincho = cp('游明朝', 'cp932')
    fontes = (fonte(0, 'Times New Roman', panose='02020603050405020304') +
              fonte(11, mincho, 128, prq=1, panose='02020400000000000000', alt='Yu Mincho') + '\n' +
              fonte(21, 'Century', panose='02040604050505020304') +
              fonte(34, 'Cambria Math', 1, panose='02040503050406030204') +
              fonte(38, '@' + mincho, 128, prq=1, panose='02020400000000000000') + '\n' +
              fontes_theme(mincho, 128, 'Yu Mincho').replace('Calibri Light', 'Century').replace(
                  'Calibri', 'Century') + variantes(39, 'Times New Roman'))
    regles = regles_de_coupure('cp932', '!%),.:;?]}、。，．・：；？！゛゜ヽヾゝゞ々ー―‐／〜…‥’”）〕］｝〉》」』】°′″℃',
                               '$([{‘“（〔［｛〈《「『【￥＄')
    r1, r2 = 6030121, 6034220
    japonais = 'パスワードは短く覚えやすいものにしてください。'
    lat = '\\hich\\af31506\\dbch\\af31505\\loch\\f31506 '
    guillemet = '\\loch\\af31506\\dbch\\af31505\\hich\\f31506 '
    corps = (paragraphe_2007(r1, 1033, run(r1, '\\loch\\af31506\\hich\\af31506\\dbch\\f31505 ' +
                                             cp(japonais, 'cp932')) + run(r2, '\n\\par ')).replace(
        '\\ql \\li0', '\\qj \\li0').replace('\\langfe1033', '\\langfe1041') +
        run(r1, '\n\\par ' + lat + 'In English: ') + run(r1, guillemet + "\\'93") +
        run(r1, lat + 'choose a short password that is easy to remember') + run(r1, guillemet + "\\'94") +
        run(r1, lat + ', from the setup guide.\n\\par ') + run(r1, '\n\\par '))
    rtf = (entete_2007(932, 2, 1033, 1041, fontes, 32895, r1, regles=regles, dbch=True) + corps +
           fin_2007(r1))
    return fichier_word(rtf, False), texte(
        japonais, '', 'In English: “choose a short password that is easy to remember”, from the setup guide.')


@fichier('word-cp936-uc2')
def word_cp936_uc2():
    # A Simplified Chinese page (936) with \uc2: Chinese in \'hh pairs.
    dengxian = cp('等线', 'gbk')
    fontes = (fonte(0, 'Times New Roman', panose='02020603050405020304') +
              fonte(13, dengxian, 134, 'fnil', panose='02010600030101010101', alt='DengXian') + '\n' +
              fonte(34, 'Cambria Math', 1, panose='02040503050406030204') +
              fonte(38, '@' + dengxian, 134, 'fnil', panose='02010600030101010101') + '\n' +
              fontes_theme(dengxian, 134, 'DengXian') + variantes(40, 'Calibri', 'fswiss'))
    regles = regles_de_coupure('gbk', '!%),.:;>?]}、。〃〉》」』】〕〗！＂％＇），．：；？］｀｜｝～',
                               '$([{‘“〈《「『【〔〖（［｛￡￥')
    r1, r2 = 9441873, 9445972
    lignes = ['会议纪要', '下周一上午九点在三楼会议室开会，请准时参加。']
    corps = ''.join(paragraphe_2007(r1, 1033, run(r1, '\\loch\\af31506\\hich\\af31506\\dbch\\f31505 ' +
                                                  cp(l, 'gbk')) + run(r2, '\n\\par ')).replace(
        '\\ql \\li0', '\\qj \\li0').replace('\\langfe1033', '\\langfe2052') for l in lignes)
    rtf = (entete_2007(936, 2, 1033, 2052, fontes, 57435, r1, regles=regles, dbch=True) + corps +
           fin_2007(r1))
    return fichier_word(rtf, False), texte(*lignes)


@fichier('word-cp1250')
def word_cp1250():
    # Polish in a Windows-1250 document, a \line inside a paragraph; the
    # document's group is closed too early by the last paragraph, before
    # the theme data, and the file ends with one } more than {.
    fontes = (fonte(0, 'Times New Roman', 238, panose='02020603050405020304') +
              fonte(2, 'Courier New', 238, 'fmodern', panose='02070309020205020404', prq=1) + '\n' +
              fonte(3, 'Symbol', 2, panose='05050102010706020507') +
              fonte(37, 'Calibri', 238, 'fswiss', panose='020f0502020204030204') + '\n' +
              fontes_theme('Times New Roman', 238))
    listes = ('{\\*\\listtable{\\list\\listtemplateid1420117082\\listhybrid{\\listlevel\\levelnfc23'
              '\\levelnfcn23\\leveljc0\\leveljcn0\\levelfollow0\\levelstartat1\\lvltentative\\levelspace0'
              '\\levelindent0{\\leveltext\\leveltemplateid415090693\\\'01' + u('\uf0b7') + ';}'
              '{\\levelnumbers;}\\f3\\fbias0 \\fi-360\\li720\\lin720 }{\\listname ;}\\listid903847261}}'
              '{\\*\\listoverridetable{\\listoverride\\listid903847261\\listoverridecount0\\ls1}}')
    r1, r2 = 4401921, 4406020
    pl = '\\f0\\lang1045\\langfe1045\\langfenp1045'
    para = ('\\pard\\plain \\ltrpar\\s18\\qj \\li0\\ri0\\sl360\\slmult1\\widctlpar\\wrapdefault\\aspalpha'
            '\\aspnum\\faauto\\adjustright\\rin0\\lin0\\itap0\\pararsid' + str(r1) + '\\contextualspace \n'
            '\\rtlch\\fcs1 \\af0\\afs22\\alang1025 \\ltrch\\fcs0 \\f37\\fs22\\lang1045\\langfe1033\\cgrid'
            '\\langnp1045\\langfenp1033 ')
    suite = ('\\pard \\ltrpar\\s18\\qj \\li0\\ri0\\widctlpar\\wrapdefault\\aspalpha\\aspnum\\faauto'
             '\\adjustright\\rin0\\lin0\\itap0\\pararsid' + str(r2) + '\\contextualspace ')
    titre = 'Zmiana godzin otwarcia czytelni'
    p1 = 'Od 2 marca 2026 r. czytelnia będzie czynna od poniedziałku do piątku w godzinach 9–17,'
    p2 = ('a w soboty od 10 do 14. Zwroty książek przyjmujemy również w niedzielę przez wrzutnię '
          'przy wejściu głównym, obok szatni.')
    p3 = 'Za utrudnienia przepraszamy i życzymy miłej lektury.'
    corps = (para + run(r1, windows(titre, 'cp1250'), '\\b' + pl) + run(r1, '\n\\par ', '\\b' + pl) +
             suite + run(r1, windows(p1, 'cp1250'), pl) + run(r2, ' \\line ', pl) +
             run(r1, windows(p2, 'cp1250'), pl) + run(r1, '\n\\par ', pl) +
             run(r1, windows(p3, 'cp1250'), pl) + run(r1, '\n\\par ', pl) +
             '\\pard \\ltrpar\n\\s18\\qj \\fi-360\\li720\\ri0\\widctlpar\\wrapdefault\\aspalpha\\aspnum'
             '\\faauto\\ls1\\adjustright\\rin0\\lin720\\itap0\\pararsid' + str(r2) +
             '\\contextualspace }')
    styles = ('{\\s18\\qj \\li0\\ri0\\widctlpar\\wrapdefault\\aspalpha\\aspnum\\faauto\\adjustright\\rin0'
              '\\lin0\\itap0\\contextualspace \\rtlch\\fcs1 \\af0\\afs22\\alang1025 \\ltrch\\fcs0 '
              '\\f37\\fs22\\lang1045\\langfe1033\\cgrid\\langnp1045\\langfenp1033 \\sbasedon0 '
              '\\snext18 \\sqformat \\spriority34 \\styrsid' + str(r1) + ' List Paragraph;}')
    rtf = (entete_2007(1250, 1, 1045, 1045, fontes, 57447, r1, styles, listes, auteur='Ostralune')
           .replace('\\adeff31507\\deff0', '\\adeff0\\deff0', 1) + corps + fin_2007(r1, '}'))
    return fichier_word(rtf), texte(titre, p1, p2, p3)


@fichier('word2013-lists')
def word2013_lists():
    # Lists whose labels Word writes in {\pntext ...} with the old
    # paragraph numbering {\*\pn ...}: a Symbol bullet \'b7 and numbers.
    fontes = (fonte(0, 'Times New Roman', panose='02020603050405020304') +
              fonte(3, 'Symbol', 2, panose='05050102010706020507') + '\n' +
              fonte(37, 'Calibri', 0, 'fswiss', panose='020f0502020204030204') + '\n' +
              fontes_theme('Times New Roman', 0))
    listes = ('{\\*\\listtable{\\list\\listtemplateid-1\\listsimple{\\listlevel\\levelnfc23\\levelnfcn23'
              '\\leveljc0\\leveljcn0\\levelfollow0\\levelstartat0\\levelspace0\\levelindent0'
              "{\\leveltext\\'01*;}{\\levelnumbers;}\\hres0\\chhres0 }{\\listname ;}\\listid-2}}"
              '{\\*\\listoverridetable{\\listoverride\\listid-2\\listoverridecount1{\\lfolevel'
              '\\listoverrideformat{\\listlevel\\levelnfc23\\levelnfcn23\\leveljc0\\leveljcn0\\levelfollow0'
              '\\levelstartat0\\levelold\\levelspace0\\levelindent360{\\leveltext\\\'01' + u('\uf0b7') +
              ';}{\\levelnumbers;}\\f3\\hres0\\chhres0 \\fi-360\\li720\\lin720 }}\\ls1}'
              '{\\listoverride\\listid-2\\listoverridecount1{\\lfolevel\\listoverrideformat{\\listlevel'
              '\\levelnfc0\\levelnfcn0\\leveljc0\\leveljcn0\\levelfollow0\\levelstartat1\\levelold'
              "\\levelspace0\\levelindent360{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}\\f37\\hres0"
              '\\chhres0 \\fi-360\\li720\\lin720 }}\\ls2}}')
    r1, r2 = 3302761, 3306860
    cal = '\\f37\\lang1036\\langfe1033\\langnp1036'
    lettres = '\\hich\\af37\\dbch\\af31505\\loch\\f37 '
    base = ('\\ltrpar\\ql \\li0\\ri0\\sa200\\sl276\\slmult1\\nowidctlpar\\wrapdefault\\faauto\\rin0'
            '\\lin0\\itap0 ')

    def pntext(fonte_label, label):
        f = ('\\f3\\fs22\\lang1036\\langfe1033\\langnp1036 \\loch\\af3\\dbch\\af31505\\hich\\f3 '
             if fonte_label == 3 else
             '\\f37\\fs22\\lang1036\\langfe1033\\langnp1036 \\hich\\af37\\dbch\\af31505\\loch\\f37 ')
        return ('{\\pntext\\pard\\plain\\ltrpar \\rtlch\\fcs1 \\af37\\afs22 \\ltrch\\fcs0 ' + f + label +
                '\\tab}')

    def liste(pn, ls):
        return ('\\pard \\ltrpar\\ql \\fi-360\\li720\\ri0\\sa200\\sl276\\slmult1\\nowidctlpar'
                '\\wrapdefault{\\*\\pn ' + pn + '}\\faauto\\ls' + ls + '\\rin0\\lin720\\itap0'
                '\\pararsid' + str(r2) + ' ')

    def r(t):
        return '{\\rtlch\\fcs1 \\af37 \\ltrch\\fcs0 ' + cal + '\\insrsid' + str(r1) + ' ' + t

    corps = ('\\pard\\plain ' + base + '\\rtlch\\fcs1 \\af31507\\afs22\\alang1025 \\ltrch\\fcs0 \n'
             '\\fs22\\lang1036\\langfe1033\\loch\\af31506\\hich\\af31506\\dbch\\af31505\\cgrid'
             '\\langnp1036\\langfenp1033 ' + r(lettres + windows('Pour préparer le thé :') + '\n\\par ' + pntext(3, "\\'b7") + '}') +
             liste("\\pnlvlblt\\ilvl0\\ls1\\pnrnot0\\pnf3 {\\pntxtb \\'b7}", '1') +
             r(lettres + 'chauffer l\\rquote eau\n\\par ' + pntext(3, "\\'b7") + lettres + windows('rincer la théière') + '\n\\par }') +
             '\\pard ' + base + r(lettres + 'Ensuite :\n\\par ' + pntext(37, '1.') + '}') +
             liste('\\pnlvlbody\\ilvl0\\ls2\\pnrnot0\\pndec\\pnf37\\pnstart1 {\\pntxta .}', '2') +
             r(lettres + windows('Verser l’eau frémissante') + '\n\\par ' + pntext(37, '2.') + lettres +
               windows('Attendre trois minutes') + '}') + r('\n\\par }'))
    rtf = entete_2007(1252, 1, 1036, 1033, fontes, 77, r1, listes=listes) + corps + fin_2007(r1)
    return fichier_word(rtf), texte('Pour préparer le thé :', '•\tchauffer l’eau', '•\trincer la théière',
                                    'Ensuite :', '1.\tVerser l’eau frémissante', '2.\tAttendre trois minutes')


PROSE = [
    ('Le petit atelier d’imprimerie de la rue des Tanneurs ouvrait ses portes à sept heures, bien '
     'avant que les premiers passants ne traversent la place. On y composait encore à la main les '
     'faire-part, les menus des restaurants du quartier et les affiches des bals du samedi. Le patron, '
     'un homme calme aux mains tachées d’encre, tenait à ce que chaque ligne soit relue deux fois avant '
     'de passer sous la presse.'),
    ('Les apprentis apprenaient d’abord à ranger les casses, puis à reconnaître les corps et les '
     'graisses d’un simple coup d’œil. Il fallait des mois pour composer une page sans erreur, et des '
     'années pour savoir équilibrer les blancs d’une affiche. Personne ne se plaignait : le travail '
     'était lent, mais chacun voyait le soir ce qu’il avait fait dans la journée.'),
    ('Avec l’arrivée des premières photocomposeuses, l’atelier a dû choisir entre changer de métier '
     'et disparaître. Le patron a acheté une machine d’occasion, l’a installée au fond de la salle et '
     'a gardé les casses près de la fenêtre, pour les travaux qu’il aimait le plus.'),
    ('Aujourd’hui encore, d’anciens clients reviennent commander des cartes de vœux composées en '
     'plomb. Ils disent que le papier n’a pas la même odeur, que les lettres ont un relief qu’on sent '
     'du bout des doigts, et qu’une faute corrigée à la main vaut mieux qu’une page parfaite.'),
]


@fichier('word2010-headings-table')
def word2010_headings_table():
    # Headings and long paragraphs (Word breaks their lines in the middle of
    # words), a page break in a paragraph of its own, a table of five rows
    # of three cells, then theme data, latent styles and data store.
    fontes = (fonte(0, 'Times New Roman', panose='02020603050405020304') + '\n' +
              fonte(34, 'Cambria Math', 1, panose='02040503050406030204') +
              fonte(37, 'Calibri', 0, 'fswiss', panose='020f0502020204030204') + '\n' +
              fontes_theme('Times New Roman', 0) + variantes(39, 'Times New Roman'))
    r1, r2 = 12408317, 12412416
    styles = ''.join(
        '{\\s' + str(n) + '\\ql \\li0\\ri0\\sb' + sb + '\\sl276\\slmult1\\keep\\keepn\\widctlpar'
        '\\wrapdefault\\aspalpha\\aspnum\\faauto\\outlinelevel' + str(n - 1) + '\\adjustright\\rin0'
        '\\lin0\\itap0 \\rtlch\\fcs1 \\ab\\af31503\\afs' + fs + '\\alang1025 \\ltrch\\fcs0 \\b\\fs' + fs +
        '\\cf' + str(16 + n) + '\\lang1036\\langfe1033\\loch\\f31502\\hich\\af31502\\dbch\\af31501'
        '\\cgrid\\langnp1036\\langfenp1033 \\sbasedon0 \\snext0 \\slink' + str(14 + n) +
        ' \\sqformat \\spriority9 heading ' + str(n) + ';}'
        for n, sb, fs in ((1, '480', '28'), (2, '200', '26')))

    def titre(n, t):
        fs = '28' if n == 1 else '26'
        return ('\\pard\\plain \\ltrpar\\s' + str(n) + '\\ql \\li0\\ri0\\sb' + ('480' if n == 1 else '200') +
                '\\sl276\\slmult1\\keep\\keepn\\widctlpar\\wrapdefault\\aspalpha\\aspnum\\faauto'
                '\\outlinelevel' + str(n - 1) + '\\adjustright\\rin0\\lin0\\itap0\\pararsid' + str(r1) +
                ' \\rtlch\\fcs1 \\ab\\af31503\\afs' + fs + '\\alang1025 \\ltrch\\fcs0 \n\\b\\fs' + fs +
                '\\cf' + str(16 + n) + '\\lang1036\\langfe1033\\loch\\af31502\\hich\\af31502\\dbch\\af31501'
                '\\cgrid\\langnp1036\\langfenp1033 ' +
                run(r1, '\\hich\\af31502\\dbch\\af31501\\loch\\f31502 ' + windows(t)).replace(
                    '\\af31507', '\\af31503') + run(r2, '\n\\par ').replace('\\af31507', '\\af31503'))

    texte_courant = ('\\pard\\plain \\ltrpar\\ql \\li0\\ri0\\sa200\\sl276\\slmult1\\widctlpar\\wrapdefault'
                     '\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0\\itap0\\pararsid' + str(r1) +
                     ' \\rtlch\\fcs1 \\af31507\\afs22\\alang1025 \\ltrch\\fcs0 \\f31506\\fs22\\lang1036'
                     '\\langfe1033\\cgrid\\langnp1036\\langfenp1033 \n')

    def paragraphes(textes):
        return texte_courant + run(r1, '\n' + '\n\\par '.join(windows(t) for t in textes)) + \
            run(r1, '\n\\par ')

    cellule = ('\\clvertalt\\clbrdrt\\brdrs\\brdrw10 \\clbrdrl\\brdrs\\brdrw10 \\clbrdrb\\brdrs\\brdrw10 '
               '\\clbrdrr\\brdrs\\brdrw10 \\cltxlrtb\\clftsWidth3\\clwWidth3070\\clshdrawnil \\cellx')

    def rangee(i, derniere):
        return ('\\trowd \\irow' + str(i) + '\\irowband' + str(i) + ('\\lastrow ' if derniere else '') +
                '\\ltrrow\\ts15\\trgaph108\\trleft-108\\trbrdrt\\brdrs\\brdrw10 \\trbrdrl\\brdrs\\brdrw10 '
                '\\trbrdrb\\brdrs\\brdrw10 \\trbrdrr\\brdrs\\brdrw10 \\trbrdrh\\brdrs\\brdrw10 '
                '\\trbrdrv\\brdrs\\brdrw10 \n\\trftsWidth1\\trftsWidthB3\\trautofit1\\trpaddl108'
                '\\trpaddr108\\trpaddfl3\\trpaddft3\\trpaddfb3\\trpaddfr3\\tblrsid' + str(r1) +
                '\\tbllkhdrrows\\tbllkhdrcols\\tbllknocolband\\tblind0\\tblindtype3 ' +
                ''.join(cellule + str(x) for x in (2962, 6032, 9102)))

    lignes_tableau = [('Article', 'Quantité', 'Prix'), ('Papier vergé', '200', '18 €'),
                      ('Encre noire', '3', '27 €'), ('Carton gris', '50', '12 €'),
                      ('Ficelle', '1', '4 €')]
    dans_cellule = ('\\pard\\plain \\ltrpar\n\\ql \\li0\\ri0\\widctlpar\\intbl\\wrapdefault\\aspalpha'
                    '\\aspnum\\faauto\\adjustright\\rin0\\lin0\\yts15 \\rtlch\\fcs1 \\af31507\\afs22'
                    '\\alang1025 \\ltrch\\fcs0 \\f31506\\fs22\\lang1036\\langfe1033\\cgrid\\langnp1036'
                    '\\langfenp1033 ')
    fin_rangee = ('\\pard\\plain \\ltrpar\\ql \\li0\\ri0\\sa200\\sl276\\slmult1\\widctlpar\\intbl'
                  '\\wrapdefault\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0 \\rtlch\\fcs1 \\af31507'
                  '\\afs22\\alang1025 \\ltrch\\fcs0 \n\\f31506\\fs22\\lang1036\\langfe1033\\cgrid'
                  '\\langnp1036\\langfenp1033 ')
    tableau = rangee(0, False)
    for i, cellules in enumerate(lignes_tableau):
        derniere = i == len(lignes_tableau) - 1
        tableau += (dans_cellule + run(r1, '\n' + ''.join(windows(c) + '\\cell ' for c in cellules)) +
                    fin_rangee + run(r1, rangee(i, derniere) + '\\row ' + ('' if derniere else '\\ltrrow')))
    corps = (titre(1, 'L’atelier de la rue des Tanneurs') + paragraphes(PROSE[:2]) + titre(2, 'Le temps des photocomposeuses') +
             paragraphes(PROSE[2:]) +
             '\\pard \\ltrpar\\ql \\li0\\ri0\\sa200\\sl276\\slmult1\\widctlpar\\wrapdefault\\aspalpha\\aspnum'
             '\\faauto\\adjustright\\rin0\\lin0\\itap0 ' + run(r1, '\\page ') +
             '{\\rtlch\\fcs1 \\ab\\af31503\\afs28 \\ltrch\\fcs0 \n\\b\\fs28\\cf17\\loch\\af31502\\hich'
             '\\af31502\\dbch\\af31501\\insrsid' + str(r1) + ' \n\\par }' +
             titre(1, 'Fournitures') + texte_courant + run(r1, 'Commande du mois de mars :\n\\par \\ltrrow') +
             tableau +
             '\\pard \\ltrpar\n\\ql \\li0\\ri0\\sa200\\sl276\\slmult1\\widctlpar\\wrapdefault\\aspalpha'
             '\\aspnum\\faauto\\adjustright\\rin0\\lin0\\itap0 ' + run(r1, '\n\\par \n\\par '))
    rtf = (entete_2007(1252, 1, 1036, 1033, fontes, 49275, r1, styles) + corps + fin_2007(r1))
    attendu = (['L’atelier de la rue des Tanneurs'] + PROSE[:2] + ['Le temps des photocomposeuses'] +
               PROSE[2:] + ['', 'Fournitures', 'Commande du mois de mars :'] +
               ['\t'.join(c) for c in lignes_tableau])
    return fichier_word(rtf), texte(*attendu)


def niveaux_word97():
    return niveaux_de_section().replace('\\pnhang {', '\\pnhang{')


@fichier('word2003-hidden-list-footnote')
def word2003_hidden_list_footnote():
    # Word 2003: hidden text (\v) left out, a list whose labels are Symbol
    # \'b7 in {\listtext}, a table with two paragraphs in one cell, a page
    # break, a footnote mark {\cs17\super \chftn} with the note's number.
    r = 7510382
    r2 = 1205519
    fontes = ('{\\f0\\froman\\fcharset0\\fprq2{\\*\\panose 02020603050405020304}Times New Roman;}'
              '{\\f1\\fswiss\\fcharset0\\fprq2{\\*\\panose 020b0604020202020204}Arial;}\n'
              '{\\f2\\fmodern\\fcharset0\\fprq1{\\*\\panose 02070309020205020404}Courier New;}'
              '{\\f3\\froman\\fcharset2\\fprq2{\\*\\panose 05050102010706020507}Symbol;}'
              '{\\f10\\fnil\\fcharset2\\fprq2{\\*\\panose 05000000000000000000}Wingdings;}\n'
              + ''.join(f'{{\\f{n}\\froman\\fcharset{c}\\fprq2 Times New Roman {s};}}'
                        for n, c, s in ((121, 238, 'CE'), (122, 204, 'Cyr'), (124, 161, 'Greek'))) + '}')
    norme = '\\ql \\li0\\ri0\\widctlpar\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0\\itap0 '
    styles = ('{\\stylesheet{' + norme + '\\fs24\\lang1036\\langfe1033\\cgrid\\langnp1036\\langfenp1033 '
              '\\snext0 Normal;}{\\s1\\ql \\li0\\ri0\\sb240\\sa60\\keepn\\widctlpar\\aspalpha\\aspnum\\faauto'
              '\\outlinelevel0\\adjustright\\rin0\\lin0\\itap0 \\b\\f1\\fs32\\lang1036\\langfe1033\\kerning32'
              '\\cgrid\\langnp1036\\langfenp1033 \\sbasedon0 \\snext0 heading 1;}{\\*\\cs10 \\additive '
              '\\ssemihidden Default Paragraph Font;}{\\*\\ts11\\tsrowd\\trftsWidthB3\\trpaddl108\\trpaddr108'
              '\\trpaddfl3\\trpaddft3\\trpaddfb3\\trpaddfr3\\tscellwidthfts0\\tsvertalt\\tsbrdrt\\tsbrdrl'
              '\\tsbrdrb\\tsbrdrr\\tsbrdrdgl\\tsbrdrdgr\\tsbrdrh\\tsbrdrv \n' + norme +
              '\\fs20\\lang1024\\langfe1024\\cgrid\\langnp1024\\langfenp1024 \\snext11 \\ssemihidden '
              'Normal Table;}{\\*\\ts15\\tsrowd\\trbrdrt\\brdrs\\brdrw10 \\trbrdrl\\brdrs\\brdrw10 '
              '\\trbrdrb\\brdrs\\brdrw10 \\trbrdrr\\brdrs\\brdrw10 \\trbrdrh\\brdrs\\brdrw10 \\trbrdrv'
              '\\brdrs\\brdrw10 \\trftsWidthB3\\trpaddl108\\trpaddr108\\trpaddfl3\\trpaddft3\\trpaddfb3'
              '\\trpaddfr3\\tscellwidthfts0\\tsvertalt\\tsbrdrt\\tsbrdrl\\tsbrdrb\\tsbrdrr\\tsbrdrdgl'
              '\\tsbrdrdgr\\tsbrdrh\\tsbrdrv \n' + norme + '\\fs20\\lang1024\\langfe1024\\cgrid'
              '\\langnp1024\\langfenp1024 \\sbasedon11 \\snext15 Table Grid;}{\\s16' + norme +
              '\\fs20\\lang1036\\langfe1033\\cgrid\\langnp1036\\langfenp1033 \\sbasedon0 \\snext16 '
              '\\ssemihidden footnote text;}{\\*\\cs17 \\additive \\super \\sbasedon10 \\ssemihidden '
              'footnote reference;}}')
    listes = ('{\\*\\listtable{\\list\\listtemplateid-1726187366\\listhybrid{\\listlevel\\levelnfc23'
              '\\levelnfcn23\\leveljc0\\leveljcn0\\levelfollow0\\levelstartat1\\levelspace0\\levelindent0'
              '{\\leveltext\\leveltemplateid67698689\\\'01' + u('\uf0b7') + ';}{\\levelnumbers;}\\f3'
              '\\fbias0 \\fi-360\\li720\\jclisttab\\tx720\\lin720 }{\\listname ;}\\listid1539280514}}'
              '{\\*\\listoverridetable{\\listoverride\\listid1539280514\\listoverridecount0\\ls1}}')
    entete = ('{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0\\stshfdbch0\\stshfloch0\\stshfhich0\\stshfbi0'
              '\\deflang1036\\deflangfe1033{\\fonttbl' + fontes + '\n' + COULEURS + '}' + styles + listes +
              '{\\*\\rsidtbl \\rsid' + str(r2) + '\\rsid' + str(r) + '}{\\*\\generator Microsoft Word '
              '11.0.8134;}{\\info{\\title ' + windows('Marché du samedi') + '}{\\author Ostralune}{\\operator Ostralune}'
              '{\\creatim\\yr2026\\mo3\\dy5\\hr14\\min3}{\\revtim\\yr2026\\mo3\\dy5\\hr14\\min21}{\\version2}'
              '{\\edmins18}{\\nofpages2}{\\nofwords96}{\\nofchars548}{\\*\\company Ostralune}'
              '{\\nofcharsws643}{\\vern24615}}\\widowctrl\\ftnbj\\aenddoc\\noxlattoyen\\expshrtn\\noultrlspc'
              '\\dntblnsbdb\\nospaceforul\\hyphcaps0\\formshade\\horzdoc\\dgmargin\\dghspace180\\dgvspace180'
              '\\dghorigin1800\\dgvorigin1440\\dghshow1\\dgvshow1\n'
              '\\jexpand\\viewkind1\\viewscale100\\pgbrdrhead\\pgbrdrfoot\\splytwnine\\ftnlytwnine'
              '\\htmautsp\\nolnhtadjtbl\\useltbaln\\alntblind\\lytcalctblwd\\lyttblrtgr\\lnbrkrule'
              '\\nobrkwrptbl\\snaptogridincell\\allowfieldendsel\\wrppunct\\asianbrkrule\\rsidroot' + str(r) +
              ' \\fet0\\sectd \\linex0\\endnhere\\sectlinegrid360\\sectdefaultcl\\sftnbj ' +
              niveaux_de_section())
    norme_para = '\\pard\\plain ' + norme + '\\pararsid' + str(r) + ' \\fs24\\lang1036\\langfe1033' \
                 '\\cgrid\\langnp1036\\langfenp1033 '

    def i(t, rsid=r, proprietes=''):
        return '{' + proprietes + '\\insrsid' + str(rsid) + ' ' + t + '}'

    puce = '{\\listtext\\pard\\plain\\f3\\insrsid' + str(r) + " \\loch\\af3\\dbch\\af0\\hich\\f3 \\'b7\\tab}"
    elements = ['Pommes', 'Poires', 'Prunes', 'Cerises']
    cellule = ('\\clvertalt\\clbrdrt\\brdrs\\brdrw10 \\clbrdrl\\brdrs\\brdrw10 \\clbrdrb\\brdrs\\brdrw10 '
               '\\clbrdrr\\brdrs\\brdrw10 \n\\cltxlrtb\\clftsWidth3\\clwWidth2952\\clshdrawnil \\cellx')

    def rangee(n, derniere):
        return ('\\trowd \\irow' + str(n) + '\\irowband' + str(n) + ('\\lastrow ' if derniere else '') +
                '\\ts15\\trgaph108\\trleft-108\\trbrdrt\\brdrs\\brdrw10 \\trbrdrl\\brdrs\\brdrw10 '
                '\\trbrdrb\\brdrs\\brdrw10 \\trbrdrr\\brdrs\\brdrw10 \\trbrdrh\\brdrs\\brdrw10 '
                '\\trbrdrv\\brdrs\\brdrw10 \n\\trftsWidth1\\trftsWidthB3\\trautofit1\\trpaddl108'
                '\\trpaddr108\\trpaddfl3\\trpaddft3\\trpaddfb3\\trpaddfr3\\tbllkhdrrows\\tbllklastrow'
                '\\tbllkhdrcols\\tbllklastcol ' + ''.join(cellule + str(x) for x in (2844, 5796, 8748)))

    dans_cellule = ('\\pard\\plain \\ql \\li0\\ri0\\widctlpar\\intbl\\aspalpha\\aspnum\\faauto\\adjustright'
                    '\\rin0\\lin0\\pararsid' + str(r) + '\\yts15 \n\\fs24\\lang1036\\langfe1033\\cgrid'
                    '\\langnp1036\\langfenp1033 ')
    fin_rangee = ('\\pard\\plain \\ql \\li0\\ri0\\widctlpar\\intbl\\aspalpha\\aspnum\\faauto\\adjustright'
                  '\\rin0\\lin0 \\fs24\\lang1036\\langfe1033\\cgrid\\langnp1036\\langfenp1033 ')
    note = ('{\\cs17\\super\\insrsid' + str(r2) + ' \\chftn {\\footnote \\pard\\plain \\s16' + norme +
            '\\fs20\\lang1036\\langfe1033\\cgrid\\langnp1036\\langfenp1033 {\\cs17\\super\\insrsid' +
            str(r2) + ' \n\\chftn }{\\insrsid' + str(r2) + ' ' + windows(' Du 1er juin au 31 août, ouverture à 6 h 30.') +
            '}}}')
    corps = ('\\pard\\plain \n\\s1\\ql \\li0\\ri0\\sb240\\sa60\\keepn\\widctlpar\\aspalpha\\aspnum\\faauto'
             '\\outlinelevel0\\adjustright\\rin0\\lin0\\itap0\\pararsid' + str(r) + ' \\b\\f1\\fs32\\lang1036'
             '\\langfe1033\\kerning32\\cgrid\\langnp1036\\langfenp1033 ' +
             i(windows('Marché du samedi') + '\n\\par ') + norme_para +
             i(windows('Le marché ouvre à 7 h. Les producteurs ')) + i('bio', r, '\\b') +
             i(' sont au fond, les fromagers ') + i(windows('à gauche'), r, '\\i') + i(', les ') +
             i('fleuristes', r, '\\ul') + i(windows(' près de la fontaine. Le ')) +
             i('code de la barrière, 4512,'.replace('è', "\\'e8"), r, '\\v') +
             i(windows(' reste entre nous. Voici ce qu’il reste à acheter :') + '\n\\par \n\\par ' + puce) +
             '\\pard \\ql \\fi-360\\li720\\ri0\\widctlpar\\jclisttab\\tx720\\aspalpha\\aspnum\\faauto\\ls1'
             '\\adjustright\\rin0\\lin720\\itap0\\pararsid' + str(r) + ' ' +
             i(('\n\\par ' + puce).join(elements) + '\n\\par ') +
             '\\pard \\ql \\li0\\ri0\\widctlpar\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0\\itap0'
             '\\pararsid' + str(r) + ' ' + i(windows('\nEt les prix relevés :').replace('\n', '\n\\par ') +
                                            '\n\\par \n\\par ') +
             rangee(0, False) + dans_cellule +
             i('Stand\\cell Prix du kilo\n\\par (au 7 mars)\\cell Remarque\\cell ') + fin_rangee +
             i(rangee(0, False) + '\\row ') + dans_cellule +
             i('Vergers Moreau\\cell ' + windows('2,40 € ') + '\\cell Bio\\cell ') +
             fin_rangee + i(rangee(1, True) + '\\row ') +
             '\\pard \\ql \\li0\\ri0\\widctlpar\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0\\itap0'
             '\\pararsid' + str(r) + ' ' +
             i('\n\\par Puis, sur une nouvelle page :\n\\par \\page La liste des producteurs suit.') +
             i(' ', r2) + i('\n\\par ') +
             i(windows('Les horaires d’été commencent en '), r2) + note + i('juin.\n\\par ' + windows(
                 'Bonne semaine à tous. '), r2) + i('\n\\par ', r2, '\\charrsid' + str(r) + '') +
             '}')
    rtf = entete + corps
    attendu = ['Marché du samedi',
               'Le marché ouvre à 7 h. Les producteurs bio sont au fond, les fromagers à gauche, les '
               'fleuristes près de la fontaine. Le  reste entre nous. Voici ce qu’il reste à acheter :',
               ''] + ['•\t' + e for e in elements] + [
        '', 'Et les prix relevés :', '', 'Stand\tPrix du kilo', '(au 7 mars)\tRemarque',
        'Vergers Moreau\t2,40 € \tBio', '', 'Puis, sur une nouvelle page :',
        'La liste des producteurs suit.', 'Les horaires d’été commencent en 1juin.',
        'Bonne semaine à tous.']
    return fichier_word(rtf, False) + b'\n', texte(*attendu)


@fichier('word-thai-cp874')
def word_thai_cp874():
    # Word 2003 on a Thai page (874): the Thai font \fcharset222 (its bytes
    # are Windows-874), \bullet, runs of a Thai-charset symbol font holding
    # only a space, and no \par after the last paragraph.
    r1, r2, r3 = 2209551, 8817334, 14452010
    fontes = ('{\\f0\\froman\\fcharset0\\fprq2{\\*\\panose 02020603050405020304}Times New Roman;}\n'
              '{\\f1\\fswiss\\fcharset0\\fprq2{\\*\\panose 020b0604020202020204}Arial;}'
              '{\\f22\\froman\\fcharset0\\fprq2{\\*\\panose 02020603050405020304}Angsana New;}'
              '{\\f36\\fnil\\fcharset222\\fprq0{\\*\\panose 00000000000000000000}SymbolMT;}\n'
              + ''.join(f'{{\\f{n}\\froman\\fcharset{c}\\fprq2 Times New Roman {s};}}'
                        for n, c, s in ((149, 238, 'CE'), (150, 204, 'Cyr'), (152, 161, 'Greek'))) +
              '\n' + ''.join(f'{{\\f{n}\\fswiss\\fcharset{c}\\fprq2 Arial {s};}}'
                             for n, c, s in ((159, 238, 'CE'), (160, 204, 'Cyr'))) +
              '{\\f378\\froman\\fcharset222\\fprq2 Angsana New (Thai);}}')
    norme = '\\ql \\li0\\ri0\\widctlpar\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0\\itap0 '
    rtf = ('{\\rtf1\\adeflang1054\\ansi\\ansicpg874\\uc1\\adeff22\\deff0\\stshfdbch0\\stshfloch0'
           '\\stshfhich0\\stshfbi0\\deflang1036\\deflangfe1036{\\fonttbl' + fontes + '\n' + COULEURS +
           '}{\\stylesheet{' + norme + '\\fcs1 \\af22\\afs24\\alang1054 \\fcs0 \\fs24\\lang1036'
           '\\langfe1036\\cgrid\\langnp1036\\langfenp1036 \n\\snext0 Normal;}{\\*\\cs10 \\additive '
           '\\ssemihidden Default Paragraph Font;}{\\*\n\\ts11\\tsrowd\\trftsWidthB3\\trpaddl108\\trpaddr108'
           '\\trpaddfl3\\trpaddft3\\trpaddfb3\\trpaddfr3\\trcbpat1\\trcfpat1\\tscellwidthfts0\\tsvertalt'
           '\\tsbrdrt\\tsbrdrl\\tsbrdrb\\tsbrdrr\\tsbrdrdgl\\tsbrdrdgr\\tsbrdrh\\tsbrdrv \n' + norme +
           '\\fcs1 \\af0\\afs20 \\fcs0 \\fs20\\lang1024\\langfe1024\\cgrid\\langnp1024\\langfenp1024 '
           '\\snext11 \\ssemihidden Normal Table;}}{\\*\\latentstyles\\lsdstimax156\\lsdlockeddef0}\n'
           '{\\*\\rsidtbl \\rsid' + str(r1) + '\\rsid' + str(r2) + '\\rsid' + str(r3) + '}'
           '{\\*\\generator Microsoft Word 11.0.5604;}{\\info{\\title 1}{\\author Ostralune}'
           '{\\operator Ostralune}{\\creatim\\yr2026\\mo3\\dy3\\hr11\\min7}{\\revtim\\yr2026\\mo3\\dy3'
           '\\hr11\\min9}{\\version2}{\\edmins2}\n{\\nofpages1}{\\nofwords21}{\\nofchars120}'
           '{\\*\\company  }{\\nofcharsws140}{\\vern24689}}\\widowctrl\\ftnbj\\aenddoc\\noxlattoyen'
           '\\expshrtn\\noultrlspc\\dntblnsbdb\\nospaceforul\\hyphcaps0\\horzdoc\\dghspace120\\dgvspace120'
           '\\dghorigin1701\\dgvorigin1984\\dghshow0\\dgvshow3\n'
           '\\jcompress\\viewkind4\\viewscale100\\nolnhtadjtbl\\ApplyBrkRules\\rsidroot' + str(r2) +
           ' \\fet0\\sectd \\linex0\\sectdefaultcl\\sftnbj ' + niveaux_de_section() +
           '\\pard\\plain \n' + norme.replace('\\widctlpar\\aspalpha\\aspnum', '\\nowidctlpar') +
           '\\fcs1 \\af22\\afs24\\alang1054 \\fcs0 \\fs24\\lang1036\\langfe1036\\cgrid\\langnp1036'
           '\\langfenp1036 {\\fcs1 \\ab\\af1\\afs28 \\fcs0 \\b\\f1\\fs28\\cf1\\insrsid' + str(r1) +
           ' ' + windows('1. Chiang Mai, avril 2026') + '\n\\par }{\\fcs1 \\af378\\afs32 \\fcs0 \\f378\\fs32'
           '\\cf1\\lang1054\\insrsid' + str(r3) + ' ' + cp('รายงานฉบับนี้เป็นภาษาไทย', 'cp874') +
           '\n\\par }'
           '{\\fcs1 \\af1\\afs20 \\fcs0 \\f1\\fs20\\cf1\\insrsid' + str(r1) + ' \\bullet }{\\fcs0 \\afs20 '
           '\\fcs1 \\f36\\fs20\\cf1\\lang1054\\insrsid' + str(r1) + '  }{\\fcs1 \\af1\\afs20 \\fcs0 \\f1'
           '\\fs20\\cf1\\insrsid' + str(r1) + ' ' + windows('Aller le 4 avril') + ' \n'
           '\\par \\bullet }{\\fcs0 \\afs20 \\fcs1 \\f36\\fs20\\cf1\\lang1054\\insrsid' + str(r1) + '  }'
           '{\\fcs1 \\af1\\afs20 \\fcs0 \\f1\\fs20\\cf1\\insrsid' + str(r1) + ' ' +
           windows('Retour le 18 avril') + '\n}}')
    return fichier_word(rtf, False), texte('1. Chiang Mai, avril 2026', 'รายงานฉบับนี้เป็นภาษาไทย',
                                           '• Aller le 4 avril', '• Retour le 18 avril')


def metafichier():
    """A small Windows metafile of our own (the picture data of \\wmetafile8):
    a blue rectangle with a black frame on a 1000 x 500 window."""
    import struct

    def enregistrement(fonction, *mots):
        return struct.pack('<IH', 3 + len(mots), fonction) + struct.pack('<' + 'H' * len(mots), *mots)

    pinceau = struct.pack('<IH', 7, 0x02FC) + struct.pack('<HIH', 0, 0x00C08040, 0)
    corps = (enregistrement(0x020B, 0, 0) + enregistrement(0x020C, 500, 1000) + pinceau +
             enregistrement(0x012D, 0) + enregistrement(0x041B, 450, 950, 50, 50) +
             enregistrement(0x01F0, 0) + enregistrement(0x0000))
    taille = (18 + len(corps)) // 2
    return struct.pack('<HHHIHIH', 1, 9, 0x0300, taille, 1, 7, 0) + corps


@fichier('word-textboxes-shp-do')
def word_textboxes_shp_do():
    # Word 97: a picture in a text box twice, as a shape (\shp with its text
    # in \shptxt) and as the older drawing object in \shprslt (\do with
    # \dptxbxtext), each holding an embedded object (\object, \objdata) with
    # its picture (\pict); tables; {\pntext} labels, Symbol \'b7 bullets and
    # roman numbers; Hungarian in the \fcharset238 font; a SYMBOL field whose
    # saved result is empty; runs of spaces.
    fontes = ('{\\f0\\froman\\fcharset0\\fprq2{\\*\\panose 02020603050405020304}Times New Roman;}'
              '{\\f3\\froman\\fcharset2\\fprq2{\\*\\panose 05050102010706020507}Symbol;}\n'
              '{\\f6\\fmodern\\fcharset0\\fprq1{\\*\\panose 00000000000000000000}Courier;}'
              '{\\f10\\froman\\fcharset0\\fprq2{\\*\\panose 00000000000000000000}MS Serif;}'
              '{\\f11\\fswiss\\fcharset0\\fprq2{\\*\\panose 00000000000000000000}MS Sans Serif;}\n'
              '{\\f14\\fnil\\fcharset2\\fprq2{\\*\\panose 05000000000000000000}Wingdings;}'
              '{\\f37\\froman\\fcharset238\\fprq2 Times New Roman CE;}{\\f38\\froman\\fcharset204\\fprq2 '
              'Times New Roman Cyr;}{\\f40\\froman\\fcharset161\\fprq2 Times New Roman Greek;}\n'
              '{\\f41\\froman\\fcharset162\\fprq2 Times New Roman Tur;}{\\f42\\froman\\fcharset186\\fprq2 '
              'Times New Roman Baltic;}}')
    base = '\\nowidctlpar\\widctlpar\\adjustright '
    styles = ('{\\stylesheet{\n' + base + '\\fs20\\cgrid \\snext0 Normal;}{\\s1\\keepn\\nowidctlpar'
              '\\widctlpar\\outlinelevel0\\adjustright \\b\\fs28\\lang1036\\cgrid \\sbasedon0 \\snext0 '
              'heading 1;}{\\s2\\keepn\\nowidctlpar\\widctlpar\\outlinelevel1\\adjustright \\fs44\\lang1036'
              '\\cgrid \n\\sbasedon0 \\snext0 heading 2;}{\\s3\\keepn\\nowidctlpar\\widctlpar\\outlinelevel2'
              '\\adjustright \\cgrid \\sbasedon0 \\snext0 heading 3;}{\\*\\cs10 \\additive Default Paragraph '
              'Font;}{\\s15\\qr\\nowidctlpar\\widctlpar\\adjustright \\cgrid \\sbasedon0 \\snext15 Body Text;}'
              '{\n\\s16\\qj\\nowidctlpar\\widctlpar\\adjustright \\cgrid \\sbasedon0 \\snext16 Body Text 2;}}')
    puce_liste = ('{\\listlevel\\levelnfc23\\leveljc0\\levelfollow0\\levelstartat1\\levelspace0'
                  '\\levelindent0{\\leveltext\n\\\'01' + u('\uf0b7', espace=True) + ';}{\\levelnumbers;}'
                  '\\f3\\fbias0 \\fi-360\\li360\\jclisttab\\tx360 }')
    listes = ('{\\*\\listtable{\\list\\listtemplateid67240961\\listsimple' + puce_liste +
              '{\\listname ;}\\listid1210331655}{\\list\\listtemplateid67240979\\listsimple{\\listlevel'
              '\\levelnfc1\\leveljc0\\levelfollow0\\levelstartat1\\levelspace0\\levelindent0{\\leveltext\n'
              "\\'02\\'00.;}{\\levelnumbers\\'01;}\\fi-720\\li720\\jclisttab\\tx720 }{\\listname ;}"
              '\\listid1877509232}{\\list\\listtemplateid67240961\\listsimple' + puce_liste +
              '{\\listname ;}\\listid402281466}}{\\*\\listoverridetable{\\listoverride\\listid402281466'
              '\\listoverridecount0\\ls1}{\\listoverride\\listid1210331655\\listoverridecount0\\ls2}\n'
              '{\\listoverride\\listid1877509232\\listoverridecount0\\ls3}}')
    titre = 'Catalogue d’automne de la papeterie'
    entete = ('{\\rtf1\\ansi\\ansicpg1252\\uc1 \\deff0\\deflang1036\\deflangfe1036{\\fonttbl' + fontes +
              COULEURS + '}' + styles + listes + '{\\info{\\title ' + windows(titre) + '}{\\author Ostralune}'
              '{\\operator Ostralune}{\\creatim\\yr2026\\mo2\\dy18\\hr10\\min4}{\\revtim\\yr2026\\mo2\\dy19'
              '\\hr8\\min51}\n{\\version5}{\\edmins9}{\\nofpages2}{\\nofwords230}{\\nofchars1310}'
              '{\\*\\company Ostralune}{\\nofcharsws0}{\\vern71}}\\widowctrl\\ftnbj\\aenddoc\\hyphcaps0'
              '\\formshade\\viewkind1\\viewscale100\\pgbrdrhead\\pgbrdrfoot \\fet0\\sectd \\linex0\\endnhere'
              '\\sectdefaultcl ' + niveaux_word97())
    corps = ('\\pard\\plain \\s1\\keepn\\nowidctlpar\\widctlpar\\outlinelevel0\\adjustright \\b\\fs28'
             '\\lang1036\\cgrid {' + windows(titre) + '\n\\par }\\pard\\plain ' + base + '\\fs20\\cgrid '
             '{\\b\\fs28\\lang1036 \n\\par }{\\lang1036 Ouvert du mardi au samedi ;\n\\par }{\\b\\fs24\\lang1036 '
             + windows('Nouveautés. ') + '}{\\b\\fs24\\ul\\lang1036 ' + windows('Cahiers cousus main.') + '\n\\par  }'
             '{\\b\\i\\fs24\\ul\\lang1036 ' + windows('Prix en baisse.') + '}{\\lang1036  \n'
             '\\par }\\pard\\plain \\s2\\keepn\\nowidctlpar\\widctlpar\\outlinelevel1\\adjustright \\fs44'
             '\\lang1036\\cgrid {Papiers et encres\n\\par }\\pard\\plain ' + base + '\\fs20\\cgrid '
             '{' + ' ' * 49 + '}{\\b\\fs44 ' + windows('Vergé.') + '\n\\par \\tab \\tab \\tab }{       }{\\i\\fs44 Chiffon.\n'
             '\\par }{\\fs24 \n\\par    Les formats :\n\\par \n\\par \n\\par }')
    bord = ('\\trowd \\trgaph108\\trrh490\\trleft-45\\trbrdrt\\brdrs\\brdrw10 \\trbrdrl\\brdrs\\brdrw10 '
            '\\trbrdrb\\brdrs\\brdrw10 \\trbrdrr\\brdrs\\brdrw10 \\trbrdrh\\brdrs\\brdrw10 \\trbrdrv'
            '\\brdrs\\brdrw10 ' + ''.join('\\clvertalt\\clbrdrt\\brdrs\\brdrw30 \\clbrdrb\\brdrs\\brdrw30 '
                                          '\\clbrdrr\\brdrs\\brdrw30 \\cltxlrtb \\cellx' + str(x)
                                          for x in (1449, 2943, 4437, 5931, 7425)))
    dans = '\\pard ' + base.replace('\\adjustright', '\\intbl\\adjustright')
    fin_rangee = dans + '{\\fs24 \\row }'
    rangs = ['re', 'e', 'e', 'e', 'e']
    corps += (bord + dans + '{\\fs24 ' + '\\cell '.join(
        f'{n}}}{{\\fs24\\super {rangs[n - 1]}}}{{\\fs24  série' for n in range(1, 6)).replace('é', "\\'e9") + '\\cell }' +
        fin_rangee)
    attendu = [titre, '', 'Ouvert du mardi au samedi ;', 'Nouveautés. Cahiers cousus main.',
               ' Prix en baisse.', 'Papiers et encres', ' ' * 49 + 'Vergé.',
               '\t\t\t       Chiffon.', '', '   Les formats :', '', '',
               '\t'.join(f'{n}{rangs[n - 1]} série' for n in range(1, 6))]
    for ligne, forme in ((1, ''), (2, '\\b'), (3, '\\b\\i'), (4, '\\b\\ul'), (5, '\\b\\i\\ul')):
        cases = [f'A{7 - ligne}, lot {c}' for c in range(1, 6)]
        corps += ((bord if ligne <= 2 else '') + dans + '{' + forme + '\\fs24 ' +
                  '\\cell '.join(cases) + '\\cell }' + fin_rangee)
        attendu.append('\t'.join(cases))
    corps += ('\\pard\\plain \\s3\\keepn\\nowidctlpar\\widctlpar\\intbl\\outlinelevel2\\adjustright '
              '\\cgrid {' + windows('Épuisé ') + '\\cell }\\pard\\plain ' + base.replace('\\adjustright', '\\intbl\\adjustright')
              + "\\fs20\\cgrid {\\fs24 \\'85\\cell \\'85\\cell \\'85\n\\cell " + windows('Épuisé') + "\\cell }" + fin_rangee + bord +
              dans + '{\\fs24 ' + windows('Sur commande') + "\\cell \\'85\\cell \\'85\\cell \\'85\\cell " +
              windows('Sur commande') + '\\cell }' + fin_rangee)
    attendu += ['Épuisé \t…\t…\t…\tÉpuisé', 'Sur commande\t…\t…\t…\tSur commande']
    pntext_puce = "{\\pntext\\pard\\plain\\f3\\cgrid \\loch\\af3\\dbch\\af0\\hich\\f3 \\'b7\\tab}}"
    pard_puce = ('\\pard \\fi-360\\li360' + base.replace('\\adjustright', '\\jclisttab\\tx360') +
                 "{\\*\\pn \\pnlvlblt\\ilvl0\\ls2\\pnrnot0\\pnf3\\pnstart1\\pnindent360\\pnhang{\\pntxtb \\'b7}}"
                 '\\ls2\\adjustright ')
    # Each item: its text and, for the first two, the superscript of the ordinal.
    elements = [('Livraison le 1', 'er', ' du mois'), ('Inventaire le 2', 'e', ' lundi'),
                ('…', '', ''), ('…', '', ''), ('…', '', ''), ('Fermeture annuelle en août', '', '')]
    corps += '\\pard ' + base + '{\\fs24 \n\\par \n\\par ' + windows('À retenir :') + '\n\\par \n\\par ' + pntext_puce
    for n, e in enumerate(elements):
        fin = '\n\\par ' + pntext_puce if n < len(elements) - 1 else '\n\\par }'
        debut, exposant, suite = e
        rtf_e = windows(debut) + ('}{\\fs24\\super ' + exposant + '}{\\fs24 ' + windows(suite)
                                  if exposant else '')
        corps += pard_puce + '{\\fs24 ' + rtf_e + fin
    attendu += ['', '', 'À retenir :', ''] + ['•\t' + ''.join(e) for e in elements]
    corps += ('\\pard ' + base + '{\\fs24 \n\\par }{\\f6\\fs24  ' + windows('Machine à écrire : Courier.') +
              '\n\\par }{\\f11\\fs24   ' + windows('Étiquettes : MS Sans Serif.') + '\n\\par   }'
              '{\\f10\\fs24 Affiches : MS Serif.\n\\par   }{\\fs24 Catalogue : Times New Roman.\n\\par '
              '\n\\par   \n\\par \n\\par  }{\\fs24\\ul Mise en page}{\\fs24  :\n\\par \n\\par ')
    attendu += ['', ' Machine à écrire : Courier.', '  Étiquettes : MS Sans Serif.',
                '  Affiches : MS Serif.', '  Catalogue : Times New Roman.', '', '', '',
                ' Mise en page :', '']
    continuer = '{\\*\\pn \\pnlvlcont\\ilvl0\\ls0\\pnrnot0\\pndec }'
    sens = [('I.', 'À gauche :', '', 'à gauche'), ('II.', 'À droite :', '\\qr', 'à droite'),
            ('III.', 'Au centre :', '\\qc', 'au centre'), ('IV.', 'En justifié :', '\\qj', 'en justifié')]
    for numero, titre_section, alignement, mot in sens:
        phrase = f'Ce paragraphe est composé {mot} – comme le reste de la rubrique.'
        corps += ('{\\pntext\\pard\\plain\\cgrid \\hich\\af0\\dbch\\af0\\loch\\f0 ' + numero + '\\tab}}'
                  '\\pard \\fi-720\\li720' + base.replace('\\adjustright', '\\jclisttab\\tx720') +
                  '{\\*\\pn \\pnlvlbody\\ilvl0\\ls3\\pnrnot0\\pnucrm\\pnstart1\\pnindent720\\pnhang'
                  '{\\pntxta .}}\\ls3\\adjustright {\\fs24 ' + windows(titre_section) + '\n\\par }'
                  '\\pard ' + alignement + base.replace('\\adjustright', continuer + '\\adjustright') +
                  '{\\fs24 \n\\par      ' + windows(phrase) + '          \n\\par ' +
                  ('\n\\par }' if numero == 'IV.' else '        \n\\par '))
        attendu += [numero + '\t' + titre_section, '', '     ' + phrase, '']
    corps += ('{\\b En vitrine :}{ }{\\f37 ' +
              cp('öt szép őszi levél és egy hűvös szellő', 'cp1250') + '}{' +
              windows(', c’est-à-dire “cinq belles feuilles d’automne et une brise fraîche” (') + '}'
              '{{\\field{\\*\\fldinst SYMBOL 74 \\\\f "Wingdings" \\\\s 12}{\\fldrslt\\f14\\fs24}}}'
              '{' + windows(') en hongrois, pour l’affiche.') + '\n\\par }\\pard\\plain \\qj' + base + '\\fs20\\cgrid {\\fs24 \n'
              '\\par    Notre enseigne :\n\\par \n\\par }')
    attendu += ['En vitrine : öt szép őszi levél és egy hűvös szellő, c’est-à-dire “cinq belles feuilles '
                'd’automne et une brise fraîche” () en hongrois, pour l’affiche.', '', '   Notre enseigne :',
                '']
    proprietes = ''.join('{\\sp{\\sn ' + n + '}{\\sv ' + v + '}}' for n, v in (
        ('shapeType', '75'), ('fFlipH', '0'), ('fFlipV', '0'), ('pictureGray', '0'),
        ('pictureBiLevel', '0'), ('fFilled', '0'), ('fLine', '0')))
    image = ('{\\pict{\\*\\picprop\\shplid1026' + proprietes + '}\\picscalex100\\picscaley100\\piccropl0'
             '\\piccropr0\\piccropt0\\piccropb0\n\\picw5556\\pich2778\\picwgoal3150\\pichgoal1575'
             '\\wmetafile8\\bliptag-507712345\\blipupi300{\\*\\blipuid e1bd3a271f4c5a0e86b2d4c9a0b17f35}' +
             lignes_hex(metafichier(), fin='\n') + '}')
    objet = ('{\\pard\\plain ' + base + '\\fs20\\cgrid {\\object\\objemb\\objw3150\\objh1575'
             '{\\*\\objclass Word.Picture.8}{\\*\\objdata ' + lignes_hex(octets_inventes(71, 900), fin='\n') +
             '}{\\result {' + image + '}\n}}}{\n\\par }'
             '{\\fs20 ' + windows('Légende : le cadre d’Ostralune') + '\n\\par }')
    forme = ('{\\lang1024 {\\shp{\\*\\shpinst\\shpleft0\\shptop0\\shpright3150\\shpbottom1575\\shpfhdr0'
             '\\shpbxcolumn\\shpbypara\\shpwr1\\shpwrk0\\shpfblwtxt0\\shpz0\\shplid1026{\\sp{\\sn shapeType}'
             '{\\sv 202}}{\\sp{\\sn fFlipH}{\\sv 0}}{\\sp{\\sn fFlipV}{\\sv 0}}{\\sp{\\sn pib}{\\sv \n' +
             image.replace('\\picscalex100\\picscaley100', '\\picscalex32\\picscaley32') + '\n}}'
             '{\\sp{\\sn pictureId}{\\sv 65536}}{\\sp{\\sn fLine}{\\sv 0}}{\\shptxt \\pard\\plain ' + base +
             '\\fs20\\cgrid ' + objet + '}}{\\shprslt{\\*\\do\\dobxcolumn\\dobypara\\dodhgt8192\\dptxbx'
             '{\\dptxbxtext\\pard\\plain ' + base + '\\fs20\\cgrid ' + objet + '}\\dpx0\\dpy0\\dpxsize3150'
             '\\dpysize1575\\dpfillfgcr255\\dpfillfgcg255\\dpfillfgcb255\\dpfillbgcr255\\dpfillbgcg255'
             '\\dpfillbgcb255\\dpfillpat0\\dplinehollow}}}}')
    corps += forme + '{\\fs24 \n\\par \n\\par }}'
    # The text box's paragraphs (the object's, empty, and the caption) come
    # before the paragraph that anchors the box; \shprslt repeats them for
    # older readers and is left out.
    attendu += ['', 'Légende : le cadre d’Ostralune']
    rtf = entete + corps
    return octets(couper(rtf, fin='\n')), texte(*attendu)
