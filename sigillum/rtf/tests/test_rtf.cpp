#include "balisage.h"
#include "rtf.h"

#include <QRandomGenerator>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// A document with the application's default font replaced by a fixed one,
// so that sizes written in half-points come back exactly.
void preparer(QTextDocument& doc) {
    doc.setDefaultFont(QFont(u("DejaVu Sans"), 11));
}

QString relire(const QTextDocument& source, QTextDocument& cible) {
    const QByteArray donnees = rtf::ecrire(source);
    QString erreur;
    if (!rtf::lire(donnees, cible, &erreur))
        return u("echec: ") + erreur;
    return balisage::decrire(cible, true);
}

} // namespace

class TestRtf : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void writerOutput_data();
    void writerOutput();
    void writerKeepsDefaultFontSize();
    void writerKeepsPixelFontSizes();
    void reader_data();
    void reader();
    void paragraphFormats_data();
    void paragraphFormats();
    void readerFailures_data();
    void readerFailures();
    void failureLeavesDocument();
    void readingKeepsUndoSetting();
    void deepNesting_data();
    void deepNesting();
    void readsBackTheSame_data();
    void readsBackTheSame();
    void randomBytesNeverCrash();
    void mutatedFilesNeverCrash();
};

void TestRtf::roundTrip_data() {
    QTest::addColumn<QString>("balises");
    QTest::newRow("empty") << QString();
    QTest::newRow("plain") << u("Bonjour le monde");
    QTest::newRow("accents") << u("été, où, Çà, œuvre, naïve");
    QTest::newRow("euro and 1252 specials") << u("€ ‚ƒ„…†‡ˆ‰Š‹Œ Ž ‘’“”•–—˜™š›œžŸ ¡¿ÿ");
    QTest::newRow("1252 holes") << QString::fromUtf16(u"\u0081\u008d\u008f\u0090\u009d");
    QTest::newRow("greek and cyrillic") << u("Ελληνικά, Русский язык");
    QTest::newRow("cjk") << u("中文，日本語のテキスト，한국어");
    QTest::newRow("emoji") << u("😀 👍🏽 🇫🇷");
    QTest::newRow("lone surrogates") << QString::fromUtf16(u"a\xD800z\xDC00");
    QTest::newRow("escapes") << u("a\\b{c}d;e \\par {\\b x}");
    QTest::newRow("tabs") << u("a\tb\t\tc\t");
    QTest::newRow("line separator") << u("a\u2028b\u2028");
    QTest::newRow("paragraphs") << u("un\ndeux\ntrois");
    QTest::newRow("empty paragraphs") << u("\n\na\n\nb\n\n");
    QTest::newRow("only a break") << u("\n");
    QTest::newRow("trailing empty paragraph") << u("a\n");
    QTest::newRow("spaces around") << u("  a  \n  ");
    QTest::newRow("digits and letters at run start") << u("⟦b⟧123⟦⟧abc⟦i⟧-5");
    QTest::newRow("controls") << QString::fromUtf16(u"x\u007f\u00a0\u00ad\ufffc");
    QTest::newRow("every property")
        << u("⟦b⟧gras⟦i⟧italique⟦u⟧souligné⟦s⟧barré⟦c=#ff0000⟧rouge⟦h=#00ff00⟧fond"
             "⟦f=DejaVu Serif⟧serif⟦pt=20⟧grand⟦pt=10.5⟧demi⟦⟧rien");
    QTest::newRow("all at once") << u(
        "⟦b,i,u,s,c=#123456,h=#abcdef,f=DejaVu Sans Mono,pt=7⟧tout⟦⟧ et rien");
    QTest::newRow("underline styles") << u("⟦u=dash⟧a⟦u=dot⟧b⟦u=dashdot⟧c⟦u=dashdotdot⟧d⟦u=wave⟧e");
    QTest::newRow("formats across paragraphs") << u("⟦b⟧a\nb⟦c=#0000ff⟧c\n\nd⟦⟧e");
    QTest::newRow("odd family names") << u("⟦f=Famille é;1 {x}⟧a⟦f=Шрифт⟧b");
    QTest::newRow("same colour for text and background") << u("⟦c=#808080,h=#808080⟧gris");
    QTest::newRow("text in a symbol font") << u("⟦f=Symbol⟧®a→\tb⟦f=Wingdings⟧é✔");
    QTest::newRow("formatted non-Latin") << u("⟦b,c=#aa0000⟧Ελλάδα ⟦i⟧Россия ⟦u⟧日本 ⟦s⟧😀");
}

