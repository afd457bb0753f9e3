"""WordPad and the rich-edit control behind it (Msftedit, Riched20): short
headers, \\viewkind4\\uc1, CR LF line ends, and since Windows 10 a NUL byte
after the last line end."""
from outils import fichier, cp, u, octets, texte


@fichier('riched20-double-width')
def riched20_double_width():
    # The document is Windows-1252, but runs in the \fcharset128 font are
    # Shift-JIS and runs in the \fcharset134 font GBK: each font's bytes
    # are read with its own code page.
    japonais1 = '春の午後、図書館で古い地図を眺めながら旅の計画を立てた。'
    japonais2 = '日目は海辺の小さな町に泊まる予定で、宿の窓から灯台が見えるらしい。'
    chinois = '我们明天上午十点在车站见面，别忘了带地图。'
    rtf = ('{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1033{\\fonttbl'
           '{\\f0\\fnil\\fcharset128 MS Mincho;}{\\f1\\fnil\\fcharset0 Calibri;}'
           '{\\f2\\fnil\\fcharset134 SimSun;}}\n'
           '{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \n'
           '\\pard\\sa200\\sl276\\slmult1\\f0\\fs22\\lang9' + cp(japonais1, 'cp932') +
           '\\f1 3\\f0' + cp(japonais2, 'cp932') + '\\f2' + cp(chinois, 'gbk') + '\\f1\\par\n'
           '}\n')
    return octets(rtf, '\r\n') + b'\0', texte(japonais1 + '3' + japonais2 + chinois)


@fichier('riched20-korean-cp949')
def riched20_korean_cp949():
    # The font's name is Korean, written as \'hh bytes in the font table.
    nom = cp('굴림', 'cp949')
    rtf = ('{\\rtf1\\ansi\\ansicpg949\\deff0\\nouicompat\\deflang1033\\deflangfe1042{\\fonttbl'
           '{\\f0\\fswiss\\fprq2\\fcharset129 ' + nom + ';}}\n'
           '{\\*\\generator Riched20 14.0.7268.5000;}{\\*\\mmathPr\\mwrapIndent1440}'
           '\\viewkind4\\uc1\n'
           '\\pard\\f0\\fs20\\lang1042 Sigillum, extension 2.1\\par\n'
           + cp('회의 기록: 3월 5일', 'cp949') + '\\par\n'
           '}\n')
    return octets(rtf, '\r\n'), texte('Sigillum, extension 2.1', '회의 기록: 3월 5일')


@fichier('riched20-surrogate-pair')
def riched20_surrogate_pair():
    # A character outside the BMP is written as its UTF-16 surrogate pair,
    # two negative \uN.
    latin = 'Ça déménage à Noël, même sous la pluie '
    rtf = ('{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1033{\\fonttbl'
           '{\\f0\\fnil\\fcharset0 Calibri;}{\\f1\\fnil\\fcharset1 Segoe UI Symbol;}'
           '{\\f2\\fnil\\fcharset1 Segoe UI Emoji;}}\n'
           '{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \n'
           '\\pard\\sa200\\sl276\\slmult1\\f0\\fs22\\lang12 ' + cp(latin, 'cp1252') +
           '\\f1' + u('☂') + '\\f2' + u('🎄') + '\\f0\\par\n'
           '}\n')
    return octets(rtf, '\r\n') + b'\0', texte(latin + '☂🎄')


