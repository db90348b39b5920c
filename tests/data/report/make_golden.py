#!/usr/bin/env python3
"""Writes the report-format files of this folder, laid out by hand from the format's
tables (element order, attribute order, text forms). Run it from this folder."""
import zlib

GUID = "{8C2E4A1B-3D5F-4E6A-9B7C-0D1E2F3A4B5C}"
STAMP = "Tuesday, November 01, 2011 2:49:31.713 PM"
ALL = "[ofsBold 0, ofsItalic 1, ofsUnderline 2, ofsStrikeOut 3]"


def esc(v):
    return (v.replace("&", "&amp;").replace("<", "&lt;").replace('"', "&quot;")
            .replace("\n", "&#10;").replace("\t", "&#9;"))


class E:
    def __init__(self, name, attrs=(), children=()):
        self.name, self.attrs, self.children = name, list(attrs), list(children)

    def text(self, indent, depth=0):
        pad = "  " * depth if indent else ""
        nl = "\r\n" if indent else ""
        head = pad + "<" + self.name + "".join(' %s="%s"' % (k, esc(v)) for k, v in self.attrs)
        if not self.children:
            return head + "/>" + nl
        return (head + ">" + nl + "".join(c.text(indent, depth + 1) for c in self.children)
                + pad + "</" + self.name + ">" + nl)


def document(mode, guid, root, indent):
    attrs = [("PersistMode", mode), ("TimeStamp", STAMP)]
    if guid:
        attrs.append(("GUID", guid))
    nl = "\r\n" if indent else ""
    return ('<?xml version="1.0" standalone="yes"?>' + nl
            + E("DocNode", attrs, [root]).text(indent)).encode("utf-8")


def the_list(members):
    return ("TheList", None, [], [], members)


def item(name, sn, pattrs, sattrs=(), children=()):
    return (name, sn, list(pattrs), list(sattrs), list(children))


def build(primary, element):
    name, sn, pattrs, sattrs, children = element
    attrs = ([] if sn is None else [("SN", str(sn))]) + (pattrs if primary else sattrs)
    return E(name, attrs, [build(primary, c) for c in children])


def field(sn, name, active, rich, label, show="true", below="false", above_blank="false",
          below_blank="false", hide="true", indents=("0", "0", "0"), custom=("false", "false"),
          colors=("536870912", "536870912"), sizes=("-1", "-1"), styles=(ALL, ALL), fonts=("", "")):
    return item("OneField", sn, [
        ("Name", name), ("Active", active), ("IsARichEditField", rich), ("LabelString", label),
        ("ShowLabel", show), ("PlaceValueOnLineBelowLabel", below),
        ("BlankLineAboveField", above_blank), ("BlankLineBelowField", below_blank),
        ("HideIfFieldIsEmpty", hide), ("PrimaryIndent", indents[0]),
        ("SecondaryIndent", indents[1]), ("ParagraphIndent", indents[2]),
        ("LabelFontAttributesIsCustom", custom[0]), ("ValueFontAttributesIsCustom", custom[1]),
        ("LabelColor", colors[0]), ("ValueColor", colors[1]), ("LabelSize", sizes[0]),
        ("ValueSize", sizes[1]), ("LabelFontStyles", styles[0]), ("ValueFontStyles", styles[1]),
        ("LabelFontName", fonts[0]), ("ValueFontName", fonts[1])])


def level_set(element, sn, name, custom, levels):
    return item(element, sn, [("Name", name), ("CustomOrderedSet", custom)], [],
                [the_list(levels)])


def master(element, sn, sets):
    return item(element, sn, [], [], [the_list(sets)])


def report(view_primary, props, pointers, mode, view_secondary, index, version, fields, lists):
    return item("QOReport", 1, view_primary + props + pointers + [("NodeLevelMode", mode)],
                view_secondary + ([("IndexOfTabControl", index)] if index is not None else []),
                [item("RVersion", 2, version), item("FieldList", 3, [], [], [the_list(fields)])]
                + lists)