void TestRtf::roundTrip() {
    QFETCH(QString, balises);
    QTextDocument source;
    preparer(source);
    balisage::remplir(source, balises);
    QTextDocument cible;
    preparer(cible);
    QCOMPARE(relire(source, cible), balisage::decrire(source, true));
    QCOMPARE(cible.toRawText(), source.toRawText());
    QCOMPARE(cible.blockCount(), source.blockCount());
}

void TestRtf::writerOutput_data() {
    QTest::addColumn<QString>("balises");
    QTest::addColumn<QStringList>("attendus");
    QTest::addColumn<QStringList>("absents");
    QTest::newRow("header") << u("a")
                            << QStringList{"{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1", "{\\fonttbl",
                                           "{\\colortbl;", "\\fs22 a}"}
                            << QStringList{"}\\par"};
    QTest::newRow("1252 as hex") << u("é€") << QStringList{"\\'e9\\'80"}
                                 << QStringList{"\\u2", "\\u8"};
    QTest::newRow("others as signed unicode")
        << u("Ω😀") << QStringList{"\\u937\\'3f\\u-10179\\'3f\\u-8704\\'3f"} << QStringList{};
    QTest::newRow("escapes") << u("\\{}") << QStringList{"\\\\\\{\\}"} << QStringList{};
    QTest::newRow("tab and line") << u("a\tb\u2028c") << QStringList{"a\\tab b\\line c"}
                                  << QStringList{};
    QTest::newRow("par between paragraphs only")
        << u("a\nb") << QStringList{"a}\\par\r\n{"} << QStringList{"b}\\par"};
    QTest::newRow("final empty paragraph marked")
        << u("a\n") << QStringList{"a}\\par\r\n\\par}"} << QStringList{};
    QTest::newRow("properties") << u("⟦b,i,u,s,c=#ff0000,h=#0000ff⟧x")
                                << QStringList{"\\b\\i\\ul\\strike\\cf1\\cb2\\highlight2 x",
                                               "\\red255\\green0\\blue0;\\red0\\green0\\blue255;"}
                                << QStringList{};
    QTest::newRow("font table") << u("⟦f=Liberation Serif⟧x")
                                << QStringList{"{\\f1\\fnil\\fcharset0 Liberation Serif;}",
                                               "{\\f1\\fs22 x}"}
                                << QStringList{};
}

void TestRtf::writerOutput() {
    QFETCH(QString, balises);
    QFETCH(QStringList, attendus);
    QFETCH(QStringList, absents);
    QTextDocument doc;
    preparer(doc);
    balisage::remplir(doc, balises);
    const QByteArray sortie = rtf::ecrire(doc);
    for (const char c : sortie)
        QVERIFY2(static_cast<unsigned char>(c) < 0x80, "RTF is 7-bit");
    QVERIFY(sortie.startsWith("{\\rtf1"));
    QVERIFY(sortie.trimmed().endsWith('}'));
    QCOMPARE(sortie.count('{') - sortie.count("\\{"), sortie.count('}') - sortie.count("\\}"));
    for (const QString& a : attendus)
        QVERIFY2(sortie.contains(a.toLatin1()), qPrintable(a + u(" in ") + sortie));
    for (const QString& a : absents)
        QVERIFY2(!sortie.contains(a.toLatin1()), qPrintable(a + u(" not in ") + sortie));
}

void TestRtf::writerKeepsDefaultFontSize() {
    // Runs without a size of their own are written in the document's.
    QTextDocument doc;
    doc.setDefaultFont(QFont(u("DejaVu Sans"), 15));
    doc.setPlainText(u("x"));
    QVERIFY(rtf::ecrire(doc).contains("\\fs30 x"));
}

void TestRtf::writerKeepsPixelFontSizes() {
    // Sizes given in pixels are written in points, 96 pixels an inch.
    QTextDocument doc;
    QFont police(u("DejaVu Sans"));
    police.setPixelSize(16);
    doc.setDefaultFont(police);
    QTextCursor c(&doc);
    c.insertText(u("x"));
    QTextCharFormat f;
    f.setProperty(QTextFormat::FontPixelSize, 32);
    c.insertText(u("y"), f);
    const QByteArray sortie = rtf::ecrire(doc);
    QVERIFY2(sortie.contains("\\fs24 x") && sortie.contains("\\fs48 y"), sortie.constData());
}

