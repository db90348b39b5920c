// The Reference field's language: path tokens, the bar-separated parts and the classifier.
// Tokens are replaced in one pass over the text (a folder put in is never searched again),
// and the folder an above token inherits is found by one walk down from the top key, so a
// reference costs time linear in its length and in the key's depth.

#include "framework/helpers/form_places.h"
#include "framework/objects/manager.h"
#include "mainwindow/ktree_form.h"
#include "mainwindow/references/reference_kinds.h"
#include "platform/core/trim.h"
#include "startup/built_in_files.h"
#include "startup/install.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <array>
#include <optional>
#include <vector>

namespace quill {

namespace {

// The values index the folder array of TTokenFolders, so tgCount must stay last: it is that
// array's size.
enum TTokenGroup { tgAbove, tgOutline, tgBase, tgInit, tgExe, tgDocs, tgDesktop, tgCount };

struct TAlias {
    QLatin1String Text; // lower case
    TTokenGroup Group;
};

// Spellings are matched whole, from '<' to '>', so their order here does not matter and one may
// begin like another.
constexpr TAlias kAliases[] = {
    {QLatin1String("<~>"), tgAbove},
    {QLatin1String("<a>"), tgAbove},
    {QLatin1String("<above>"), tgAbove},
    {QLatin1String("<above path>"), tgAbove},
    {QLatin1String("<o>"), tgOutline},
    {QLatin1String("<outline>"), tgOutline},
    {QLatin1String("<outline path>"), tgOutline},
    {QLatin1String("<b>"), tgBase},
    {QLatin1String("<base>"), tgBase},
    {QLatin1String("<base path>"), tgBase},
    {QLatin1String("<i>"), tgInit},
    {QLatin1String("<init>"), tgInit},
    {QLatin1String("<init path>"), tgInit},
    {QLatin1String("<e>"), tgExe},
    {QLatin1String("<exe>"), tgExe},
    {QLatin1String("<exe path>"), tgExe},
    {QLatin1String("<executable>"), tgExe},
    {QLatin1String("<executable path>"), tgExe},
    {QLatin1String("<d>"), tgDocs},
    {QLatin1String("<docs>"), tgDocs},
    {QLatin1String("<docs path>"), tgDocs},
    {QLatin1String("<my docs>"), tgDocs},
    {QLatin1String("<my docs path>"), tgDocs},
    {QLatin1String("<documents>"), tgDocs},
    {QLatin1String("<documents path>"), tgDocs},
    {QLatin1String("<my documents>"), tgDocs},
    {QLatin1String("<my documents path>"), tgDocs},
    {QLatin1String("<desktop>"), tgDesktop},
    {QLatin1String("<desktop path>"), tgDesktop},
};

// Comes to 19, the length of "<my documents path>". AliasAt looks no further than this for the
// closing '>', which keeps the work at each '<' bounded however long the text is.
constexpr qsizetype kLongestAlias = [] {
    qsizetype longest = 0;
    for (const TAlias& alias : kAliases) longest = std::max(longest, alias.Text.size());
    return longest;
}();

// The group of the alias that starts at yAt, and its length; none when no alias starts there.
std::optional<std::pair<TTokenGroup, qsizetype>> AliasAt(const QString& yText, qsizetype yAt) {
    // A '>' beyond the longest alias counts as missing. For "<a>/x" at 0 the '>' is found at 2, so
    // the candidate is the 3 characters "<a>".
    const qsizetype close = QStringView(yText).mid(yAt, kLongestAlias).indexOf(u'>');
    if (close < 0) return std::nullopt;
    const QStringView candidate = QStringView(yText).mid(yAt, close + 1);
    for (const TAlias& alias : kAliases)
        if (candidate.compare(alias.Text, Qt::CaseInsensitive) == 0) return std::pair{alias.Group, candidate.size()};
    return std::nullopt;
}

// Lets mReferenceWithTokensReplaced skip the walk over the ancestors, with its file system checks,
// for a reference that does not use the inherited folder.
bool HasAboveAlias(const QString& yText) {
    for (qsizetype at = yText.indexOf(u'<'); at >= 0; at = yText.indexOf(u'<', at + 1))
        if (auto alias = AliasAt(yText, at); alias && alias->first == tgAbove) return true;
    return false;
}

// The folders of the token groups, each looked up once, when first used.
class TTokenFolders {
public:
    // The three given folders count as known even when empty, so LookUp is not asked for them.
    TTokenFolders(const QString& yOutlineFolder, const QString& yBaseFolder, const QString& yIniFolder) {
        FFolders[tgOutline] = yOutlineFolder;
        FFolders[tgBase] = yBaseFolder;
        FFolders[tgInit] = yIniFolder;
    }
    // Callers walking down the keys call this again before each key's text is replaced; the other
    // folders stay cached across the walk.
    void set_Above(const QString& yFolder) { FFolders[tgAbove] = yFolder; }
    const QString& Folder(TTokenGroup yGroup) {
        // An unset entry means not looked up yet, while an empty string is an answer: a folder
        // that could not be found is not looked up a second time.
        if (!FFolders[yGroup]) FFolders[yGroup] = LookUp(yGroup);
        return *FFolders[yGroup];
    }
    // Every alias in yText replaced by its folder.
    QString Replaced(const QString& yText) {
        QString out;
        qsizetype copied = 0;
        // The search runs over yText while the result grows in out, so a '<' inside an inserted
        // folder is never taken for a token. In "<a>/x<o>" the first alias sets copied to 3 and
        // the next search starts there, finding the second at 5.
        for (qsizetype at = yText.indexOf(u'<'); at >= 0; at = yText.indexOf(u'<', at + 1)) {
            const auto alias = AliasAt(yText, at);
            // A '<' that starts no alias stays as plain text, copied along with the next piece.
            // The search moves on by one character, so "<<a>" still has its alias recognised at 1.
            if (!alias) continue;
            out += QStringView(yText).mid(copied, at - copied);
            out += Folder(alias->first);
            copied = at + alias->second;
            // The loop's own step adds 1, which puts the next search on the first character after
            // the alias.
            at = copied - 1;
        }
        // Nothing was replaced: after a replacement copied is at least 3, the length of the
        // shortest alias.
        if (copied == 0) return yText;
        out += QStringView(yText).mid(copied);
        return out;
    }

private:
    static QString LookUp(TTokenGroup yGroup) {
        switch (yGroup) {
        case tgExe: {
            const QString exe = gQoInstall ? gQoInstall->pExeFilePath() : QCoreApplication::applicationDirPath();
            // The folder gets a closing slash, but an empty one stays empty, as "/" alone would
            // name the root.
            return exe.isEmpty() || exe.endsWith(u'/') ? exe : exe + u'/';
        }
        case tgDocs: return TKQInitializeForm::mGetShellPath(shell::TShellFolder::UserDocuments);
        case tgDesktop: return TKQInitializeForm::mGetShellPath(shell::TShellFolder::Desktop);
        default: return QString();
        }
    }
    std::array<std::optional<QString>, tgCount> FFolders;
};

// The key must not be null. Because of the trim, a field holding nothing but blanks counts as
// empty for the callers.
QString Reference(const TKTRoot::TKey* yKey) { return Trim(yKey->pExternalReference->pValue()); }

// The folder a child's above token stands for: the nearest of yKey and its ancestors whose
// main reference names an existing folder, walked from the top key down.
QString InheritedFolder(const TKTRoot::TKey* yKey, TTokenFolders& yFolders) {
    // The parent links lead upward, but a key's above token depends on what its ancestors resolve
    // to, so the chain is collected first and then walked in reverse. A null key gives an empty
    // chain and an empty folder, which is the case of a top key's parent.
    std::vector<const TKTRoot::TKey*> chain;
    for (const TKTRoot::TKey* key = yKey; key; key = key->pRecursiveParent()) chain.push_back(key);
    QString inherited;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        QString reference = Reference(*it);
        // A key without a reference passes the folder from above on unchanged.
        if (reference.isEmpty()) continue;
        // The snip takes the first part off the text it is given, so it works on the local copy
        // and not on the key's value.
        const QString main = TVRNManager::mSnipTokenB(reference);
        // Must come before Replaced, so that this key's token means the folder found above it and
        // not its own. With "/work" at the top and "<a>/img" below, the second key resolves to
        // "/work/img".
        yFolders.set_Above(inherited);
        const QString folder = TqKTreeForm::mReferenceAsPath(yFolders.Replaced(main));
        // A file, a web address or a folder that does not exist leaves the last good folder in
        // force: if "/work/img" is missing, the keys below still inherit "/work".
        if (!folder.isEmpty() && QFileInfo(folder).isDir()) inherited = folder;
    }
    return inherited;
}

// The part of a path after its last separator.
QStringView FileNamePart(const QString& yPath) {
    // Without a separator both searches give -1, so the cut falls at 0 and the whole text is the
    // name. The result is a view into yPath, which must outlive it.
    const qsizetype cut = std::max(yPath.lastIndexOf(u'/'), yPath.lastIndexOf(u'\\'));
    return QStringView(yPath).mid(cut + 1);
}

// Control characters, quotes, angle brackets and bars rule a text out as a path; Extension then
// reports none, and the classifier goes on to the command words.
bool IsPathCharacter(QChar c) {
    return c.unicode() >= 32 && c != u'"' && c != u'<' && c != u'>' && c != u'|';
}

// The extension, period included; empty for none or for a text that cannot be a path.
QString Extension(const QString& yReference) {
    for (QChar c : yReference)
        if (!IsPathCharacter(c)) return QString();
    // The period is looked for in the name alone: "/a.b/c" has no extension, while "/a.b/c.PNG"
    // gives ".PNG".
    const QStringView name = FileNamePart(yReference);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot).toString();
}