POINTER_NAMES = ["LevelPrefix", "LevelColor", "LevelColorPrefix", "LevelColorFirst",
                 "LevelColorSecond", "LevelFontStyles", "LevelFontStylesPrefix",
                 "LevelFontStylesFirst", "LevelFontStylesSecond", "LevelPercentSize",
                 "LevelPercentSizePrefix", "LevelPercentSizeFirst", "LevelPercentSizeSecond",
                 "LevelFontName", "LevelFontNamePrefix", "LevelFontNameFirst",
                 "LevelFontNameSecond"]


def pointers(values):
    return [(n, str(values.get(n, 0))) for n in POINTER_NAMES]


def version(*parts):
    return list(zip(["RMajorVersion", "RMinorVersion", "RReleaseNumber", "RBuildNumber"],
                    [str(p) for p in parts]))


# ---- the golden pair: every list, chosen sets, seven fields --------------------------------

golden = report(
    [("TPOI--MainView-", "top 150 -1 -1 -1")],
    [("QOReportName", "Golden Report"), ("QORNotes", "first line\nsecond line"),
     ("ReportFontSize", "12"), ("ReportFontName", "DejaVu Serif"), ("ReportFontColor", "255"),
     ("ReportFontStyles", "[ofsBold 0, ofsUnderline 2]"), ("NodeFilter", "Visible 1"),
     ("NodeActiveInactiveFilter", "false"), ("NodeFieldExport", "OnlyNodes 1"),
     ("UseTitleMode", "ostLeftTitle 1"), ("NodeIndent", "24"), ("NodeLeftIndent", "18"),
     ("PrefixMode", "DotChain 2"), ("PrefixTextDivider", " \\t"), ("UseTreeViewColors", "true"),
     ("UseTreeViewStyles", "false"), ("BlankLineAboveNode", "true"),
     ("BlankLineBelowNode", "false")],
    pointers({"LevelPrefix": 15, "LevelColor": 18, "LevelColorFirst": 18, "LevelFontStyles": 22,
              "LevelPercentSize": 27, "LevelPercentSizePrefix": 25, "LevelFontName": 29,
              "LevelFontNameSecond": 29}),
    "fmAdvanced 2",
    [("SBPV--MainView-", "12"), ("DE-MainView-", "true"), ("SEL-DE-MainView-", "true")], "2",
    version(3, 2, 0, 4070),
    [field(4, "qRootTitleEdit", "true", "false", "Outline Title:\\t", indents=("0", "36", "36")),
     field(5, "qOutlineNotesRichEdit", "false", "true", "Outline Notes:\\t", below="true"),
     field(6, "qOutlineNodeTitleEdit", "true", "false", "Title:\\t", above_blank="true"),
     field(7, "qOutlineNodeSummaryMemo", "true", "false", "Summary:\\t", below_blank="true",
           hide="false"),
     field(8, "qOutlineNodeKeyWordsEdit", "true", "false", "Key Words:\\t",
           custom=("true", "false"), colors=("255", "536870912"), sizes=("14", "-1"),
           styles=("[ofsItalic 1]", ALL), fonts=("DejaVu Sans", "")),
     field(9, "qOutlineNodeExternalReferenceEdit", "false", "false", "Reference:\\t",
           show="false"),
     field(10, "qOutlineNodeNotesRichEdit", "true", "true", "Notes:\\t",
           custom=("false", "true"), styles=(ALL, "[]"), indents=("12", "24", "6"))],
    [master("LevelPrefixList", 11, [
        level_set("OneLevePrefixOrderedSet", 12, "Roman then capitals", "false", [
            item("OneLevelPrefix", 13, [("Prefix", "RomanNumeralsUpperCase 0"),
                                        ("PrefixSurroundMode", "psPeriod 1")]),
            item("OneLevelPrefix", 14, [("Prefix", "Capitals 1"),
                                        ("PrefixSurroundMode", "psParentheses 3")])]),
        level_set("OneLevePrefixOrderedSet", 15, "Square bullets", "true", [
            item("OneLevelPrefix", 16, [("Prefix", "BulletSquareBlack 12"),
                                        ("PrefixSurroundMode", "psNothing 0")])])]),
     master("LevelColorList", 17, [
         level_set("OneLevelColorOrderSet", 18, "Red and default", "false", [
             item("OneLevelColor", 19, [("TheColor", "255"), ("UseDefault", "false")]),
             item("OneLevelColor", 20, [("TheColor", "65280"), ("UseDefault", "true")])])]),
     master("LevelStylesList", 21, [
         level_set("OneLevelStylesOrderedSet", 22, "Bold top", "false", [
             item("Styles", 23, [("FontStyles", "[ofsBold 0]"), ("UseDefault", "false")])])]),
     master("LevelPercentSizeList", 24, [
         level_set("OneLevelPercentSizeOrderedSet", 25, "Larger to normal: 200 100", "false", [
             item("OneLevelPercentSize", 26, [("PercentSize", "200"), ("UseDefault", "false")])]),
         level_set("OneLevelPercentSizeOrderedSet", 27, "Empty sizes", "false", [])]),
     master("LevelFontNameList", 28, [
         level_set("LevelFontNameSet", 29, "Sans", "false", [
             item("OneLevelFontName", 30, [("TheFontName", "DejaVu Sans"),
                                           ("UseDefault", "false")])])])])