void TestRtf::reader_data() {
    QTest::addColumn<QByteArray>("donnees");
    QTest::addColumn<QString>("attendu");
    auto cas = [](const char* nom, const QByteArray& d, const QString& a) {
        QTest::newRow(nom) << d << a;
    };
    cas("minimal", "{\\rtf1 Bonjour}", u("Bonjour"));
    cas("empty document", "{\\rtf1}", u(""));
    cas("header only", "{\\rtf", u(""));
    cas("one space eaten", "{\\rtf1\\b gras\\b0  normal}", u("⟦b⟧gras⟦⟧ normal"));
    cas("parameter ends at letter", "{\\rtf1\\fs40x}", u("⟦pt=20⟧x"));
    cas("groups restore state", "{\\rtf1 a{\\b b{\\i c}d}e}", u("a⟦b⟧b⟦b,i⟧c⟦b⟧d⟦⟧e"));
    cas("plain resets", "{\\rtf1\\b\\i\\ul\\strike\\fs30 x\\plain y}", u("⟦pt=15,b,i,u,s⟧x⟦⟧y"));
    cas("zero turns off", "{\\rtf1\\b\\i\\strike x\\b0\\i0\\strike0 y}", u("⟦b,i,s⟧x⟦⟧y"));
    cas("underlines", "{\\rtf1\\ul a\\ulnone b\\ul c\\ul0 d\\uldash e\\uld f\\ulwave g\\uldb h}",
        u("⟦u⟧a⟦⟧b⟦u⟧c⟦⟧d⟦u=dash⟧e⟦u=dot⟧f⟦u=wave⟧g⟦u⟧h"));
    cas("double strike", "{\\rtf1\\striked1 x}", u("⟦s⟧x"));
    cas("colours",
        "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
        "\\cf1 r\\cf2 b\\cf0 a\\highlight2 h\\highlight0 n\\cb1 c\\chcbpat2 p\\cf9 z}",
        u("⟦c=#ff0000⟧r⟦c=#0000ff⟧b⟦⟧a⟦h=#0000ff⟧h⟦⟧n⟦h=#ff0000⟧c⟦h=#0000ff⟧pz"));
    cas("index 0 and entries without components are auto",
        "{\\rtf1{\\colortbl\\red1\\green2\\blue3;;\\red9;}\\cf0 a\\cf1 b\\cf2 c\\cb0 d}",
        u("ab⟦c=#090000⟧cd"));
    cas("font table",
        "{\\rtf1\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman Times New "
        "Roman;}}a\\f1 b\\f2 c}",
        u("⟦f=Arial⟧a⟦f=Times New Roman⟧b⟦⟧c"));
    cas("font table without groups",
        "{\\rtf1{\\fonttbl\\f0\\fnil Courier;\\f1\\fnil Arial;}\\f1 x}", u("⟦f=Arial⟧x"));
    cas("font entry without semicolon", "{\\rtf1{\\fonttbl{\\f0 Arial}}x}", u("⟦f=Arial⟧x"));
    cas("font entry with panose and alt",
        "{\\rtf1{\\fonttbl{\\f0\\fnil{\\*\\panose 020b0604020202020204}Arial{\\*\\falt "
        "Helvetica};}}x}",
        u("⟦f=Arial⟧x"));
    cas("default font", "{\\rtf1\\deff1{\\fonttbl{\\f0 A;}{\\f1 B;}}x\\plain y\\f0 z}",
        u("⟦f=B⟧xy⟦f=A⟧z"));
    cas("hex in 1252", "{\\rtf1\\ansi\\ansicpg1252 \\'e9t\\'e9 \\'80\\'9c}", u("été €œ"));
    cas("hex in 1251", "{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}", u("Привет"));
    cas("hex in 1250", "{\\rtf1\\ansi\\ansicpg1250 \\'b9\\'9a}", u("ąš"));
    cas("raw high bytes in code page", "{\\rtf1\\ansi\\ansicpg1253 \xe1\xe2}", u("αβ"));
    cas("hex in the font's charset",
        "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset161 Arial "
        "Greek;}{\\f2\\fcharset204 Arial Cyr;}}\\'e9\\f1\\'e1\\'e2\\f2\\'e4}",
        u("⟦f=Arial⟧é⟦f=Arial Greek⟧αβ⟦f=Arial Cyr⟧д"));
    cas("cpg beats charset", "{\\rtf1{\\fonttbl{\\f0\\fcharset0\\cpg1251 X;}}\\'e4}", u("⟦f=X⟧д"));
    cas("double-byte code page gathered", "{\\rtf1\\ansicpg932 \\'82\\'a0\\'83e\\'83X\\'83g}",
        u("あテスト"));
    cas("font name in its charset",
        "{\\rtf1{\\fonttbl{\\f0\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}\\f0 x}", u("⟦f=宋体⟧x"));
    cas("mac roman", "{\\rtf1\\mac \\'8e}", u("é"));
    cas("utf-8 code page", "{\\rtf1\\ansicpg65001 \\'c3\\'a9\xe2\x82\xac}", u("é€"));
    cas("unknown code page read as 1252", "{\\rtf1\\ansicpg4242 \\'e9}", u("é"));
    cas("u with uc0", "{\\rtf1\\uc0\\u233 x}", u("éx"));
    cas("u with default uc1", "{\\rtf1\\u233?x}", u("éx"));
    cas("u with uc2", "{\\rtf1\\uc2\\u233??x}", u("éx"));
    cas("u fallback as hex", "{\\rtf1\\uc2\\u12354\\'82\\'a0x\\u8364\\'80\\'80y}", u("あx€y"));
    cas("uc is scoped", "{\\rtf1{\\uc2\\u233??}\\u233?x}", u("ééx"));
    cas("fallback ends with group", "{\\rtf1\\uc3{\\u233?}x}", u("éx"));
    cas("space delimits u", "{\\rtf1\\u233 ?x}", u("éx"));
    cas("control word as fallback", "{\\rtf1\\u8220\\ldblquote x}", u("“x"));
    cas("negative u and surrogates", "{\\rtf1\\u-10179?\\u-8704?\\u-4?}", u("😀\uFFFC"));
    cas("u above 16 bits", "{\\rtf1\\u128512?}", u("😀"));
    cas("skipped destinations",
        "{\\rtf1{\\*\\unknown junk}{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}{\\author "
        "A}}{\\header H}{\\footer F}{\\pict\\pngblip 89504e47}{\\object{\\*\\objdata "
        "01}{\\result R}}{\\*\\generator G;}a}",
        u("a"));
    cas("nested groups in skipped destination", "{\\rtf1{\\*\\foo {{{x}}}{y}}a}", u("a"));
    cas("unknown destination without star is text", "{\\rtf1{\\unknowndest texte}}", u("texte"));
    cas("field result kept",
        "{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt lien}}}", u("lien"));
    cas("field instruction without star", "{\\rtf1{\\field{\\fldinst PAGE}{\\fldrslt 3}}}", u("3"));
    cas("list text kept", "{\\rtf1{\\pntext 1.\\tab}Item}", u("1.\tItem"));
    cas("bin skipped in destination", QByteArray("{\\rtf1 a{\\*\\pict\\bin4 }{\\x}b}"), u("ab"));
    cas("bin skipped in text", "{\\rtf1 a\\bin3 }{\\b}", u("ab"));
    cas("bin beyond the end", "{\\rtf1 a\\bin999999 xyz", u("a"));
    cas("bin negative", "{\\rtf1 a\\bin-5 b}", u("ab"));
    cas("bin without parameter", "{\\rtf1 a\\bin b}", u("ab"));
    cas("extra closing brace ends document", "{\\rtf1 a}b}", u("a"));
    cas("missing closing braces", "{\\rtf1 a{\\b b", u("a⟦b⟧b"));
    cas("truncated in control word", "{\\rtf1 a\\b", u("a"));
    cas("truncated in hex", "{\\rtf1 a\\'e", u("a"));
    cas("truncated after backslash", "{\\rtf1 a\\", u("a"));
    cas("final par closes last paragraph", "{\\rtf1 a\\par b\\par }", u("a\nb"));
    cas("par before final par kept", "{\\rtf1 a\\par\\par}", u("a\n"));
    cas("par then trailing destinations", "{\\rtf1 a\\par {\\*\\themedata 00}}", u("a"));
    cas("line and tab", "{\\rtf1 a\\line b\\tab c}", u("a\u2028b\tc"));
    cas("symbols",
        "{\\rtf1 \\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote\\~\\_\\-}",
        u("—–•‘’“”\u00a0\u2011\u00ad"));
    cas("escaped characters", "{\\rtf1 \\\\\\{\\}}", u("\\{}"));
    cas("line ends ignored", "{\\rtf1 a\r\nb\rc\nd}", u("abcd"));
    cas("backslash line end is par", "{\\rtf1 a\\\nb\\\r\nc}", u("a\nb\nc"));
    cas("table cells and rows",
        "{\\rtf1\\trowd\\cellx1000\\cellx2000 \\intbl A\\cell B\\cell\\row\\pard C}", u("A\tB\nC"));
    cas("hidden text", "{\\rtf1 a{\\v cache}b\\v c\\v0 d}", u("abd"));
    cas("unknown control words ignored", "{\\rtf1\\foo a\\bar5 b\\qc c}", u("abc"));
    cas("literal tab", "{\\rtf1 a\tb}", u("a\tb"));
    cas("nul bytes ignored", QByteArray("{\\rtf1 a\0b}", 11), u("ab"));
    cas("zero and huge font size", "{\\rtf1\\fs0 a\\fs99999 b}", u("a⟦pt=1638⟧b"));
    cas("huge parameter saturates", "{\\rtf1\\b99999999999999999999 x}", u("⟦b⟧x"));
    cas("text after document ignored", "{\\rtf1 a}\r\n{\\rtf1 b}", u("a"));
    cas("unknown symbols ignored", "{\\rtf1 a\\|\\:\\0b}", u("ab"));
    // Constructs of other programs' files.
    cas("star before a known word mid-group", "{\\rtf1 Before {\\b\\*\\cs7 styled text} after.}",
        u("Before ⟦b⟧styled text⟦⟧ after."));
    cas("star destination with a known word is read", "{\\rtf1 a{\\*\\b b}c}", u("a⟦b⟧b⟦⟧c"));
    cas("star destination with an unknown word skipped", "{\\rtf1 a{\\*\\zzz{x} y}b}", u("ab"));
    cas("charset 0 is 1252 in a 932 document",
        "{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fcharset0 Times New Roman;}}\\f0 "
        "caf\\'e9 \\'85}",
        u("⟦f=Times New Roman⟧café …"));
    cas("charset 1 is the document's",
        "{\\rtf1\\ansicpg1251{\\fonttbl{\\f0\\fcharset1 X;}}\\f0\\'e4}", u("⟦f=X⟧д"));
    cas("lone lead byte read as 1252", "{\\rtf1\\ansicpg932 \\'82\\'a0x\\'93}", u("あx“"));
    cas("invalid utf-8 read as 1252", "{\\rtf1\\ansicpg65001 \\'c3\\'a9\\'e9}", u("éé"));
    cas("footnote reference numbers",
        "{\\rtf1 Text{\\super\\chftn}{\\footnote{\\super\\chftn} note} more{\\super\\chftn}}",
        u("Text1 more2"));
    cas("symbol and wingdings fonts",
        "{\\rtf1{\\fonttbl{\\f1\\fcharset2 Symbol;}{\\f2\\fcharset2 Wingdings;}{\\f3\\fcharset2 "
        "Marlett;}}{\\f1 \\'b7a\\'b3}{\\f2 \\'fc\\'a7\\'d8\\'4a}{\\f1\\u-3913\\'b7}{\\f3 "
        "\\'e9}}",
        u("⟦f=Symbol⟧•α≥⟦f=Wingdings⟧✔▪➢☺⟦f=Symbol⟧•⟦f=Marlett⟧é"));
    cas("private-use codes outside symbol fonts kept", "{\\rtf1\\u-3913?}", u("\uF0B7"));
    cas("text box",
        "{\\rtf1 a\\par{\\shp{\\*\\shpinst\\shpleft0{\\sp{\\sn fFilled}{\\sv 0}}{\\shptxt "
        "\\pard\\plain boite\\par}}{\\shprslt{\\*\\do\\dobxcolumn{\\dptxbxtext "
        "boite\\par}}}}b}",
        u("a\nboite\nb"));
    cas("drawing object text box", "{\\rtf1 a\\par{\\*\\do\\dobxcolumn{\\dptxbxtext boite}}}",
        u("a\nboite"));
    cas("control characters dropped",
        "{\\rtf1 a\\'01\\'00b\\u1?c\\u10?d\\'0a\\'0de\\u8233?f\\'09g}", u("abcde\u2028f\tg"));
    cas("mac japanese", "{\\rtf1\\mac\\ansicpg10001 \\'83\\'56\\'83\\'93}", u("シン"));
    cas("symbol font known by its name", "{\\rtf1{\\fonttbl{\\f1 Symbol;}}\\f1\\'b7}",
        u("⟦f=Symbol⟧•"));
    cas("upr read in its unicode form", "{\\rtf1 a{\\upr{[G]}{\\*\\ud{[\\uc0\\u915]}}}c}",
        u("a[Γ]c"));
    cas("nested table fallback skipped",
        "{\\rtf1\\intbl A\\nestcell{\\*\\nesttableprops\\nestrow}{\\nonesttables B\\par}C}",
        u("A\nC"));
    cas("a font keeps its first definition",
        "{\\rtf1{\\fonttbl{\\f0 Arial;}}a{\\fonttbl{\\f0 Courier;}}b}", u("⟦f=Arial⟧ab"));
    cas("a font defined after its text is not",
        "{\\rtf1\\f1\\'e9{\\fonttbl{\\f1\\fcharset2 Symbol;}}}", u("é"));
    cas("section break ends a paragraph", "{\\rtf1 a\\sect b}", u("a\nb"));
    cas("list definitions outside the list table",
        "{\\rtf1 a{\\list\\listtemplateid1{\\listlevel{\\leveltext\\'02\\'00.;}{\\levelnumbers"
        "\\'01;}}{\\listname ;}\\listid1}{\\leveltext\\'01\\u-3913 ?;}b}",
        u("ab"));
}