// The order mirrors TReferenceCommandKind from rcOutline on, because the classifier computes the
// kind as rcOutline plus the index: ".jpg" at 3 gives 4, rcImageJpg. An entry added or moved here
// needs the same change in the enum.
const QLatin1String kKindExtensions[] = {QLatin1String(".tqOutline"), QLatin1String(".gif"), QLatin1String(".png"), QLatin1String(".jpg"),  QLatin1String(".jpeg"), QLatin1String(".bmp"),
                                             QLatin1String(".tif"),      QLatin1String(".tiff"), QLatin1String(".ico"), QLatin1String(".emf"), QLatin1String(".wmf")};

// The words hold no blanks, since they are compared with a reference from which the blanks have
// been removed.
struct TCopyWords {
    int Kind;
    QStringList Words;
};

// Built at the first call and shared afterwards. The index is not checked and must be 0 to 3, the
// range of the loop in mReferenceCommandKind.
const TCopyWords& CopyWords(int yIndex) {
    static const TCopyWords kWords[] = {
        {rcCopyText, {"^C", "^Copy", "^CopyToClipboard", "CC", "Copy", "CopyToClipboard"}},
        {rcCopyKeyWords, {"^CKW", "^CKeyWords", "^CopyKeyWords", "CCKW", "CCKeyWords", "CopyKeyWords"}},
        {rcCopySummary, {"^CS", "^CSummary", "^CopySummary", "CCS", "CCSummary", "CopySummary"}},
        {rcCopyNotes, {"^CN", "^CNotes", "^CopyNotes", "CCN", "CCNotes", "CopyNotes"}},
    };
    return kWords[yIndex];
}

