"""Outlook's RTF bodies of mails: HTML mails encapsulated in RTF
(\\fromhtml1: the HTML tags in {\\*\\htmltag ...} groups, the RTF rendering
between \\htmlrtf and \\htmlrtf0), and plain-text mails (\\fromtext)."""
from outils import fichier, cp, u, octets, texte


def entite(nom, octet):
    # An HTML character reference: the tag for HTML readers, the character
    # in the \fcharset0 font f2 for RTF readers.
    return "{\\*\\htmltag &" + nom + ";}\\htmlrtf {\\f2\\'" + octet + "}\\htmlrtf0 "


@fichier('outlook-fromhtml-cp1251-fcharset0')
def outlook_fromhtml_cp1251_fcharset0():
    # The document's code page is Windows-1251, but the characters given as
    # HTML references are in the \fcharset0 font f2: \'a8 is the diaeresis
    # (not the Cyrillic IO of 1251) and \'e9 is e acute. The no-break space
    # \'a0 is a space in the plain text.
    e = entite('eacute', 'e9')
    rtf = ('{\\rtf1\\ansi\\ansicpg1251\\fromhtml1 \\deff0\n'
           '{\\fonttbl {\\f0\\fmodern Courier New;}{\\f1\\fswiss Arial;}{\\f2\\fswiss\\fcharset0 Arial;}}\n'
           '{\\colortbl\\red0\\green0\\blue0;\\red0\\green0\\blue255;}\n'
           '{\\*\\htmltag64}\n'
           '\\uc1\\pard\\plain\\deftab360 \\f0\\fs24\n'
           '{\\*\\htmltag <HTML><head>\\par\n'
           '<style>\\par\n'
           '<!--\\par\n'
           '/* Mail styles */\\par\n'
           'p.Courant \\{font-family:Arial; margin:0\\}\\par\n'
           '-->\\par\n'
           '</style>\\par\n'
           '\\tab <!-- Commentaire du gabarit de courrier,\\par\n'
           'sur deux lignes. -->\\par\n'
           '</head>\\par\n'
           '<body>\\par\n'
           '<p\\par\n'
           'class="Courant">}\n'
           '{\\htmlrtf \\f1 \\htmlrtf0 Bonjour, voici le compte rendu de la r' + e + 'union. '
           '{\\*\\htmltag <b>}{\\htmlrtf \\b\n'
           '\\htmlrtf0 Lisez surtout la fin{\\*\\htmltag </b>}} \\htmlrtf\\par\\htmlrtf0}\n'
           '\\htmlrtf \\par \\htmlrtf0\n'
           '{\\*\\htmltag </p>\\par\n'
           '<p class="Courant">\\par}\n'
           '{\\htmlrtf \\f1 \\htmlrtf0 Les signes qui posaient probl' + entite('egrave', 'e8') + 'me :\n'
           "{\\*\\htmltag &nbsp;}\\htmlrtf \\'a0\\htmlrtf0  {\\*\\htmltag &lt;}\\htmlrtf <\\htmlrtf0  "
           '{\\*\\htmltag\n'
           "&uml;}\\htmlrtf {\\f2\\'a8}\\htmlrtf0{\\*\\htmltag <br>\\par}\\htmlrtf\\line\\htmlrtf0\n"
           'et dans les formules : \\{x\\} \\\\ \\{y\\}{\\*\\htmltag\n'
           '<br>\\par}\\htmlrtf\\line\\htmlrtf0\\htmlrtf\\par\\htmlrtf0}\n'
           '{\\*\\htmltag </p>\\par\n'
           '<ol>\\par\n'
           '<li class="Courant">}{\\htmlrtf\n'
           '{{\\*\\pn\\pnlvlbody\\pndec\\pnstart1\\pnindent360{\\pntxta.}}\\li360\\fi-360'
           '{\\pntext 1.\\tab} \\f1\n'
           '\\htmlrtf0 Relire le budget}\\htmlrtf\\par\\htmlrtf0}\n'
           '{\\*\\htmltag </li>\\par\n'
           '<li class="Courant">}{\\htmlrtf\n'
           '{{\\*\\pn\\pnlvlbody\\pndec\\pnstart1\\pnindent360{\\pntxta.}}\\li360\\fi-360'
           '{\\pntext 2.\\tab} \\f1\n'
           '\\htmlrtf0 Envoyer les chiffres avant vendredi}\\htmlrtf\\par\\htmlrtf0}\n'
           '{\\*\\htmltag \\par\n'
           '</ol>\\par\n'
           '</body>\\par\n'
           '</HTML>\\par }}\n')
    attendu = texte('Bonjour, voici le compte rendu de la réunion. Lisez surtout la fin', '',
                    'Les signes qui posaient problème :  < ¨', 'et dans les formules : {x} \\ {y}', '',
                    '1.\t Relire le budget', '2.\t Envoyer les chiffres avant vendredi')
    return octets(rtf, '\r\n'), attendu