void TestRtf::reader() {
    QFETCH(QByteArray, donnees);
    QFETCH(QString, attendu);
    QTextDocument doc;
    QString erreur;
    QVERIFY2(rtf::lire(donnees, doc, &erreur), qPrintable(erreur));
    QCOMPARE(balisage::decrire(doc), attendu);
}

// Paragraph properties as "align,left,right,first" in twips, a block a line.
QString proprietes(const QTextDocument& doc) {
    QStringList lignes;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat f = b.blockFormat();
        const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
        const char* nom = a & Qt::AlignHCenter   ? "c"
                          : a & Qt::AlignRight   ? "r"
                          : a & Qt::AlignJustify ? "j"
                                                 : "l";
        lignes << u("%1,%2,%3,%4")
                      .arg(QLatin1String(nom))
                      .arg(qRound(f.leftMargin() * 15))
                      .arg(qRound(f.rightMargin() * 15))
                      .arg(qRound(f.textIndent() * 15));
    }
    return lignes.join(u'\n');
}

void TestRtf::paragraphFormats_data() {
    QTest::addColumn<QByteArray>("donnees");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("none") << QByteArray("{\\rtf1 a\\par b}") << u("l,0,0,0\nl,0,0,0");
    QTest::newRow("alignments")
        << QByteArray("{\\rtf1\\pard\\qc a\\par\\qr b\\par\\qj c\\par\\ql d\\par\\qd e}")
        << u("c,0,0,0\nr,0,0,0\nj,0,0,0\nl,0,0,0\nj,0,0,0");
    QTest::newRow("indents and pard")
        << QByteArray("{\\rtf1\\li720\\ri360\\fi-360 a\\par b\\par\\pard c}")
        << u("l,720,360,-360\nl,720,360,-360\nl,0,0,0");
    QTest::newRow("properties at the mark")
        << QByteArray("{\\rtf1 a\\qc\\par b\\pard\\par}") << u("c,0,0,0\nl,0,0,0");
    QTest::newRow("scoped by groups") << QByteArray("{\\rtf1{\\qc a\\par}b\\par{\\li1440 c}}")
                                      << u("c,0,0,0\nl,0,0,0\nl,1440,0,0");
    QTest::newRow("last paragraph without mark")
        << QByteArray("{\\rtf1 a\\par\\pard\\qr b}") << u("l,0,0,0\nr,0,0,0");
    QTest::newRow("empty last paragraph")
        << QByteArray("{\\rtf1 a\\par\\pard\\qc\\par}") << u("l,0,0,0\nc,0,0,0");
    QTest::newRow("change inside a run")
        << QByteArray("{\\rtf1{\\b a\\par\\qc b\\par c}}") << u("l,0,0,0\nc,0,0,0\nc,0,0,0");
    QTest::newRow("hostile indents clamped")
        << QByteArray("{\\rtf1\\li999999999\\fi-999999999 a}") << u("l,31680,0,-31680");
}