QString WithoutBlanks(const QString& yText) {
    QString out = yText;
    out.remove(u' ');
    return out;
}

} // namespace

// Works on the text alone and does not ask whether the path exists: "C:\my docs" in quotes becomes
// C:/my docs without them.
QString TqKTreeForm::mReferenceAsPath(const QString& yReference) {
    QString path = yReference;
    path.remove(u'"');
    return path.replace(u'\\', u'/');
}

// In path mode the result is the nearest existing folder named at or above the key. Otherwise it
// is the key's whole reference, bars and all, with the tokens replaced; the callers cut it into
// parts afterwards. A null key gives an empty text in both modes.
QString TqKTreeForm::mReferenceWithTokensReplaced(const TKTRoot::TKey* yKey, const QString& yOutlineFolder,
                                                  const QString& yBaseFolder, const QString& yIniFolder,
                                                  bool yPathMode) {
    if (!yKey) return QString();
    TTokenFolders folders(yOutlineFolder, yBaseFolder, yIniFolder);
    if (yPathMode) return InheritedFolder(yKey, folders);
    const QString reference = Reference(yKey);
    if (reference.isEmpty()) return reference;
    // The walk starts at the parent, since an above token must not refer to the reference it
    // stands in. InheritedFolder changes the above folder as it goes, so its result is set once it
    // has returned.
    if (HasAboveAlias(reference)) folders.set_Above(InheritedFolder(yKey->pRecursiveParent(), folders));
    return folders.Replaced(reference);
}

// Gives for the key and its ancestors what separate calls would give, but in a single walk from
// the top down. Entry 0 belongs to yKey and the last one to the top key.
QStringList TqKTreeForm::mMainReferencesUpward(const TKTRoot::TKey* yKey, const QString& yOutlineFolder,
                                               const QString& yBaseFolder, const QString& yIniFolder) {
    std::vector<const TKTRoot::TKey*> chain;
    for (const TKTRoot::TKey* key = yKey; key; key = key->pRecursiveParent()) chain.push_back(key);
    TTokenFolders folders(yOutlineFolder, yBaseFolder, yIniFolder);
    // Filled with empty strings up front, so keys skipped for an empty reference keep their place
    // and the list stays in step with the chain.
    QStringList mains(qsizetype(chain.size()));
    QString inherited; // the folder an above token of the next key down stands for
    for (qsizetype i = qsizetype(chain.size()) - 1; i >= 0; --i) {
        const QString reference = Reference(chain[size_t(i)]);
        if (reference.isEmpty()) continue;
        folders.set_Above(inherited);
        QString replaced = folders.Replaced(reference);
        mains[i] = TVRNManager::mSnipTokenB(replaced);
        // A second copy is needed because the snip shortens its argument. Here the main part is
        // cut off before its tokens are replaced, as InheritedFolder does, so both find the same
        // folder for the keys below.
        QString own = reference;
        const QString folder = mReferenceAsPath(folders.Replaced(TVRNManager::mSnipTokenB(own)));
        if (!folder.isEmpty() && QFileInfo(folder).isDir()) inherited = folder;
    }
    return mains;
}