@fichier('outlook-fromhtml-mixed-scripts')
def outlook_fromhtml_mixed_scripts():
    # Chinese and Hebrew as \uN ? (a space before the replacement, numbers
    # above 32767 unsigned), replacement
    # characters U+FFFD that the mail itself holds (a broken quoted-printable
    # decoding), a signature in nested divisions, and a file that ends with
    # two groups still open.
    chinois = ['请查收附件中的报价', '\ufffd=AD\ufffd', '单']
    hebreu = ['ניפגש מח', '\ufffd=96', 'ר בבוקר.']
    signature = 'Envoyé depuis mon téléphone, pardon pour la brièveté.'

    def ecrire(morceaux):
        return ''.join(u(m, espace=True, signe=False) for m in morceaux)

    ouvrir = '\\htmlrtf {\\htmlrtf0 {\\*\\htmltag64}\\htmlrtf {\\htmlrtf0'
    fermer = '{\\*\\htmltag104 </div>}\\htmlrtf }\\htmlrtf0 {\\*\\htmltag72}\\htmlrtf\\par}\\htmlrtf0\n\n'
    divisions = ['<div dir="ltr">', '<div>', '<div dir="ltr">', '<div>', '<div dir="ltr">',
                 '<div dir="ltr">', '<div style="font-size:small">']
    rtf = ('{\\rtf1\\ansi\\ansicpg1251\\fromhtml1 \\fbidis \\deff0{\\fonttbl\n'
           '{\\f0\\fswiss Arial;}}\n'
           '{\\colortbl\\red0\\green0\\blue0;}\n'
           '\\uc1\\pard\\plain\\deftab360 \\f0\\fs24\n'
           '{\\*\\htmltag96 <div dir="ltr">}' + ouvrir + ' ' + ecrire(chinois) + '\n'
           '{\\*\\htmltag116 <br>}\\htmlrtf \\line\n'
           '\\htmlrtf0 ' + ecrire(hebreu) + '\n'
           '{\\*\\htmltag240 <br clear="all">}\n'
           '{\\*\\htmltag96 <div>}' + ouvrir + '\n'
           '{\\*\\htmltag116 <br>}\\htmlrtf \\line\n'
           '\\htmlrtf0 {\\*\\htmltag72}\\htmlrtf\\par}\\htmlrtf0\n'
           '\n'
           '{\\*\\htmltag104 </div>}\\htmlrtf }\\htmlrtf0 \n'
           '{\\*\\htmltag96 <div dir="ltr" class="signature">}' + ouvrir + '\n'
           + ''.join('{\\*\\htmltag96 ' + d + '}' + ouvrir + '\n' for d in divisions[:-1])
           + '{\\*\\htmltag96 ' + divisions[-1] + '}' + ouvrir + u(signature, espace=True, signe=False)
           + '{\\*\\htmltag72}\\htmlrtf\\par}\\htmlrtf0\n\n'
           + fermer * len(divisions)
           + '{\\*\\htmltag104 </div>}\\htmlrtf }\\htmlrtf0 \n'
           '{\\*\\htmltag104 </div>}\n'
           '{\\*\\htmltag0 \\par }}\n')
    attendu = texte(''.join(chinois), ''.join(hebreu), '', signature)
    return octets(rtf, '\r\n'), attendu