// Read, then written and read again: the same properties both times.
void TestRtf::paragraphFormats() {
    QFETCH(QByteArray, donnees);
    QFETCH(QString, attendu);
    QTextDocument doc;
    QVERIFY(rtf::lire(donnees, doc));
    QCOMPARE(proprietes(doc), attendu);
    QTextDocument relu;
    QVERIFY(rtf::lire(rtf::ecrire(doc), relu));
    QCOMPARE(proprietes(relu), attendu);
    QCOMPARE(relu.toPlainText(), doc.toPlainText());
}

void TestRtf::readerFailures_data() {
    QTest::addColumn<QByteArray>("donnees");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << QByteArray() << u("Le fichier n'est pas au format RTF.");
    QTest::newRow("plain text") << QByteArray("Bonjour")
                                << u("Le fichier n'est pas au format RTF.");
    QTest::newRow("leading space")
        << QByteArray(" {\\rtf1 a}") << u("Le fichier n'est pas au format RTF.");
    QTest::newRow("too deep") << QByteArray("{\\rtf1 ") + QByteArray(20000, '{')
                              << u("Le fichier RTF est trop profondément imbriqué.");
}

void TestRtf::readerFailures() {
    QFETCH(QByteArray, donnees);
    QFETCH(QString, message);
    QTextDocument doc;
    QString erreur;
    QVERIFY(!rtf::lire(donnees, doc, &erreur));
    QCOMPARE(erreur, message);
    QVERIFY(!rtf::lire(donnees, doc)); // no message wanted
}