@fichier('wordpad-chinese-fcharset134')
def wordpad_chinese_fcharset134():
    # WordPad of Windows 7 with a Chinese font in a Windows-1252 document:
    # Chinese in GBK bytes, list bullets in {\pntext\f3\'B7\tab} where f3 is
    # Symbol (its byte B7 is the bullet), upper-case hex digits.
    def zh(t):
        return cp(t, 'gbk')

    def guillemets(t):
        return '\\ldblquote ' + zh(t) + '\\rdblquote '

    puce = "{\\pntext\\f3\\'B7\\tab}"
    debut_liste = "\\pard{\\pntext\\f3\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf3\\pnindent0{\\pntxtb\\'B7}}" \
                  "\\nowidctlpar\\fi-360\\li360"
    nouveautes = ['截图后可直接复制到剪贴板', '保存为 JPEG 或 BMP 格式']
    corrections = ['修正在高分辨率屏幕上选区偏移的问题']
    rtf = ('{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033\\deflangfe1033{\\fonttbl'
           '{\\f0\\fswiss\\fprq2\\fcharset0 Arial;}{\\f1\\fmodern\\fprq6\\fcharset134 ' + zh('黑体') + ';}'
           '{\\f2\\fnil\\fprq2\\fcharset134 ' + zh('黑体') + ';}{\\f3\\fnil\\fcharset2 Symbol;}}\n'
           '{\\*\\generator Msftedit 5.41.21.2500;}\\viewkind4\\uc1\\pard\\nowidctlpar\\ul\\b\\f0\\fs20 '
           'Zonograf 1.0 build 2026 Beta\\par\n'
           '\\ulnone\\b0\\par\n'
           '\\pard\\nowidctlpar\\lang2052\\b\\f1' + zh('新增功能') + '\\b0\\par\n'
           '\\par\n'
           + debut_liste + zh(nouveautes[0]) + '\\par\n'
           + puce + zh(nouveautes[1]) + '\\par\n'
           + puce + zh('加入') + guillemets('反色') + zh('按钮') + '\\par\n'
           + puce + zh('打印前可选择打印机 (需要 CUPS)') + '\\par\n'
           + puce + zh('状态栏显示选区大小 > 1 像素') + '\\par\n'
           '\\pard\\nowidctlpar\\par\n'
           '\\b' + zh('修正') + '\\b0\\par\n'
           '\\par\n'
           + debut_liste + zh(corrections[0]) + '\\par\n'
           + puce + guillemets('退出') + zh('面板现在出现在鼠标位置') + '\\par\n'
           '\\pard\\nowidctlpar\\par\n'
           '}\n')
    attendu = texte('Zonograf 1.0 build 2026 Beta', '', '新增功能', '',
                    '•\t' + nouveautes[0], '•\t' + nouveautes[1], '•\t加入“反色”按钮',
                    '•\t打印前可选择打印机 (需要 CUPS)', '•\t状态栏显示选区大小 > 1 像素', '',
                    '修正', '', '•\t' + corrections[0], '•\t“退出”面板现在出现在鼠标位置')
    return octets(rtf, '\r\n') + b'\0', attendu


@fichier('wordpad-greek-fcharset161')
def wordpad_greek_fcharset161():
    # One byte, two fonts: \'80 in the \fcharset0 font is the euro sign,
    # \'d9 in the \fcharset161 (Greek) font is omega.
    rtf = ('{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036{\\fonttbl{\\f0\\fnil\\fcharset0 Verdana;}'
           '{\\f1\\fnil\\fcharset161 Verdana;}}\n'
           '\\viewkind4\\uc1\\pard\\f0\\fs20 ' + cp('Prix : 12 €, résistance 4,7 k', 'cp1252') +
           "\\f1\\'d9\\f0\\par\n"
           '}')
    return octets(rtf, '\r\n'), texte('Prix : 12 €, résistance 4,7 kΩ')


@fichier('wordpad-unicode-scripts')
def wordpad_unicode_scripts():
    # Scripts without an ANSI code page as \uN? in \fcharset1 fonts, Latin
    # in \fcharset0 (switched in the middle of a word), Chinese in GBK bytes,
    # Czech in Windows-1250 bytes.
    armenien = 'Երևան'
    bengali = 'ঢাকা'
    tibetain = 'ལྷ་ས།'
    khmer = 'ភ្នំ\u200bពេញ'
    syllabique = 'ᐃᖃᓗᐃᑦ'
    rtf = ('{\\rtf1\\fbidis\\ansi\\ansicpg1252\\deff0\\deflang1036{\\fonttbl'
           '{\\f0\\fnil\\fcharset1 Sylfaen;}{\\f1\\fnil\\fcharset0 Sylfaen;}'
           '{\\f2\\fnil\\fcharset204 Sylfaen;}{\\f3\\fnil\\fcharset1 Vrinda;}'
           '{\\f4\\fnil\\fcharset1 Microsoft Himalaya;}{\\f5\\fnil\\fcharset1 Khmer UI;}'
           '{\\f6\\fswiss\\fcharset1 Euphemia;}{\\f7\\fnil\\fcharset134 SimSun;}'
           '{\\f8\\fnil\\fcharset238 Calibri;}}\n'
           '{\\*\\generator Msftedit 5.41.21.2510;}\\viewkind4\\uc1\\pard\\ltrpar\\sa200\\sl276'
           '\\slmult1\\lang12\\f0\\fs24' + u(armenien) + '\\par\n'
           '\\f1 ' + cp('Müller & Söhne', 'cp1252') + '\\par\n'
           '\\f2 Gen\\f1' + cp('ève\tNaïve café', 'cp1252').replace('\t', '\\tab ') + '\\par\n'
           '\\f3' + u(bengali) + '\\par\n'
           '\\f4' + u(tibetain) + '\\par\n'
           '\\f5' + u(khmer) + '\\par\n'
           '\\f6' + u(syllabique) + '\\par\n'
           '\\f7' + cp('北京', 'gbk') + '\\par\n'
           '\\f8' + cp('Plzeň, České Budějovice', 'cp1250') + '\\par\n'
           '}\n')
    attendu = texte(armenien, 'Müller & Söhne', 'Genève\tNaïve café', bengali, tibetain, khmer,
                    syllabique, '北京', 'Plzeň, České Budějovice')
    return octets(rtf, '\r\n') + b'\0', attendu