@fichier('outlook-fromhtml-surrogates')
def outlook_fromhtml_surrogates():
    # An HTML mail of Word 15: emoji as UTF-16 surrogate pairs of negative
    # \uN (\u-10179 ?\u-8694 ? is U+1F60A) in a span of an emoji font.
    style = ('<!--\\par /* Font Definitions */\\par @font-face\\par \\tab \\{font-family:"Cambria Math";'
             '\\par \\tab panose-1:2 4 5 3 5 4 6 3 2 4;\\}\\par @font-face\\par \\tab '
             '\\{font-family:Calibri;\\par \\tab panose-1:2 15 5 2 2 2 4 3 2 4;\\}\\par @font-face'
             '\\par \\tab \\{font-family:"Segoe UI Emoji";\\par \\tab panose-1:2 11 5 2 4 2 4 2 2 3;\\}'
             '\\par /* Style Definitions */\\par p.MsoNormal, li.MsoNormal, div.MsoNormal\\par \\tab '
             '\\{margin:0cm;\\par \\tab font-size:11.0pt;\\par \\tab font-family:"Calibri",sans-serif;\\}'
             '\\par span.EmailStyle17\\par \\tab \\{mso-style-type:personal-compose;\\}\\par -->')
    span = ("{\\*\\htmltag148 <span style='font-family:\"Segoe UI Emoji\",sans-serif'>}"
            "\\htmlrtf {\\f4 \\htmlrtf0 ")
    fin_span = '\n{\\*\\htmltag156 </span>}\\htmlrtf }\\htmlrtf0 '
    rtf = ('{\\rtf1\\ansi\\ansicpg1252\\fromhtml1 \\fbidis \\deff0{\\fonttbl\n'
           '{\\f0\\fswiss Arial;}\n'
           '{\\f1\\fmodern Courier New;}\n'
           '{\\f2\\fnil\\fcharset2 Symbol;}\n'
           '{\\f3\\fmodern\\fcharset0 Courier New;}\n'
           '{\\f4\\fswiss\\fcharset0 "Segoe UI Emoji";}}\n'
           '{\\colortbl\\red0\\green0\\blue0;\\red0\\green0\\blue255;}\n'
           '\\uc1\\pard\\plain\\deftab360 \\f0\\fs24 \n'
           '{\\*\\htmltag2 \\par }\n'
           '{\\*\\htmltag18 <html xmlns:o="urn:schemas-microsoft-com:office:office" '
           'xmlns:w="urn:schemas-microsoft-com:office:word">}\n'
           '{\\*\\htmltag34 <head>}\n'
           '{\\*\\htmltag161 <meta name=Generator content="Microsoft Word 15 (filtered medium)">}\n'
           '{\\*\\htmltag241 <style>}\n'
           '{\\*\\htmltag241 ' + style + '}\n'
           '{\\*\\htmltag249 </style>}\n'
           '{\\*\\htmltag41 </head>}\n'
           "{\\*\\htmltag50 <body lang=FR link=\"#0563C1\" vlink=\"#954F72\" style='word-wrap:break-word'>}"
           '\\htmlrtf \\lang1036 \\htmlrtf0 \n'
           '{\\*\\htmltag96 <div class=WordSection1>}\\htmlrtf {\\htmlrtf0 \n'
           '{\\*\\htmltag64 <p class=MsoNormal>}\\htmlrtf {\\htmlrtf0 Merci pour les photos '
           + span + u('😊', espace=True) + fin_span + cp(' et à bientôt ', 'cp1252')
           + span + u('🌻', espace=True) + fin_span + '\n'
           '{\\*\\htmltag244 <o:p>}\n'
           '{\\*\\htmltag252 </o:p>}\\htmlrtf\\par}\\htmlrtf0\n'
           '\\htmlrtf \\par\n'
           '\\htmlrtf0 \n'
           '{\\*\\htmltag64 <p class=MsoNormal>}\\htmlrtf {\\htmlrtf0 Claire\n'
           '{\\*\\htmltag244 <o:p>}\n'
           '{\\*\\htmltag252 </o:p>}\\htmlrtf\\par}\\htmlrtf0\n'
           '\\htmlrtf \\par\n'
           '\\htmlrtf0 \n'
           '{\\*\\htmltag72 </p>}\n'
           '{\\*\\htmltag104 </div>}\\htmlrtf }\\htmlrtf0 \n'
           '{\\*\\htmltag58 </body>}\n'
           '{\\*\\htmltag27 </html>}}')
    # The \par between \htmlrtf and \htmlrtf0 after each paragraph is shown
    # too (RTF readers show the RTF rendering): an empty line between them.
    attendu = texte('Merci pour les photos 😊 et à bientôt 🌻', '', 'Claire')
    return octets(rtf, '\r\n'), attendu


@fichier('outlook-fromtext-cp1251')
def outlook_fromtext_cp1251():
    # A plain-text mail in RTF: Russian in the \fcharset204 font, lines
    # ended by \line, Windows-1251 curly quotes \'93 \'94 in the quoted
    # English part.
    lignes = [
        'Добрый день, Мария. Спасибо за быстрый ответ, всё получилось.',
        '',
        'Ольга',
        '',
        '> 03.03.2026, в 09:41, Мария <maria@example.org> написала:',
        '>',
        '> Hello Olga,',
        '>',
        '> The new price list is attached; the “Spring” and “Summer” sheets are final.',
        '>',
    ]
    corps = '\\line\n'.join(cp(l, 'cp1251') for l in lignes)
    rtf = ('{\\rtf1\\ansi\\fbidis\\ansicpg1251\\deff0\\deftab720\\fromtext{\\fonttbl'
           '{\\f0\\fswiss\\fcharset204 Times New Roman;}{\\f1\\fswiss\\fcharset2\n'
           'Symbol;}}\n'
           '{\\colortbl;\\red192\\green192\\blue192;}\n'
           '\\viewkind5\\viewscale100\n'
           '{\\*\\bkmkstart BM_BEGIN}\\pard\\ql\\plain\\fs20\\f0{' + corps + '\\line\n'
           '}}\n')
    return octets(rtf, '\r\n'), texte(*lignes)