void TestRtf::failureLeavesDocument() {
    QTextDocument doc;
    balisage::remplir(doc, u("⟦b⟧avant\nrien"));
    const QString avant = balisage::decrire(doc);
    QVERIFY(!rtf::lire(QByteArray("{\\rtf1 x") + QByteArray(20000, '{'), doc));
    QCOMPARE(balisage::decrire(doc), avant);
}

void TestRtf::readingKeepsUndoSetting() {
    QTextDocument doc;
    doc.setPlainText(u("ancien"));
    QVERIFY(doc.isUndoRedoEnabled());
    QVERIFY(rtf::lire("{\\rtf1 nouveau}", doc));
    QCOMPARE(doc.toPlainText(), u("nouveau"));
    QVERIFY(doc.isUndoRedoEnabled());
    QVERIFY(!doc.isUndoAvailable()); // a whole file is not an edit to undo
}

void TestRtf::deepNesting_data() {
    QTest::addColumn<QByteArray>("donnees");
    QTest::addColumn<bool>("lu");
    QTest::addColumn<QString>("texte");
    const int n = 1000000;
    QTest::newRow("million open braces")
        << QByteArray("{\\rtf1 a") + QByteArray(n, '{') << false << QString();
    QTest::newRow("million balanced braces")
        << QByteArray("{\\rtf1 a") + QByteArray(n, '{') + "b" + QByteArray(n, '}') + "c}" << false
        << QString();
    QTest::newRow("million braces in skipped destination")
        << QByteArray("{\\rtf1 a{\\*\\x ") + QByteArray(n, '{') + QByteArray(n, '}') + "}b}" << true
        << u("ab");
    QTest::newRow("million open braces in skipped destination")
        << QByteArray("{\\rtf1 a{\\*\\x ") + QByteArray(n, '{') << true << u("a");
    QByteArray profond = "{\\rtf1 ";
    for (int i = 0; i < 9000; ++i)
        profond += "{\\b ";
    profond += "x" + QByteArray(9000, '}') + "}";
    QTest::newRow("deep but allowed") << profond << true << u("⟦b⟧x");
    QTest::newRow("million stray hex escapes")
        << QByteArray("{\\rtf1 a") + QByteArray(n, '\\').replace("\\", "\\'") + "}" << true
        << u("a");
}

