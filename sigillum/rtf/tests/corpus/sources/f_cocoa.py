"""macOS TextEdit (Cocoa text system): \\cocoartf headers, a paragraph ends
with a backslash at the end of the line, LF line ends, no line end after the
last brace."""
from outils import fichier, cp, octets, texte

TABS_720 = ''.join(f'\\tx{720 * i}' for i in range(1, 13))
TABS_566 = '\\tx566\\tx1133\\tx1700\\tx2267\\tx2834\\tx3401\\tx3968\\tx4535\\tx5102\\tx5669\\tx6236\\tx6803'
TABS_560 = ''.join(f'\\tx{560 * i}' for i in range(1, 13))


@fichier('cocoa-cp936')
def cocoa_cp936():
    lignes = ['借阅记录', '《山里的灯》第二册，编号 A-2026-0417', '', '请在五月二日（周六）前归还。', '谢谢！']
    corps = '\\\n'.join(cp(l, 'gbk') for l in lignes)
    rtf = ('{\\rtf1\\ansi\\ansicpg936\\cocoartf2580\n'
           '\\cocoatextscaling0\\cocoaplatform0{\\fonttbl\\f0\\fnil\\fcharset134 PingFangSC-Regular;}\n'
           '{\\colortbl;\\red255\\green255\\blue255;}\n'
           '{\\*\\expandedcolortbl;;}\n'
           '{\\info\n'
           '{\\author Ostralune}}\\vieww11520\\viewh8400\\viewkind0\n'
           f'\\pard{TABS_720}\\pardirnatural\\partightenfactor0\n'
           '\n'
           '\\f0\\fs24 \\cf0 ' + corps + '}')
    return octets(rtf), texte(*lignes)


@fichier('cocoa-cp950-fcharset0')
def cocoa_cp950_fcharset0():
    # The document's code page is Big5, but the only font is \fcharset0:
    # its bytes are Windows-1252, where \'a9 is the copyright sign and not
    # a Big5 lead byte.
    rtf = ('{\\rtf1\\ansi\\ansicpg950\\cocoartf1187\\cocoasubrtf340\n'
           '\\cocoascreenfonts1{\\fonttbl\\f0\\fnil\\fcharset0 Optima-Regular;}\n'
           '{\\colortbl;\\red255\\green255\\blue255;}\n'
           '{\\info\n'
           '{\\title Carnet}\n'
           '{\\author Ostralune}}\\paperw11900\\paperh16840\\margl1440\\margr1440'
           '\\vieww10980\\viewh13860\\viewkind0\n'
           '\\deftab720\n'
           '\\pard\\pardeftab720\\ri0\\sl560\\sa120\n'
           '\n'
           '\\f0\\fs36 \\cf0 Carnet de route\\\n'
           '\\pard\\pardeftab720\\ri0\\sl360\\sb120\n'
           '\n'
           '\\fs24 \\cf0 ' + cp('Copyright © 2021-2026 Ostralune, rédigé en été', 'cp1252') + '}')
    return octets(rtf), texte('Carnet de route', 'Copyright © 2021-2026 Ostralune, rédigé en été')


@fichier('cocoa-hyperlink')
def cocoa_hyperlink():
    def lien(adresse, resultat):
        return ('{\\field{\\*\\fldinst{HYPERLINK "' + adresse + '"}}{\\fldrslt ' + resultat + '}}')

    lignes = [
        cp('Où nous trouver', 'cp1252'),
        '',
        '',
        cp('Le site, à taper tel quel : ', 'cp1252') + lien('ostralune.fr', 'ostralune.fr') + '.',
        '',
        cp('Tout sur la capture d’écran : ', 'cp1252') +
        lien('https://www.ostralune.fr/zonograf/', 'Zonograf') + cp(', page à jour.', 'cp1252'),
    ]
    rtf = ('{\\rtf1\\ansi\\ansicpg1252\\cocoartf2577\n'
           '\\cocoatextscaling0\\cocoaplatform0{\\fonttbl\\f0\\fswiss\\fcharset0 Helvetica;}\n'
           '{\\colortbl;\\red255\\green255\\blue255;}\n'
           '{\\*\\expandedcolortbl;;}\n'
           '\\paperw11900\\paperh16840\\margl1440\\margr1440\\vieww11520\\viewh8400\\viewkind0\n'
           f'\\pard{TABS_566}\\pardirnatural\\partightenfactor0\n'
           '\n'
           '\\f0\\fs24 \\cf0 ' + '\\\n'.join(lignes) + '}')
    return octets(rtf), texte('Où nous trouver', '', '', 'Le site, à taper tel quel : ostralune.fr.', '',
                              'Tout sur la capture d’écran : Zonograf, page à jour.')


