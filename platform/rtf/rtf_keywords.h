/*
 * Holds the reader's vocabulary as one macro list that is expanded wherever the words are needed,
 * here into the enumerators of TKeyword. The parser reads the letters after a backslash, turns
 * them into a TKeyword with LookupKeyword, asks IsSkippedDestination whether the whole group can
 * be passed over, and otherwise switches on the value. HexDigit serves the two-digit byte escapes,
 * which are symbols and not words. A new word needs an entry in the list and a case in the
 * parser's switches or in the skipped set. Nothing here keeps state.
 */
#pragma once
// The RTF control words the reader acts on.

#include <cstdint>
#include <string_view>

namespace quill::rtf {

// X(enumerator, spelling)
#define QUILL_RTF_KEYWORDS(X)                                                                  \
    X(ansi, "ansi") X(mac, "mac") X(pc, "pc") X(pca, "pca") X(ansicpg, "ansicpg")               \
    X(deff, "deff") X(uc, "uc") X(u, "u") X(bin, "bin")                                          \
    X(fonttbl, "fonttbl") X(f, "f") X(fcharset, "fcharset") X(cpg, "cpg")                       \
    X(colortbl, "colortbl") X(red, "red") X(green, "green") X(blue, "blue")                     \
    X(plain, "plain") X(fs, "fs") X(cf, "cf") X(cb, "cb") X(highlight, "highlight")             \
    X(chcbpat, "chcbpat") X(b, "b") X(i, "i") X(strike, "strike") X(striked, "striked")         \
    X(ul, "ul") X(uld, "uld") X(uldb, "uldb") X(uldash, "uldash") X(uldashd, "uldashd")         \
    X(uldashdd, "uldashdd") X(ulhwave, "ulhwave") X(ulldash, "ulldash") X(ulth, "ulth")         \
    X(ulthd, "ulthd") X(ulthdash, "ulthdash") X(ulthdashd, "ulthdashd")                         \
    X(ulthdashdd, "ulthdashdd") X(ulthldash, "ulthldash") X(ululdbwave, "ululdbwave")           \
    X(ulw, "ulw") X(ulwave, "ulwave") X(ulnone, "ulnone")                                       \
    X(pard, "pard") X(par, "par") X(line, "line") X(tab, "tab") X(li, "li") X(ri, "ri")          \
    X(fi, "fi") X(sb, "sb") X(sa, "sa") X(sl, "sl") X(slmult, "slmult") X(ql, "ql")             \
    X(qc, "qc") X(qr, "qr") X(qj, "qj") X(qd, "qd") X(tx, "tx") X(tb, "tb") X(tqr, "tqr")       \
    X(tqc, "tqc") X(tqdec, "tqdec") X(cell, "cell") X(nestcell, "nestcell") X(row, "row")       \
    X(sect, "sect")                                                                             \
    X(pn, "pn") X(pnlvlblt, "pnlvlblt") X(pnlvlbody, "pnlvlbody") X(pnlvl, "pnlvl")             \
    X(pndec, "pndec") X(pnucltr, "pnucltr") X(pnlcltr, "pnlcltr") X(pnucrm, "pnucrm")           \
    X(pnlcrm, "pnlcrm") X(pnstart, "pnstart") X(ls, "ls") X(ilvl, "ilvl")                       \
    X(listtable, "listtable") X(list, "list") X(listlevel, "listlevel") X(listid, "listid")     \
    X(levelnfc, "levelnfc") X(levelnfcn, "levelnfcn") X(levelstartat, "levelstartat")           \
    X(listoverridetable, "listoverridetable") X(listoverride, "listoverride")                   \
    X(pict, "pict") X(object, "object") X(shppict, "shppict")                                   \
    X(emdash, "emdash") X(endash, "endash") X(bullet, "bullet") X(lquote, "lquote")             \
    X(rquote, "rquote") X(ldblquote, "ldblquote") X(rdblquote, "rdblquote")                     \
    X(emspace, "emspace") X(enspace, "enspace") X(qmspace, "qmspace") X(zwj, "zwj")             \
    X(zwnj, "zwnj") X(ltrmark, "ltrmark") X(rtlmark, "rtlmark")                                 \
    /* destinations whose content is never text */                                             \
    X(stylesheet, "stylesheet") X(info, "info") X(fldinst, "fldinst") X(pntext, "pntext")       \
    X(pntxta, "pntxta") X(pntxtb, "pntxtb") X(listtext, "listtext")                             \
    X(nonshppict, "nonshppict") X(header, "header") X(headerl, "headerl")                       \
    X(headerr, "headerr") X(headerf, "headerf") X(footer, "footer") X(footerl, "footerl")       \
    X(footerr, "footerr") X(footerf, "footerf") X(footnote, "footnote")                         \
    X(annotation, "annotation") X(atnid, "atnid") X(atnauthor, "atnauthor") X(xe, "xe")         \
    X(tc, "tc") X(txe, "txe") X(rxe, "rxe") X(revtbl, "revtbl") X(filetbl, "filetbl")           \
    X(ftnsep, "ftnsep") X(ftnsepc, "ftnsepc") X(ftncn, "ftncn") X(aftnsep, "aftnsep")           \
    X(aftnsepc, "aftnsepc") X(aftncn, "aftncn") X(private_, "private") X(doc_, "do")            \
    X(bkmkstart, "bkmkstart") X(bkmkend, "bkmkend") X(datafield, "datafield")

// The values follow the order of the list: unknown is 0, ansi 1, mac 2, so an insertion renumbers
// the words after it. The one-byte base type leaves room for 255 words beside unknown.
enum class TKeyword : uint8_t {
    unknown,
// Only the first macro argument is used here. It differs from the spelling where the spelling is a
// C++ keyword: private_ stands for "private" and doc_ for "do".
#define QUILL_RTF_ENUM(name, text) name,
    QUILL_RTF_KEYWORDS(QUILL_RTF_ENUM)
#undef QUILL_RTF_ENUM
};

// Takes the bare letters, without the backslash, the numeric parameter or the delimiting space.
// The parser passes them on with their case unchanged.
TKeyword LookupKeyword(std::string_view yWord);

// The value of a hexadecimal digit, -1 for any other character.
constexpr int HexDigit(char32_t c) {
    // The char32_t parameter lets 8-bit and UTF-16 units share the function without narrowing.
    if (c >= '0' && c <= '9')
        return int(c - '0');
    // 'a' gives 0 + 10 and 'f' gives 5 + 10, so the escape \'e9 becomes 14 * 16 + 9 = 233 in the
    // parser.
    if (c >= 'a' && c <= 'f')
        return int(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return int(c - 'A' + 10);
    // A negative result cannot be confused with the digit 0, so callers test for >= 0.
    return -1;
}

// Destinations skipped whole, with or without \*.
bool IsSkippedDestination(TKeyword yKeyword);

} // namespace quill::rtf
