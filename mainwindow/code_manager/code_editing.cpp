/*
 * Turns pasted or selected source text into outline nodes and reshapes selections around divider
 * lines. mCreateCodeNode is the main path: it splits the text into comments and code, takes the
 * first non-blank line as title and, in method mode, parses that line as a header and looks for
 * the node that declares it. The last two functions work on text alone and touch no node.
 */
#include "mainwindow/code_manager/code_editing.h"

#include "mainwindow/code_manager/code_manager_texts.h"
#include "mainwindow/code_manager/guid_code_list.h"
#include "platform/core/trim.h"
#include "platform/rtf/rtf.h"

#include <algorithm>

namespace quill {

namespace {


// The comment of a line, none when it is no comment line.
std::optional<QString> CommentOf(const QString& yLine) {
    const QString trimmed = Trim(yLine);
    if (trimmed.startsWith(QLatin1String("//"))) return TrimRight(yLine);
    if (trimmed.startsWith(QLatin1String("/* ")) && trimmed.endsWith(QLatin1String(" */")))
        return TrimRight(trimmed.size() < 6 ? QString() : trimmed.mid(3, trimmed.size() - 6));
    return std::nullopt;
}

QString FirstNonBlank(const QStringList& yLines) {
    for (const QString& line : yLines)
        if (!Trim(line).isEmpty()) return Trim(line);
    return {};
}

QString Section(const QString& yDivider, const QStringList& yLines) {
    QString text = yDivider + kCrLf;
    for (const QString& line : yLines) text += line + kCrLf;
    return text;
}

// The class path a title opens for the nodes below it, empty for none.
QString ClassOfTitle(const QString& yTitle) {
    // "TFoo = class(TObject)" gives "TFoo". A title without the parenthesis, such as "TFoo =
    // class", opens no path.
    for (const char* opening : {" = class(", " = class abstract("}) {
        const qsizetype at = yTitle.indexOf(QLatin1String(opening), 1, Qt::CaseInsensitive);
        if (at >= 1) return Trim(yTitle.left(at));
    }
    return {};
}

// Walks the branch with its own stack instead of recursion. A node is compared with the path above
// it, and only its children get the path extended by its class name. The path starts empty at
// yKey, so a class above yKey does not count.
TKTRoot::TKey* FindTitle(TKTRoot::TKey* yKey, const QString& yTitle, const QString& yClassPath) {
    std::vector<std::pair<TKTRoot::TKey*, QString>> stack{{yKey, QString()}};
    while (!stack.empty()) {
        auto [key, path] = std::move(stack.back());
        stack.pop_back();
        const QString& title = key->pTitle()->pValue();
        if (title.compare(yTitle, Qt::CaseInsensitive) == 0 && path.compare(yClassPath, Qt::CaseInsensitive) == 0)
            return key;
        QString childPath = path;
        if (const QString name = ClassOfTitle(title); !name.isEmpty())
            childPath = childPath.isEmpty() ? name : childPath + u'.' + name;
        // Pushed last to first, so that the first child is popped next and the nodes come in
        // outline order.
        for (int i = key->Count() - 1; i >= 0; --i)
            if (TKTRoot::TKey* child = key->GetpItem(i)) stack.emplace_back(child, childPath);
    }
    return nullptr;
}

bool HasNonBlank(const QStringList& yLines) { return !FirstNonBlank(yLines).isEmpty(); }

void SetCodeFields(TKTRoot::TKey* yKey, const QString& yTitle, const QStringList& yComments, const QString& yNotes) {
    yKey->pTitle()->set_pValue(yTitle);
    // Blank comments or empty notes leave the field as it is. The divider is added here for the
    // summary only; yNotes brings its own.
    if (HasNonBlank(yComments)) yKey->pSummary()->set_pValue(Section(QLatin1String(texts::kMainDivider), yComments));
    if (!yNotes.isEmpty()) yKey->pNotes()->set_pValue(rtf::PlainValue(yNotes));
}

} // namespace

TCodeTextParts mSplitCodeText(const QString& yText) {
    TCodeTextParts parts;
    const QStringList lines = mSplitSourceLines(yText);
    qsizetype i = 0;
    for (; i < lines.size(); ++i) {
        const std::optional<QString> comment = CommentOf(lines[i]);
        // A blank line ends the comments too, so comments below a leading blank line count as
        // code.
        if (!comment) break;
        parts.fComments.append(*comment);
    }
    parts.fCode = lines.mid(i);
    return parts;
}

std::optional<TMethodHeader> mParseMethodHeader(const QString& yL1) {
    qsizetype p = 0;
    for (const char* start : {"function ", "procedure ", "class function ", "class procedure ", "constructor ",
                              "destructor "}) {
        if (yL1.startsWith(QLatin1String(start), Qt::CaseInsensitive)) {
            p = qsizetype(qstrlen(start));
            break;
        }
    }
    if (p == 0) return std::nullopt;
    qsizetype e = -1;
    // The earliest of the three ends the name; later ones belong to parameters or the result type.
    // For "procedure TFoo.Bar(X: Integer);" p is 10 and e is 18, which gives class path "TFoo" and
    // declaration "procedure Bar(X: Integer);".
    for (QChar c : {u':', u';', u'('})
        if (const qsizetype at = yL1.indexOf(c); at >= 0 && (e < 0 || at < e)) e = at;
    if (e < p) return std::nullopt;
    const QString namePart = yL1.mid(p - 1, e - (p - 1));
    // Without a dot the line names no class, so a plain routine or a declaration is refused.
    if (namePart.indexOf(u'.', 1) < 1) return std::nullopt;
    QStringList pieces = namePart.split(u'.');
    const QString method = pieces.takeLast();
    if (Trim(method).isEmpty()) return std::nullopt;
    TMethodHeader header;
    header.fClassPath = Trim(pieces.join(u'.'));
    header.fDeclaration = yL1.left(p) + method + yL1.mid(e);
    header.fImplementation = yL1.left(p) + QLatin1String("<Class Name>") + u'.' + method + yL1.mid(e);
    return header;
}

TKTRoot::TKey* mFindDeclarationNode(TKTRoot::TKey* yKey, const TMethodHeader& yHeader) {
    // The whole branch is searched for one suffix before the next is tried, so a bare declaration
    // wins over an earlier node with " override;".
    for (const char* suffix : {"", " override;", " overload;", " virtual;"})
        if (TKTRoot::TKey* found = FindTitle(yKey, yHeader.fDeclaration + QLatin1String(suffix), yHeader.fClassPath))
            return found;
    return nullptr;
}

TKTRoot::TKey* mCreateCodeNode(TKTRoot::TKey* yKey, const QString& yText, bool yMethodMode,
                               bool& wDeclarationMissing) {
    // Set before the early returns, so that a null result does not report a missing declaration.
    wDeclarationMissing = false;
    if (!yKey || Trim(yText).isEmpty()) return nullptr;
    const TCodeTextParts parts = mSplitCodeText(yText);
    QString l1 = FirstNonBlank(parts.fCode);
    // A text of comments alone takes its title from them. In method mode such a title fails as a
    // header, and nothing is added.
    if (l1.isEmpty()) l1 = FirstNonBlank(parts.fComments);
    if (l1.isEmpty()) return nullptr;
    const QString divider = QLatin1String(texts::kMainDivider);
    if (!yMethodMode) {
        TKTRoot::TKey* child = yKey->mAddItem();
        if (child) SetCodeFields(child, l1, parts.fComments, HasNonBlank(parts.fCode) ? Section(divider, parts.fCode) : QString());
        return child;
    }
    const std::optional<TMethodHeader> header = mParseMethodHeader(l1);
    if (!header) return nullptr;
    TKTRoot::TKey* parent = mFindDeclarationNode(yKey, *header);
    wDeclarationMissing = !parent;
    if (!parent) parent = yKey;
    QString notes;
    if (HasNonBlank(parts.fCode)) {
        QString code = Section(divider, parts.fCode);
        // Only the first occurrence is replaced. As l1 is trimmed, the indentation in front of it
        // stays. The export later puts the class path in place of "<Class Name>".
        if (const qsizetype at = code.indexOf(l1); at >= 0) code.replace(at, l1.size(), header->fImplementation);
        // The declaration gets a section of its own ahead of the implementation. The order
        // matters, because the Pascal export asks for sections by index, one pass after another.
        notes = QLatin1String("    ") + divider + kCrLf + header->fDeclaration + kCrLf + code;
    }
    TKTRoot::TKey* child = parent->mAddItem();
    if (child) SetCodeFields(child, header->fDeclaration, parts.fComments, notes);
    return child;
}

std::optional<QString> mMoveIndentIntoDivider(const QString& ySelection) {
    const QStringList lines = mSplitSourceLines(ySelection);
    if (lines.size() < 2) return std::nullopt;
    const QString first = TrimRight(lines.front());
    if (!first.endsWith(QLatin1String(texts::kMainDivider))) return std::nullopt;
    qsizetype a = -1;
    // a stays -1 until a non-blank line is seen, and 0 ends the search since nothing can be
    // smaller. A tab counts as one character, like a blank.
    for (qsizetype i = 1; i < lines.size() && a != 0; ++i) {
        if (Trim(lines[i]).isEmpty()) continue;
        qsizetype lead = 0;
        while (lead < lines[i].size() && lines[i][lead].unicode() <= 32) ++lead;
        a = a < 0 ? lead : std::min(a, lead);
    }
    // With no common indentation the selection comes back unchanged, which differs from the empty
    // result for a text that is no section.
    if (a <= 0) return ySelection;
    // The blanks are added to those the divider already has. With lines indented by 4 and 6, the
    // divider moves right by 4 and the lines keep 0 and 2.
    QString text = QString(a, u' ') + first + kCrLf;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString line = TrimRight(lines[i]);
        text += (line.isEmpty() ? line : line.mid(a)) + kCrLf;
    }
    return text;
}

QString mCodePlaceholderLine(const QString& ySelection) {
    // Only blanks count, so a leading tab ends the indentation; the placeholder then starts in the
    // column where the selection's text did.
    qsizetype blanks = 0;
    while (blanks < ySelection.size() && ySelection[blanks] == u' ') ++blanks;
    return QString(blanks, u' ') + QLatin1String(texts::kCodePlaceholder) + kCrLf;
}

} // namespace quill