// The order of the three snips sets the meaning of the parts: "a|b|c|d" gives main a, parameters b
// and directory c, and d is ignored. Tokens are replaced over the whole field first, so they work
// in all three parts.
void TqKTreeForm::mSplitTheNodeReference(const TKTRoot::TKey* yKey, const QString& yOutlineFolder,
                                         const QString& yBaseFolder, const QString& yIniFolder,
                                         QString& wMainReference, QString& wParameters, QString& wDirectory) {
    QString rest = mReferenceWithTokensReplaced(yKey, yOutlineFolder, yBaseFolder, yIniFolder, false);
    wMainReference = TVRNManager::mSnipTokenB(rest);
    wParameters = TVRNManager::mSnipTokenB(rest);
    wDirectory = TVRNManager::mSnipTokenB(rest);
}

TKTRoot::TKey* TqKTreeForm::mSplitTheTreeNodeReference(const vcl::TTreeNode* yTreeNode,
                                                       const QString& yOutlineFolder, const QString& yBaseFolder,
                                                       const QString& yIniFolder, QString& wMainReference,
                                                       QString& wParameters, QString& wDirectory) {
    TKTRoot::TKey* key = mKeyOfTreeNode(yTreeNode);
    mSplitTheNodeReference(key, yOutlineFolder, yBaseFolder, yIniFolder, wMainReference, wParameters, wDirectory);
    // Parameters and a directory mean nothing without something to open, so callers can test the
    // main reference alone.
    if (wMainReference.isEmpty()) {
        wParameters.clear();
        wDirectory.clear();
    }
    return key;
}

// The tests run from the most specific evidence down: a listed extension decides first, then the
// bracketed commands and copy words, and whatever is left is opened by the shell. The second
// argument plays no part.
int TqKTreeForm::mReferenceCommandKind(const QString& yMainReference, const QString&) {
    const QString extension = Extension(yMainReference);
    int kind = rcShellOpen;
    for (int i = 0; i < int(std::size(kKindExtensions)) && !extension.isEmpty(); ++i)
        if (extension.compare(kKindExtensions[i], Qt::CaseInsensitive) == 0) {
            kind = rcOutline + i;
            break;
        }
    if (IsImageKind(kind) && (yMainReference.startsWith(QLatin1String("http"), Qt::CaseInsensitive) ||
                              yMainReference.startsWith(QLatin1String("www"), Qt::CaseInsensitive)))
        kind = rcShellOpen;
    if (kind != rcShellOpen) return kind;
    if (yMainReference.startsWith(QLatin1String("[Search:"), Qt::CaseInsensitive)) return rcReferenceSearch;
    if (yMainReference.startsWith(QLatin1String("[CodeManager:"), Qt::CaseInsensitive)) return rcCodeManager;
    // Removing the blanks lets "^ copy :" match like "^copy:".
    const QString compact = WithoutBlanks(yMainReference);
    for (int i = 0; i < 4; ++i)
        if (TUG::mMatchStartsWith(compact, QStringLiteral(":"), CopyWords(i).Words)) return CopyWords(i).Kind;
    // The singular needs its own test, as "[ImageSizeLimit:" is no prefix of the plural form. It
    // is tried on the text without blanks, so "[Image Size Limit:" is accepted too.
    if (yMainReference.startsWith(QLatin1String("[ImageSizeLimits:"), Qt::CaseInsensitive) ||
        Trim(compact).startsWith(QLatin1String("[ImageSizeLimit:"), Qt::CaseInsensitive))
        return rcImageSizeLimits;
    return rcShellOpen;
}

// Without a tab list or an active tab the folder is empty, and an outline token given that folder
// is replaced by nothing.
QString TqKTreeForm::mActiveOutlineFolder() const {
    const TKTreeOneTree* tab = FpTabList ? FpTabList->pActiveTab() : nullptr;
    return tab ? QFileInfo(tab->pPrimaryFullFileName()).absolutePath() : QString();
}

QString TqKTreeForm::mSettingsFileFolder() const {
    const QString ini = FpPersist ? FpPersist->pLocationOfGlobalIni() : QString();
    return ini.isEmpty() ? QString() : QFileInfo(ini).absolutePath();
}

} // namespace quill