# ---- a primary file as the earlier release wrote the built-in ones ---------------------------

earlier = report(
    [("TPOI--MainView-", "left -1 -1 -1 -1"), ("SEL-DE-MainView-", "true")],
    [("QOReportName", "an outline in MLA format - with level colors and sizes"),
     ("QORNotes", "An example."), ("ReportFontSize", "10"), ("ReportFontName", "Times New Roman"),
     ("ReportFontColor", "0"), ("ReportFontStyles", "[]"), ("NodeFilter", "All 0"),
     ("NodeFieldExport", "OnlyNodes 1"), ("UseTitleMode", "ostShowTitle 0"),
     ("NodeIndent", "36"), ("NodeLeftIndent", "36"), ("PrefixMode", "ShortPrefix 1"),
     ("PrefixTextDivider", " \\t"), ("UseTreeViewColors", "false"),
     ("UseTreeViewStyles", "false"), ("BlankLineAboveNode", "false"),
     ("BlankLineBelowNode", "false")],
    pointers({"LevelPrefix": 6, "LevelColor": 9}),
    "fmSimple 1", [], None, version(2, 1, 0, 3000),
    [field(4, "qOutlineNodeNotesRichEdit", "true", "true", "Notes:\\t",
           indents=("0", "36", "36"), styles=("[]", "[]"))],
    [master("LevelPrefixList", 5, [
        level_set("OneLevePrefixOrderedSet", 6, "MLA Outline I. A. 1. a. (1) (a) + bullets ...",
                  "false", [item("OneLevelPrefix", 7, [("Prefix", "RomanNumeralsUpperCase 0"),
                                                       ("PrefixSurroundMode", "psPeriod 1")])])]),
     master("LevelColorList", 8, [
         level_set("OneLevelColorOrderSet", 9, "Variety 4:  Bright to Dark - red green blue ... black",
                   "false", [item("OneLevelColor", 10, [("TheColor", "255"), ("UseDefault", "false")])])]),
     master("LevelStylesList", 11, []), master("LevelPercentSizeList", 12, []),
     master("LevelFontNameList", 13, [])])


def write(name, data, compress):
    with open(name, "wb") as f:
        f.write(zlib.compress(data, 9) if compress else data)


for primary, mode, ext in ((True, "Primary", ".tqReport"), (False, "Secondary", ".tqReportEx")):
    text = document(mode, GUID, build(primary, golden), False)
    write("golden" + ext, text, True)
    write("golden_plain" + ext, text, False)
write("earlier.tqReport", document("Primary", None, build(True, earlier), True), True)