void TestRtf::deepNesting() {
    QFETCH(QByteArray, donnees);
    QFETCH(bool, lu);
    QFETCH(QString, texte);
    QTextDocument doc;
    QString erreur;
    QCOMPARE(rtf::lire(donnees, doc, &erreur), lu);
    if (lu)
        QCOMPARE(balisage::decrire(doc), texte);
    else
        QCOMPARE(erreur, u("Le fichier RTF est trop profondément imbriqué."));
}

namespace {

// Whatever the reader makes of some bytes, writing it and reading it back
// must give the same document.
void verifierStable(const QByteArray& donnees) {
    QTextDocument doc;
    preparer(doc);
    if (!rtf::lire(donnees, doc))
        return;
    QTextDocument relu;
    preparer(relu);
    QCOMPARE(relire(doc, relu), balisage::decrire(doc, true));
}

} // namespace

// Files whose first reading once differed from what it reads back as, once
// written: the text and its face as read first, which writing and reading
// again must keep.
void TestRtf::readsBackTheSame_data() {
    QTest::addColumn<QByteArray>("donnees");
    QTest::addColumn<QString>("attendu");
    auto cas = [](const char* nom, const QByteArray& d, const QString& a) {
        QTest::newRow(nom) << d << a;
    };
    // The text keeps the font it was read in: a later \deff neither gives
    // it another face nor another reading of its codes.
    cas("symbol default font named after the text",
        "{\\rtf{\\fonttbl{\\f3Symbol;}}\\u-3920\\'00\\deff3}", u("\uF0B0"));
    cas("symbol font numbered by a bare f, made default after the text",
        "{\\rtf1\\deff3{\\fonttbl{\\f\\fr Symbol;}}a\\u-3902\\'ff\\deff0}", u("a\uF0C2"));
    cas("symbol default font before the text",
        "{\\rtf1\\deff3{\\fonttbl{\\f3 Symbol;}}a\\u-3902?\\deff0 b}", u("⟦f=Symbol⟧αℜ⟦⟧b"));
    cas("default font changed between runs",
        "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Symbol;}}a\\deff1 a\\u-3920?\\deff0\\u-3920?}",
        u("⟦f=Arial⟧a⟦f=Symbol⟧α°⟦f=Arial⟧\uF0B0"));
    cas("paragraph mark in the font of its time",
        "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Symbol;}}a\\par\\deff1 b}",
        u("⟦f=Arial⟧a\n⟦f=Symbol⟧β"));
    cas("negative default font", "{\\rtf1\\deff-2{\\fonttbl{\\f-2 Symbol;}}\\u-3902?\\deff0}",
        u("⟦f=Symbol⟧ℜ"));
    cas("u below -65536", "{\\rtf1{\\fonttbl{\\f0 Symbol;}}\\u-100000?}", u("⟦f=Symbol⟧\uFFFD"));
}