@fichier('cocoa-mac10001')
def cocoa_mac10001():
    # Old TextEdit on a Japanese Mac: the document's code page is Mac
    # Japanese, Latin runs are in \fcharset77 fonts (Mac Roman: \'a9 is the
    # copyright sign) and Japanese runs in \fcharset78 fonts, every byte of
    # a double-byte character written as \'hh (some trail bytes are 0x5C,
    # the backslash).
    pard_large = f'\\pard{TABS_560}\\ri-620\\ql\\qnatural\n\n'
    pard = f'\\pard{TABS_560}\\ql\\qnatural\n\n'

    def jp(t):
        return '\n\\f1 ' + cp(t, 'shift_jis') + '\n\\f0 '

    def jp_seul(t):
        return '\n\\f1 ' + cp(t, 'shift_jis') + '\n\\f0 \\\n'

    presentation_en = ('Sigillum is a two-pane text editor. It enciphers the text of its input pane '
                       'into its result pane and back, with or without a password. ')
    presentation_jp = ('Sigillumは二つの枠を持つテキストエディタである。入力枠の文章を結果枠へ暗号化し、'
                       'また元に戻すことができる。パスワードは使っても使わなくてもよい。')
    fichiers_en = ('Panes are opened and saved as RTF or plain text. Printing goes through '
                   'the print dialog of the system.')
    fichiers_jp = ('各枠はRTFまたはプレーンテキストとして開いたり保存したりできる。'
                   '印刷にはシステムの印刷ダイアログを使う。')
    ecran_jp = '画面の構成は表示メニューで変える。このソフトウエアは無料である。'
    rtf = ('{\\rtf1\\mac\\ansicpg10001\\cocoartf102\n'
           '{\\fonttbl\\f0\\fswiss\\fcharset77 Helvetica;\\f1\\fnil\\fcharset78 HiraMinPro-W3;'
           '\\f2\\fswiss\\fcharset77 Helvetica-Bold;\n'
           '\\f3\\fnil\\fcharset78 HiraMinPro-W6;}\n'
           '{\\colortbl;\\red255\\green255\\blue255;}\n'
           '\\vieww11720\\viewh12440\\viewkind0\n'
           + pard_large +
           '\\f0\\fs36 \\cf0 \\\n'
           'Sigillum 1.0 release notes\\\n'
           'Sigillum 1.0 ' + jp('リリースノート') + '\\\n'
           + pard +
           '\\fs20 \\cf0 \\\n'
           'copyright \\\'a9 2026 Ostralune\\\n'
           'Japanese translation: Ostralune, 2026\\\n'
           + pard_large +
           '\\fs36 \\cf0 \\\n'
           'Introduction\\\n' + jp_seul('はじめに')
           + pard_large +
           '\\fs24 \\cf0 \\\n'
           + presentation_en + '\n\\\n'
           'Sigillum' + jp(presentation_jp) + '\\\n'
           '\\\n'
           + fichiers_en + '\\\n'
           '\\\n' + jp_seul(fichiers_jp)
           + '\\\n' + jp_seul(ecran_jp)
           + pard_large +
           '\\f2\\b\\fs36 \\cf0 \\\n'
           'Files\\\n'
           '\n\\f3 ' + cp('ファイル', 'shift_jis') + '\n\\f2 \\\n'
           '\\f0\\b0\\fs24 Version 1.0' + jp('、2026年3月') + '}')
    attendu = texte('', 'Sigillum 1.0 release notes', 'Sigillum 1.0 リリースノート', '',
                    'copyright © 2026 Ostralune', 'Japanese translation: Ostralune, 2026', '',
                    'Introduction', 'はじめに', '', presentation_en,
                    'Sigillum' + presentation_jp, '', fichiers_en, '', fichiers_jp, '', ecran_jp,
                    '', 'Files', 'ファイル', 'Version 1.0、2026年3月')
    return octets(rtf), attendu