void TestRtf::readsBackTheSame() {
    QFETCH(QByteArray, donnees);
    QFETCH(QString, attendu);
    QTextDocument doc;
    preparer(doc);
    QVERIFY(rtf::lire(donnees, doc));
    QCOMPARE(balisage::decrire(doc), attendu);
    QTextDocument relu;
    preparer(relu);
    QCOMPARE(relire(doc, relu), balisage::decrire(doc, true));
}

void TestRtf::randomBytesNeverCrash() {
    QRandomGenerator alea(20240611);
    for (int essai = 0; essai < 1500; ++essai) {
        QByteArray d = "{\\rtf1";
        const int n = alea.bounded(1, 2000);
        for (int i = 0; i < n; ++i)
            d += static_cast<char>(alea.bounded(256));
        verifierStable(d);
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(u("input: ") + QString::fromLatin1(d.toHex())));
    }
}

void TestRtf::mutatedFilesNeverCrash() {
    // Mutations of a rich file hit far more of the reader than noise does.
    QTextDocument source;
    preparer(source);
    balisage::remplir(source, u("⟦b,c=#ff0000⟧Été €\n⟦i,f=DejaVu Serif,pt=9⟧Ωμέγα 中文 😀\t"
                                "⟦u,h=#00ff00⟧x\u2028y\\{}\n\n⟦s⟧fin"));
    const QByteArray base = rtf::ecrire(source) + "{\\*\\x{\\pict\\bin2 {}}}{\\field{\\*"
                                                  "\\fldinst X}{\\fldrslt r}}\\uc2\\u233\\'e9?}";
    const char* alphabet = "{}\\'*;0123456789-abfiu ";
    QRandomGenerator alea(777);
    for (int essai = 0; essai < 1500; ++essai) {
        QByteArray d = base;
        const int mutations = alea.bounded(1, 8);
        for (int m = 0; m < mutations && !d.isEmpty(); ++m) {
            const int pos = alea.bounded(static_cast<int>(d.size()));
            switch (alea.bounded(4)) {
            case 0:
                d[pos] = alphabet[alea.bounded(static_cast<int>(strlen(alphabet)))];
                break;
            case 1:
                d.insert(pos, alphabet[alea.bounded(static_cast<int>(strlen(alphabet)))]);
                break;
            case 2:
                d.remove(pos, alea.bounded(1, 20));
                break;
            default:
                d.truncate(std::max(5, pos));
                break;
            }
        }
        verifierStable(d);
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(u("input: ") + QString::fromLatin1(d.toHex())));
    }
}

QTEST_MAIN(TestRtf)
#include "test_rtf.moc"
